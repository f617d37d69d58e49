package sun.io;

/** The cells of JIS X 0208 and 0212 and the half-width katakana, both ways. */
final class JapaneseCells {
    static final int CELLS = ConverterTables.CELLS;
    /** Half-width katakana: U+FF61 to U+FF9F, bytes 0xA1 to 0xDF in Shift_JIS and EUC-JP. */
    static final char HALF_WIDTH_FIRST = '\uff61';
    static final char HALF_WIDTH_LAST = '\uff9f';
    static final int HALF_WIDTH_BYTE = 0xA1;
    /** What cellOf() answers for a char of neither set. */
    static final int NONE = -1;
    /** Marks a cell of JIS X 0212 in what cellOf() answers. */
    static final int SUPPLEMENTARY = ConverterTables.SUPPLEMENTARY;

    private JapaneseCells() {
    }

    /** The char of a JIS X 0208 cell from 0, or -1 when the cell is empty. */
    static int basic(int cell) {
        char c = ConverterTables.JIS0208.charAt(cell);
        return c == ConverterTables.UNMAPPED ? -1 : c;
    }

    static int supplementary(int cell) {
        char c = ConverterTables.JIS0212.charAt(cell);
        return c == ConverterTables.UNMAPPED ? -1 : c;
    }

    /** The cell of c, with SUPPLEMENTARY for JIS X 0212, or NONE. */
    static int cellOf(char c) {
        String keys = ConverterTables.JIS_KEYS;
        int lo = 0;
        int hi = keys.length() - 1;
        while (lo <= hi) {
            int mid = (lo + hi) >>> 1;
            char k = keys.charAt(mid);
            if (k < c)
                lo = mid + 1;
            else if (k > c)
                hi = mid - 1;
            else
                return ConverterTables.JIS_CELLS.charAt(mid);
        }
        return NONE;
    }

    static boolean isHalfWidth(int c) {
        return c >= HALF_WIDTH_FIRST && c <= HALF_WIDTH_LAST;
    }
}
