package java.text;

import java.util.Vector;

/**
 * The collation elements that a rule string gives its characters, contractions and expansions.
 * Rules are relations between text arguments: '<' a new base letter (primary difference), ';' an
 * accent (secondary), ',' a case (tertiary), '=' the same, '&' a reset to a text already placed,
 * '@' accents compared from the end. Relations before the first '<' make ignorable characters.
 * A table does not change once built, so collators of the same rules may share one.
 */
final class CollationTable {
    static final int PRIMARY_SHIFT = 16;
    static final int SECONDARY_SHIFT = 8;
    static final int LEVEL_MASK = 0xff;
    private static final int MAX_PRIMARY = 0xfffe;
    // The secondary and tertiary of a base letter; accents and cases count up from it.
    private static final int BASE_WEIGHT = 1;
    private static final int PAGE_SHIFT = 8;
    private static final int PAGE_SIZE = 1 << PAGE_SHIFT;

    private static final char RELATION_PRIMARY = '<';
    private static final char RELATION_SECONDARY = ';';
    private static final char RELATION_TERTIARY = ',';
    private static final char RELATION_EQUAL = '=';
    private static final char RESET = '&';
    private static final char FRENCH_MODIFIER = '@';
    private static final char QUOTE = '\'';

    /** One placed text and how it relates to the text before it in the order. */
    private static final class Entry {
        final String text;
        final int strength;
        final String expansion;
        int order;

        Entry(String text, int strength, String expansion) {
            this.text = text;
            this.strength = strength;
            this.expansion = expansion;
        }
    }

    /** What one character maps to: its own elements and the contractions it begins. */
    private static final class Mapping {
        int[] elements;
        // Longest first, so that the first match is the longest.
        final Vector contractions = new Vector();
        final Vector contractionElements = new Vector();
    }

    final boolean frenchSecondary;
    private final Mapping[][] pages = new Mapping[PAGE_SIZE][];
    private int unmappedPrimary;

    CollationTable(String rules) throws ParseException {
        Vector entries = new Vector();
        frenchSecondary = parse(rules, entries);
        assignOrders(entries);
        for (int i = 0; i < entries.size(); i++) {
            Entry e = (Entry) entries.elementAt(i);
            put(e.text, new int[] {e.order});
        }
        for (int i = 0; i < entries.size(); i++) {
            Entry e = (Entry) entries.elementAt(i);
            if (e.expansion != null)
                put(e.text, expand(e.order, e.expansion));
        }
        addDecomposedTexts(entries);
        addPrecomposed();
    }

    // A text that the rules write precomposed is found in decomposed text as well, as its
    // letter and mark contracted, unless the rules name that pair themselves.
    private void addDecomposedTexts(Vector entries) {
        int[] match = new int[1];
        for (int i = 0; i < entries.size(); i++) {
            Entry e = (Entry) entries.elementAt(i);
            String decomposed = CanonicalDecomposition.decompose(e.text);
            if (decomposed.equals(e.text) || indexOf(entries, decomposed) >= 0)
                continue;
            int[] elements = elementsAt(e.text, 0, match);
            if (match[0] == e.text.length())
                put(decomposed, elements);
        }
    }

    // A precomposed letter that no rule names sorts as its base and mark, so that strings
    // compare alike however they are composed.
    private void addPrecomposed() {
        int[] match = new int[1];
        for (int i = 0; i < CanonicalDecomposition.count(); i++) {
            char c = CanonicalDecomposition.composedAt(i);
            String parts = CanonicalDecomposition.partsAt(i);
            Mapping own = mappingOf(c, false);
            Mapping base = mappingOf(parts.charAt(0), false);
            if ((own != null && own.elements != null) || base == null || base.elements == null)
                continue;
            int[] first = elementsAt(parts, 0, match);
            int[] second = elementsAt(parts, 1, match);
            int[] both = new int[first.length + second.length];
            System.arraycopy(first, 0, both, 0, first.length);
            System.arraycopy(second, 0, both, first.length, second.length);
            put(String.valueOf(c), both);
        }
    }

    // Parsing.

    /** Reads the rules into entries in their order; answers whether '@' was given. */
    private static boolean parse(String rules, Vector entries) throws ParseException {
        RuleReader reader = new RuleReader(rules);
        boolean french = false;
        int insertAt = 0;
        String expansion = null;
        boolean first = true;
        while (true) {
            char relation = reader.nextOperator();
            if (relation == 0 && reader.atEnd())
                break;
            if (relation == FRENCH_MODIFIER) {
                french = true;
                continue;
            }
            // A rule string that opens with text treats it as a new letter.
            if (relation == 0 && first)
                relation = RELATION_PRIMARY;
            first = false;
            String text = reader.textArgument();
            if (relation == 0 || text.length() == 0)
                throw new ParseException("Missing text or relation in collation rules",
                        reader.position());
            if (relation == RESET) {
                int found = indexOf(entries, text);
                expansion = null;
                int prefix = text.length();
                while (found < 0 && --prefix > 0)
                    found = indexOf(entries, text.substring(0, prefix));
                if (found < 0)
                    throw new ParseException("Reset to text not yet placed: " + text,
                            reader.position());
                if (prefix < text.length())
                    expansion = text.substring(prefix);
                insertAt = found + 1;
                continue;
            }
            int strength = strengthOf(relation);
            int old = indexOf(entries, text);
            if (old >= 0) {
                entries.removeElementAt(old);
                if (old < insertAt)
                    insertAt--;
            }
            // The new text goes after the weaker variants of the one it follows.
            while (insertAt < entries.size()
                    && ((Entry) entries.elementAt(insertAt)).strength > strength)
                insertAt++;
            entries.insertElementAt(new Entry(text, strength, expansion), insertAt);
            insertAt++;
        }
        return french;
    }

    private static int strengthOf(char relation) {
        switch (relation) {
        case RELATION_PRIMARY:
            return Collator.PRIMARY;
        case RELATION_SECONDARY:
            return Collator.SECONDARY;
        case RELATION_TERTIARY:
            return Collator.TERTIARY;
        default:
            return Collator.IDENTICAL;
        }
    }

    private static int indexOf(Vector entries, String text) {
        for (int i = entries.size() - 1; i >= 0; i--) {
            if (((Entry) entries.elementAt(i)).text.equals(text))
                return i;
        }
        return -1;
    }

    /** Splits rules into operators and text arguments, quotes making any character text. */
    private static final class RuleReader {
        private final String rules;
        private int pos;

        RuleReader(String rules) {
            this.rules = rules;
        }

        int position() {
            return pos;
        }

        boolean atEnd() {
            skipSpace();
            return pos >= rules.length();
        }

        /** The operator at this point, or 0 when text comes next or the rules end. */
        char nextOperator() {
            skipSpace();
            if (pos >= rules.length())
                return 0;
            char c = rules.charAt(pos);
            if (c == RELATION_PRIMARY || c == RELATION_SECONDARY || c == RELATION_TERTIARY
                    || c == RELATION_EQUAL || c == RESET || c == FRENCH_MODIFIER) {
                pos++;
                return c;
            }
            return 0;
        }

        String textArgument() throws ParseException {
            StringBuffer text = new StringBuffer();
            while (pos < rules.length()) {
                char c = rules.charAt(pos);
                if (isSpace(c)) {
                    pos++;
                    continue;
                }
                if (c == QUOTE) {
                    readQuoted(text);
                    continue;
                }
                if (isSyntax(c)) {
                    if (c == RELATION_PRIMARY || c == RELATION_SECONDARY
                            || c == RELATION_TERTIARY || c == RELATION_EQUAL || c == RESET
                            || c == FRENCH_MODIFIER)
                        break;
                    throw new ParseException("Unquoted '" + c + "' in collation rules", pos);
                }
                text.append(c);
                pos++;
            }
            return text.toString();
        }

        private void readQuoted(StringBuffer text) throws ParseException {
            int start = pos++;
            if (pos < rules.length() && rules.charAt(pos) == QUOTE) {
                text.append(QUOTE);
                pos++;
                return;
            }
            while (pos < rules.length()) {
                char c = rules.charAt(pos++);
                if (c != QUOTE) {
                    text.append(c);
                } else if (pos < rules.length() && rules.charAt(pos) == QUOTE) {
                    text.append(QUOTE);
                    pos++;
                } else {
                    return;
                }
            }
            throw new ParseException("Unterminated quote in collation rules", start);
        }

        private void skipSpace() {
            while (pos < rules.length() && isSpace(rules.charAt(pos)))
                pos++;
        }

        private static boolean isSpace(char c) {
            return (c >= '\t' && c <= '\r') || c == ' ';
        }

        private static boolean isSyntax(char c) {
            return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`')
                    || (c >= '{' && c <= '~');
        }
    }

    // Orders.

    private void assignOrders(Vector entries) throws ParseException {
        int primary = 0;
        int secondary = 0;
        int tertiary = 0;
        for (int i = 0; i < entries.size(); i++) {
            Entry e = (Entry) entries.elementAt(i);
            switch (e.strength) {
            case Collator.PRIMARY:
                if (++primary > MAX_PRIMARY)
                    throw new ParseException("Too many letters in collation rules", 0);
                secondary = BASE_WEIGHT;
                tertiary = BASE_WEIGHT;
                break;
            case Collator.SECONDARY:
                secondary = Math.min(secondary + 1, LEVEL_MASK);
                tertiary = BASE_WEIGHT;
                break;
            case Collator.TERTIARY:
                tertiary = Math.min(tertiary + 1, LEVEL_MASK);
                break;
            default:
                break;
            }
            e.order = primary << PRIMARY_SHIFT | secondary << SECONDARY_SHIFT | tertiary;
        }
        unmappedPrimary = primary + 1;
    }

    // The entry's own order, then the elements its expansion has in the table so far: an
    // expansion placed earlier in the rules is already expanded, so none is read twice.
    private int[] expand(int order, String expansion) {
        Vector tail = new Vector();
        tail.addElement(new Integer(order));
        int position = 0;
        int[] match = new int[1];
        while (position < expansion.length()) {
            int[] elements = elementsAt(expansion, position, match);
            for (int i = 0; i < elements.length; i++)
                tail.addElement(new Integer(elements[i]));
            position += match[0];
        }
        int[] all = new int[tail.size()];
        for (int i = 0; i < all.length; i++)
            all[i] = ((Integer) tail.elementAt(i)).intValue();
        return all;
    }

    // The table.

    private void put(String text, int[] elements) {
        char c = text.charAt(0);
        Mapping m = mappingOf(c, true);
        if (text.length() == 1) {
            m.elements = elements;
            return;
        }
        int at = m.contractions.indexOf(text);
        if (at >= 0) {
            m.contractionElements.setElementAt(elements, at);
            return;
        }
        at = 0;
        while (at < m.contractions.size()
                && ((String) m.contractions.elementAt(at)).length() >= text.length())
            at++;
        m.contractions.insertElementAt(text, at);
        m.contractionElements.insertElementAt(elements, at);
    }

    private Mapping mappingOf(char c, boolean create) {
        Mapping[] page = pages[c >>> PAGE_SHIFT];
        if (page == null) {
            if (!create)
                return null;
            page = pages[c >>> PAGE_SHIFT] = new Mapping[PAGE_SIZE];
        }
        Mapping m = page[c & (PAGE_SIZE - 1)];
        if (m == null && create)
            m = page[c & (PAGE_SIZE - 1)] = new Mapping();
        return m;
    }

    /**
     * The elements of the longest text of the table at position; match[0] gets its length.
     */
    int[] elementsAt(String text, int position, int[] match) {
        char c = text.charAt(position);
        Mapping m = mappingOf(c, false);
        if (m != null) {
            for (int i = 0; i < m.contractions.size(); i++) {
                String contraction = (String) m.contractions.elementAt(i);
                if (text.startsWith(contraction, position)) {
                    match[0] = contraction.length();
                    return (int[]) m.contractionElements.elementAt(i);
                }
            }
        }
        match[0] = 1;
        if (m != null && m.elements != null)
            return m.elements;
        return unmapped(c);
    }

    // After every named character, in the order of their codes.
    private int[] unmapped(char c) {
        int weights = BASE_WEIGHT << SECONDARY_SHIFT | BASE_WEIGHT;
        return new int[] {unmappedPrimary << PRIMARY_SHIFT | weights, c << PRIMARY_SHIFT | weights};
    }
}
