package sun.io;

/** The encodings that the converters know, by every name a program may give them. */
final class Encodings {
    private static final String[][] ALIASES = {
        // converter suffix, then its other names
        {"ISO8859_1", "8859_1", "ISO-8859-1", "ISO_8859_1", "LATIN1", "ISO8859-1"},
        {"ASCII", "US-ASCII", "US_ASCII", "ASCII7"},
        {"UTF8", "UTF-8"},
        {"Cp1252", "WINDOWS-1252", "CP1252"},
        {"SJIS", "SHIFT_JIS", "SHIFT-JIS", "MS_KANJI", "X-SJIS"},
        {"EUC_JP", "EUC-JP", "EUCJIS", "EUCJP"},
        {"ISO2022JP", "ISO-2022-JP", "JIS", "ISO2022-JP"},
    };

    private Encodings() {
    }

    /** The converters' name of an encoding, or null when none converts it. */
    static String canonical(String name) {
        String n = name.toUpperCase();
        for (int i = 0; i < ALIASES.length; i++) {
            for (int j = 0; j < ALIASES[i].length; j++) {
                if (ALIASES[i][j].toUpperCase().equals(n))
                    return ALIASES[i][0];
            }
        }
        return null;
    }

    /** "file.encoding" when a converter knows it, else ISO 8859-1. */
    static String defaultName() {
        String name;
        try {
            name = System.getProperty("file.encoding");
        } catch (SecurityException e) {
            name = null;
        }
        String known = name == null ? null : canonical(name);
        return known == null ? "ISO8859_1" : known;
    }

    static Object make(String kind, String name) throws java.io.UnsupportedEncodingException {
        String known = canonical(name);
        if (known == null)
            throw new java.io.UnsupportedEncodingException(name);
        try {
            return Class.forName("sun.io." + kind + known).newInstance();
        } catch (Exception e) {
            throw new java.io.UnsupportedEncodingException(name);
        }
    }
}
