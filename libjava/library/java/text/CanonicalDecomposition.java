package java.text;

/**
 * Canonical decompositions of the precomposed letters of Latin-1, Latin Extended-A and the kana,
 * from the Unicode character database: each is a letter and one combining mark.
 */
final class CanonicalDecomposition {
    private CanonicalDecomposition() {
    }

    // The table of triples is generated at build time from the Unicode character database.
    private static final String TRIPLES = DecompositionTable.TRIPLES;
    private static final int TRIPLE = DecompositionTable.TRIPLE;

    static int count() {
        return TRIPLES.length() / TRIPLE;
    }

    static char composedAt(int index) {
        return TRIPLES.charAt(index * TRIPLE);
    }

    static String partsAt(int index) {
        return TRIPLES.substring(index * TRIPLE + 1, index * TRIPLE + TRIPLE);
    }

    /** The base and mark that c decomposes into, or null when it has no decomposition. */
    static String of(char c) {
        int low = 0;
        int high = TRIPLES.length() / TRIPLE - 1;
        while (low <= high) {
            int mid = (low + high) >>> 1;
            char key = TRIPLES.charAt(mid * TRIPLE);
            if (key < c)
                low = mid + 1;
            else if (key > c)
                high = mid - 1;
            else
                return TRIPLES.substring(mid * TRIPLE + 1, mid * TRIPLE + TRIPLE);
        }
        return null;
    }

    /** The text with every character that has a decomposition replaced by it. */
    static String decompose(String text) {
        StringBuffer out = null;
        for (int i = 0; i < text.length(); i++) {
            String parts = of(text.charAt(i));
            if (parts != null && out == null)
                out = new StringBuffer(text.length() + 1).append(text.substring(0, i));
            if (out != null) {
                if (parts != null)
                    out.append(parts);
                else
                    out.append(text.charAt(i));
            }
        }
        return out == null ? text : out.toString();
    }
}
