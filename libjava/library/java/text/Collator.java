package java.text;

import java.util.Hashtable;
import java.util.Locale;

/**
 * Compares strings by the rules of a language. The strength says which differences count: base
 * letters (PRIMARY), accents too (SECONDARY), case too (TERTIARY) or every character
 * (IDENTICAL). The decomposition mode says whether precomposed characters are split into base
 * and combining marks before comparing.
 */
public abstract class Collator implements Cloneable {
    public static final int PRIMARY = 0;
    public static final int SECONDARY = 1;
    public static final int TERTIARY = 2;
    public static final int IDENTICAL = 3;

    public static final int NO_DECOMPOSITION = 0;
    public static final int CANONICAL_DECOMPOSITION = 1;
    public static final int FULL_DECOMPOSITION = 2;

    // What compare answers.
    static final int LESS = -1;
    static final int EQUAL = 0;
    static final int GREATER = 1;

    private static final String COLLATION_ELEMENTS = "CollationElements";

    // The tables of the library's own rules, built once: a table does not change once built.
    private static final Hashtable tablesByRules = new Hashtable();

    private int strength = TERTIARY;
    private int decmp = CANONICAL_DECOMPOSITION;

    protected Collator() {
    }

    /** The collator of the default locale. */
    public static synchronized Collator getInstance() {
        return getInstance(Locale.getDefault());
    }

    /** A collator of the default rules followed by the locale's own, when it has any. */
    public static synchronized Collator getInstance(Locale desiredLocale) {
        String additions = LocaleData.elements(desiredLocale).getString(COLLATION_ELEMENTS);
        String rules = CollationRules.DEFAULT_RULES + additions;
        try {
            CollationTable table = (CollationTable) tablesByRules.get(rules);
            if (table == null) {
                table = new CollationTable(rules);
                tablesByRules.put(rules, table);
            }
            Collator collator = new RuleBasedCollator(rules, table);
            // The rules hold the precomposed letters already.
            collator.setDecomposition(NO_DECOMPOSITION);
            return collator;
        } catch (ParseException e) {
            // The library's own rules are checked by its tests.
            throw new InternalError("Bad collation rules: " + e.getMessage());
        }
    }

    public static synchronized Locale[] getAvailableLocales() {
        return new Locale[] {Locale.US, Locale.ENGLISH, Locale.JAPAN, Locale.JAPANESE};
    }

    public abstract int compare(String source, String target);

    public abstract CollationKey getCollationKey(String source);

    public boolean equals(String source, String target) {
        return compare(source, target) == EQUAL;
    }

    public synchronized int getStrength() {
        return strength;
    }

    public synchronized void setStrength(int newStrength) {
        if (newStrength != PRIMARY && newStrength != SECONDARY && newStrength != TERTIARY
                && newStrength != IDENTICAL)
            throw new IllegalArgumentException("Incorrect comparison level.");
        strength = newStrength;
    }

    public synchronized int getDecomposition() {
        return decmp;
    }

    public synchronized void setDecomposition(int decompositionMode) {
        if (decompositionMode != NO_DECOMPOSITION && decompositionMode != CANONICAL_DECOMPOSITION
                && decompositionMode != FULL_DECOMPOSITION)
            throw new IllegalArgumentException("Wrong decomposition mode.");
        decmp = decompositionMode;
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public boolean equals(Object that) {
        if (this == that)
            return true;
        if (that == null || getClass() != that.getClass())
            return false;
        Collator other = (Collator) that;
        return strength == other.strength && decmp == other.decmp;
    }

    public abstract int hashCode();
}
