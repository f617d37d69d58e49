package java.util;

/**
 * The three-letter codes of the languages and countries of Locale's constants, and their names
 * in English and in Japanese, the languages that the library has resources for.
 */
final class LocaleNames {
    private LocaleNames() {
    }

    // The columns of a row.
    private static final int CODE = 0;
    private static final int ISO3 = 1;
    private static final int ENGLISH = 2;
    private static final int JAPANESE = 3;

    private static final String[][] LANGUAGES = {
        // ISO 639  639-2/T  English     Japanese
        {"de", "deu", "German", "\u30c9\u30a4\u30c4\u8a9e"},
        {"en", "eng", "English", "\u82f1\u8a9e"},
        {"fr", "fra", "French", "\u30d5\u30e9\u30f3\u30b9\u8a9e"},
        {"it", "ita", "Italian", "\u30a4\u30bf\u30ea\u30a2\u8a9e"},
        {"ja", "jpn", "Japanese", "\u65e5\u672c\u8a9e"},
        {"ko", "kor", "Korean", "\u97d3\u56fd\u8a9e"},
        {"zh", "zho", "Chinese", "\u4e2d\u56fd\u8a9e"},
    };

    private static final String[][] COUNTRIES = {
        // ISO 3166  alpha-3  English  Japanese
        {"CA", "CAN", "Canada", "\u30ab\u30ca\u30c0"},
        {"CN", "CHN", "China", "\u4e2d\u83ef\u4eba\u6c11\u5171\u548c\u56fd"},
        {"DE", "DEU", "Germany", "\u30c9\u30a4\u30c4"},
        {"FR", "FRA", "France", "\u30d5\u30e9\u30f3\u30b9"},
        {"GB", "GBR", "United Kingdom", "\u30a4\u30ae\u30ea\u30b9"},
        {"IT", "ITA", "Italy", "\u30a4\u30bf\u30ea\u30a2"},
        {"JP", "JPN", "Japan", "\u65e5\u672c"},
        {"KR", "KOR", "South Korea", "\u5927\u97d3\u6c11\u56fd"},
        {"TW", "TWN", "Taiwan", "\u53f0\u6e7e"},
        {"US", "USA", "United States", "\u30a2\u30e1\u30ea\u30ab\u5408\u8846\u56fd"},
    };

    private static String[] row(String[][] table, String code) {
        for (int i = 0; i < table.length; i++) {
            if (table[i][CODE].equals(code))
                return table[i];
        }
        return null;
    }

    /** The language's three-letter code, or null for one the table lacks. */
    static String iso3Language(String code) {
        String[] row = row(LANGUAGES, code);
        return row == null ? null : row[ISO3];
    }

    static String iso3Country(String code) {
        String[] row = row(COUNTRIES, code);
        return row == null ? null : row[ISO3];
    }

    static String language(String code, Locale in) {
        return name(row(LANGUAGES, code), code, in);
    }

    static String country(String code, Locale in) {
        return name(row(COUNTRIES, code), code, in);
    }

    // In Japanese for a Japanese locale, else in English; the code itself for a code the table
    // lacks.
    private static String name(String[] row, String code, Locale in) {
        if (row == null)
            return code;
        return in.getLanguage().equals("ja") ? row[JAPANESE] : row[ENGLISH];
    }
}
