package java.util;

/**
 * A language, country and variant, which text operations may follow. The default comes from
 * the system properties "user.language" and "user.region".
 */
public final class Locale implements Cloneable, java.io.Serializable {
    private static final long serialVersionUID = 9149081749638150636L;

    private String language;
    private String country;
    private String variant;
    /** Unused here; the serialized form keeps it, always -1 (not yet computed). */
    private int hashcode = -1;

    // Case rules for the codes themselves; only the language decides them, so this locale is
    // built by hand before the constants, whose constructor uses it.
    private static final Locale ENGLISH_RULES = rawLocale("en");

    public static final Locale ENGLISH = new Locale("en", "");
    public static final Locale FRENCH = new Locale("fr", "");
    public static final Locale GERMAN = new Locale("de", "");
    public static final Locale ITALIAN = new Locale("it", "");
    public static final Locale JAPANESE = new Locale("ja", "");
    public static final Locale KOREAN = new Locale("ko", "");
    public static final Locale CHINESE = new Locale("zh", "");
    public static final Locale SIMPLIFIED_CHINESE = new Locale("zh", "CN");
    public static final Locale TRADITIONAL_CHINESE = new Locale("zh", "TW");
    public static final Locale FRANCE = new Locale("fr", "FR");
    public static final Locale GERMANY = new Locale("de", "DE");
    public static final Locale ITALY = new Locale("it", "IT");
    public static final Locale JAPAN = new Locale("ja", "JP");
    public static final Locale KOREA = new Locale("ko", "KR");
    public static final Locale CHINA = SIMPLIFIED_CHINESE;
    public static final Locale PRC = SIMPLIFIED_CHINESE;
    public static final Locale TAIWAN = TRADITIONAL_CHINESE;
    public static final Locale UK = new Locale("en", "GB");
    public static final Locale US = new Locale("en", "US");
    public static final Locale CANADA = new Locale("en", "CA");
    public static final Locale CANADA_FRENCH = new Locale("fr", "CA");

    private static Locale defaultLocale;

    /** Language and country are kept lower and upper case, as their codes are written. */
    public Locale(String language, String country, String variant) {
        this.language = language.toLowerCase(ENGLISH_RULES);
        this.country = country.toUpperCase(ENGLISH_RULES);
        this.variant = variant.toUpperCase(ENGLISH_RULES);
    }

    public Locale(String language, String country) {
        this(language, country, "");
    }

    private Locale() {
    }

    private static Locale rawLocale(String language) {
        Locale l = new Locale();
        l.language = language;
        l.country = "";
        l.variant = "";
        return l;
    }

    /** The locale of the system properties, or English before they exist or when hidden. */
    public static synchronized Locale getDefault() {
        if (defaultLocale == null) {
            String language = null;
            String region = null;
            try {
                language = System.getProperty("user.language");
                region = System.getProperty("user.region");
            } catch (SecurityException e) {
                return ENGLISH_RULES;
            }
            // The host always names a language: without one, boot has not made the
            // properties yet, and the default is decided later.
            if (language == null)
                return ENGLISH_RULES;
            defaultLocale = new Locale(language, region == null ? "" : region);
        }
        return defaultLocale;
    }

    public static synchronized void setDefault(Locale newLocale) {
        if (newLocale == null)
            throw new NullPointerException("Can't set default locale to NULL");
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkPropertyAccess("user.language");
        defaultLocale = newLocale;
    }

    public String getLanguage() {
        return language;
    }

    public String getCountry() {
        return country;
    }

    public String getVariant() {
        return variant;
    }

    /** "language_COUNTRY_VARIANT", leaving out what is empty at the end. */
    public String toString() {
        boolean l = language.length() != 0;
        boolean c = country.length() != 0;
        boolean v = variant.length() != 0;
        StringBuffer sb = new StringBuffer(language);
        if (c || (l && v))
            sb.append('_').append(country);
        if (v && (l || c))
            sb.append('_').append(variant);
        return sb.toString();
    }

    /** The ISO 639-2/T code of the language, or "" for none. */
    public String getISO3Language() throws MissingResourceException {
        if (language.length() == 0)
            return "";
        String code = LocaleNames.iso3Language(language);
        if (code == null)
            throw new MissingResourceException("Couldn't find 3-letter language code for "
                    + language, "LocaleElements_" + toString(), "ShortLanguage");
        return code;
    }

    /** The ISO 3166 three-letter code of the country, or "" for none. */
    public String getISO3Country() throws MissingResourceException {
        if (country.length() == 0)
            return "";
        String code = LocaleNames.iso3Country(country);
        if (code == null)
            throw new MissingResourceException("Couldn't find 3-letter country code for "
                    + country, "LocaleElements_" + toString(), "ShortCountry");
        return code;
    }

    public final String getDisplayLanguage() {
        return getDisplayLanguage(getDefault());
    }

    /** The language's name in inLocale's language where known, else in English, else its code. */
    public String getDisplayLanguage(Locale inLocale) {
        return LocaleNames.language(language, inLocale);
    }

    public final String getDisplayCountry() {
        return getDisplayCountry(getDefault());
    }

    public String getDisplayCountry(Locale inLocale) {
        return LocaleNames.country(country, inLocale);
    }

    public final String getDisplayVariant() {
        return getDisplayVariant(getDefault());
    }

    /** The variant as it is written: no variant has a name of its own. */
    public String getDisplayVariant(Locale inLocale) {
        return variant;
    }

    public final String getDisplayName() {
        return getDisplayName(getDefault());
    }

    /** "language (country,variant)", or the first of them that is not empty with the rest. */
    public String getDisplayName(Locale inLocale) {
        String[] parts = {getDisplayLanguage(inLocale), getDisplayCountry(inLocale),
            getDisplayVariant(inLocale)};
        StringBuffer main = null;
        StringBuffer detail = new StringBuffer();
        for (int i = 0; i < parts.length; i++) {
            if (parts[i].length() == 0)
                continue;
            if (main == null) {
                main = new StringBuffer(parts[i]);
            } else {
                if (detail.length() > 0)
                    detail.append(',');
                detail.append(parts[i]);
            }
        }
        if (main == null)
            return "";
        if (detail.length() > 0)
            main.append(" (").append(detail).append(')');
        return main.toString();
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public int hashCode() {
        return language.hashCode() ^ country.hashCode() ^ variant.hashCode();
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof Locale))
            return false;
        Locale o = (Locale) obj;
        return language.equals(o.language) && country.equals(o.country)
                && variant.equals(o.variant);
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (language == null || country == null || variant == null)
            throw new java.io.InvalidObjectException("a part of the locale is missing");
        hashcode = -1;
    }
}
