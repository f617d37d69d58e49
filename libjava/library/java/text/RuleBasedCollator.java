package java.text;

/**
 * A collator driven by a rule string (see CollationTable for its syntax). Comparing two strings
 * compares their collation keys: the primary orders of all elements that have one, then, as the
 * strength asks, the secondary orders (from the end under '@'), the tertiary orders and the
 * characters themselves.
 */
public class RuleBasedCollator extends Collator {
    // Ends each level of a key; every weight is above it.
    private static final char LEVEL_END = 0;

    private final String rules;
    private final CollationTable table;

    public RuleBasedCollator(String rules) throws ParseException {
        this(rules, new CollationTable(rules));
    }

    RuleBasedCollator(String rules, CollationTable table) {
        this.rules = rules;
        this.table = table;
    }

    public String getRules() {
        return rules;
    }

    public CollationElementIterator getCollationElementIterator(String source) {
        return new CollationElementIterator(source, this);
    }

    public synchronized int compare(String source, String target) {
        return getCollationKey(source).compareTo(getCollationKey(target));
    }

    public synchronized CollationKey getCollationKey(String source) {
        if (source == null)
            return null;
        StringBuffer primaries = new StringBuffer();
        StringBuffer secondaries = new StringBuffer();
        StringBuffer tertiaries = new StringBuffer();
        CollationElementIterator elements = getCollationElementIterator(source);
        for (int e = elements.next(); e != CollationElementIterator.NULLORDER; e = elements.next()) {
            int primary = CollationElementIterator.primaryOrder(e);
            int secondary = CollationElementIterator.secondaryOrder(e);
            int tertiary = CollationElementIterator.tertiaryOrder(e);
            if (primary != 0)
                primaries.append((char) primary);
            if (secondary != 0)
                secondaries.append((char) secondary);
            if (tertiary != 0)
                tertiaries.append((char) tertiary);
        }
        StringBuffer key = primaries.append(LEVEL_END);
        int strength = getStrength();
        if (strength >= SECONDARY) {
            if (table.frenchSecondary)
                secondaries.reverse();
            key.append(secondaries).append(LEVEL_END);
        }
        if (strength >= TERTIARY)
            key.append(tertiaries).append(LEVEL_END);
        if (strength >= IDENTICAL)
            key.append(decompose(source));
        return new CollationKey(source, key.toString());
    }

    public Object clone() {
        return super.clone();
    }

    public boolean equals(Object obj) {
        return super.equals(obj) && rules.equals(((RuleBasedCollator) obj).rules);
    }

    public int hashCode() {
        return rules.hashCode();
    }

    CollationTable table() {
        return table;
    }

    String decompose(String text) {
        return getDecomposition() == NO_DECOMPOSITION ? text
                                                       : CanonicalDecomposition.decompose(text);
    }
}
