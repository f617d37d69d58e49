package sun.io;

/**
 * Shift_JIS: ASCII below 0x80, half-width katakana at 0xA1-0xDF, and JIS X 0208 as a lead byte
 * (0x81-0x9F, 0xE0-0xEF) giving a pair of rows and a trail byte (0x40-0xFC less 0x7F) the cell.
 */
public class ByteToCharSJIS extends ByteToCharConverter {
    private int lead;

    public String getCharacterEncoding() {
        return "SJIS";
    }

    static boolean isLead(int b) {
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
    }

    int step(int b) {
        if (lead != 0) {
            int first = lead;
            lead = 0;
            if (b < 0x40 || b == 0x7F || b > 0xFC)
                return MALFORMED_BEFORE;
            int row = 2 * (first <= 0x9F ? first - 0x81 : first - 0xC1);
            int cell;
            if (b >= 0x9F) {
                row++;
                cell = b - 0x9F;
            } else {
                cell = b - 0x40 - (b >= 0x80 ? 1 : 0);
            }
            int c = JapaneseCells.basic(row * JapaneseCells.CELLS + cell);
            return c < 0 ? MALFORMED : c;
        }
        if (b < 0x80)
            return b;
        if (b >= JapaneseCells.HALF_WIDTH_BYTE && b <= 0xDF)
            return JapaneseCells.HALF_WIDTH_FIRST + (b - JapaneseCells.HALF_WIDTH_BYTE);
        if (isLead(b)) {
            lead = b;
            return NEED_MORE;
        }
        return MALFORMED;
    }

    boolean pending() {
        return lead != 0;
    }

    void clear() {
        lead = 0;
    }
}
