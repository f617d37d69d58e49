package java.text;

/**
 * Walks a string's collation elements: each a primary order in the high 16 bits, a secondary in
 * the next 8 and a tertiary in the low 8. A contraction gives one element for several
 * characters, an expansion several for one; a character no rule names gives two elements that
 * sort after every named one, by its code.
 */
public final class CollationElementIterator {
    public static final int NULLORDER = 0xffffffff;

    private final String text;
    private final CollationTable table;
    private int position;
    private int[] pending;
    private int pendingIndex;
    // The length of the text that the last element came from.
    private final int[] match = new int[1];

    CollationElementIterator(String sourceText, RuleBasedCollator owner) {
        text = owner.decompose(sourceText);
        table = owner.table();
    }

    public void reset() {
        position = 0;
        pending = null;
    }

    public int next() {
        if (pending != null && pendingIndex < pending.length)
            return pending[pendingIndex++];
        if (position >= text.length())
            return NULLORDER;
        int[] elements = table.elementsAt(text, position, match);
        position += match[0];
        pending = elements;
        pendingIndex = 1;
        return elements[0];
    }

    public static final int primaryOrder(int order) {
        return order >>> CollationTable.PRIMARY_SHIFT;
    }

    public static final short secondaryOrder(int order) {
        return (short) ((order >> CollationTable.SECONDARY_SHIFT) & CollationTable.LEVEL_MASK);
    }

    public static final short tertiaryOrder(int order) {
        return (short) (order & CollationTable.LEVEL_MASK);
    }
}
