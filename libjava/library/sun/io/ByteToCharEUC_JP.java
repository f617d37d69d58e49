package sun.io;

/**
 * EUC-JP: ASCII, JIS X 0208 as two bytes of 0xA1-0xFE, half-width katakana after 0x8E and
 * JIS X 0212 as two such bytes after 0x8F.
 */
public class ByteToCharEUC_JP extends ByteToCharConverter {
    static final int SS2 = 0x8E;
    static final int SS3 = 0x8F;
    static final int FIRST = 0xA1;
    static final int LAST = 0xFE;

    /** The bytes of the character begun: its first, and the second of a three-byte one. */
    private int first;
    private int second;

    public String getCharacterEncoding() {
        return "EUC_JP";
    }

    private static boolean isCellByte(int b) {
        return b >= FIRST && b <= LAST;
    }

    int step(int b) {
        if (first == 0) {
            if (b < 0x80)
                return b;
            if (b == SS2 || b == SS3 || isCellByte(b)) {
                first = b;
                return NEED_MORE;
            }
            return MALFORMED;
        }
        if (first == SS2) {
            first = 0;
            if (b < JapaneseCells.HALF_WIDTH_BYTE || b > 0xDF)
                return MALFORMED_BEFORE;
            return JapaneseCells.HALF_WIDTH_FIRST + (b - JapaneseCells.HALF_WIDTH_BYTE);
        }
        if (!isCellByte(b)) {
            first = second = 0;
            return MALFORMED_BEFORE;
        }
        if (first == SS3 && second == 0) {
            second = b;
            return NEED_MORE;
        }
        int c;
        if (first == SS3)
            c = JapaneseCells.supplementary((second - FIRST) * JapaneseCells.CELLS + (b - FIRST));
        else
            c = JapaneseCells.basic((first - FIRST) * JapaneseCells.CELLS + (b - FIRST));
        first = second = 0;
        return c < 0 ? MALFORMED : c;
    }

    boolean pending() {
        return first != 0;
    }

    void clear() {
        first = second = 0;
    }
}
