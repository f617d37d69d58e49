package java.text;

import java.text.resources.LocaleElements;
import java.util.Locale;
import java.util.ResourceBundle;

/**
 * Where the formats and collators find a locale's data: the LocaleElements bundles of
 * java.text.resources, English for a language they lack; and the currency, which goes by country.
 */
final class LocaleData {
    private LocaleData() {
    }

    private static final String LOCALE_ELEMENTS = "java.text.resources.LocaleElements";
    private static final ResourceBundle ROOT_ELEMENTS = new LocaleElements();

    // The rows of "NumberPatterns".
    static final int NUMBER = 0;
    static final int CURRENCY = 1;
    static final int PERCENT = 2;

    /** The locale's bundle, or the root's when the library has none of its language. */
    static ResourceBundle elements(Locale locale) {
        ResourceBundle bundle = ResourceBundle.getBundle(LOCALE_ELEMENTS, locale);
        // Not the default locale's data for a language the library lacks.
        Locale found = bundle.getLocale();
        if (found == null || !found.getLanguage().equals(locale.getLanguage()))
            return ROOT_ELEMENTS;
        return bundle;
    }

    static String[] numberPatterns(Locale locale) {
        return elements(locale).getStringArray("NumberPatterns");
    }

    static String[] dateTimePatterns(Locale locale) {
        return elements(locale).getStringArray("DateTimePatterns");
    }

    private static boolean isJapanese(Locale locale) {
        return locale.getLanguage().equals("ja");
    }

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
}
