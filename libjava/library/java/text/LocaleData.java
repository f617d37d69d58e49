package java.text;

import java.util.Locale;

/**
 * The formats' data for the locales the library has: English (the default for any other
 * locale) and Japanese.
 */
final class LocaleData {
    private LocaleData() {
    }

    static boolean isJapanese(Locale locale) {
        return locale.getLanguage().equals("ja");
    }

    static final String NUMBER_PATTERN = "#,##0.###";
    static final String PERCENT_PATTERN = "#,##0%";
    static final String US_CURRENCY_PATTERN = "\u00a4#,##0.00;(\u00a4#,##0.00)";
    static final String JAPAN_CURRENCY_PATTERN = "\u00a4#,##0;-\u00a4#,##0";

    static String currencySymbol(Locale locale) {
        if (isJapanese(locale) && locale.getCountry().equals("JP"))
            return "\uffe5";
        if (locale.getCountry().equals("US"))
            return "$";
        return "\u00a4";
    }

    static String internationalCurrencySymbol(Locale locale) {
        if (isJapanese(locale) && locale.getCountry().equals("JP"))
            return "JPY";
        if (locale.getCountry().equals("US"))
            return "USD";
        return "XXX";
    }

    static String currencyPattern(Locale locale) {
        return isJapanese(locale) ? JAPAN_CURRENCY_PATTERN : US_CURRENCY_PATTERN;
    }

    // Date and time patterns: full, long, medium and short time, then the same dates, then how
    // a date and a time are joined.
    private static final String[] US_DATE_TIME_PATTERNS = {
        "h:mm:ss a z", "h:mm:ss a z", "h:mm:ss a", "h:mm a",
        "EEEE, MMMM d, yyyy", "MMMM d, yyyy", "MMM d, yyyy", "M/d/yy", "{1} {0}",
    };
    private static final String[] JAPAN_DATE_TIME_PATTERNS = {
        "H'\u6642'mm'\u5206'ss'\u79d2' z", "H:mm:ss z", "H:mm:ss", "H:mm",
        "yyyy'\u5e74'M'\u6708'd'\u65e5'", "yyyy/MM/dd", "yyyy/MM/dd", "yy/MM/dd", "{1} {0}",
    };

    static String[] dateTimePatterns(Locale locale) {
        return isJapanese(locale) ? JAPAN_DATE_TIME_PATTERNS : US_DATE_TIME_PATTERNS;
    }
}
