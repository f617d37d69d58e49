package sun.io;

/**
 * Shift_JIS: ASCII below 0x80, half-width katakana at 0xA1-0xDF, and JIS X 0208 as a lead byte
 * (0x81-0x9F, 0xE0-0xEF) giving a pair of rows and a trail byte (0x40-0xFC less 0x7F) the cell.
 */
public class ByteToCharSJIS extends ByteToCharConverter {
    /** Lead bytes: two runs, each pair of rows one byte. */
    static final int LEAD_FIRST = 0x81;
    static final int LEAD_FIRST_END = 0x9F;
    static final int LEAD_SECOND = 0xE0;
    static final int LEAD_SECOND_END = 0xEF;
    /** The byte that the second run's rows count from, as if the runs were one. */
    static final int LEAD_SECOND_BASE = 0xC1;
    /** Trail bytes: a pair's first row from TRAIL_FIRST less TRAIL_GAP, its second row after. */
    static final int TRAIL_FIRST = 0x40;
    static final int TRAIL_GAP = 0x7F;
    static final int TRAIL_SECOND = 0x9F;
    static final int TRAIL_LAST = 0xFC;
    static final int HALF_WIDTH_LAST_BYTE = 0xDF;

    private int lead;

    public String getCharacterEncoding() {
        return "SJIS";
    }

    static boolean isLead(int b) {
        return (b >= LEAD_FIRST && b <= LEAD_FIRST_END)
                || (b >= LEAD_SECOND && b <= LEAD_SECOND_END);
    }

    int step(int b) {
        if (lead != 0) {
            int first = lead;
            lead = 0;
            if (b < TRAIL_FIRST || b == TRAIL_GAP || b > TRAIL_LAST)
                return MALFORMED_BEFORE;
            int row = 2 * (first <= LEAD_FIRST_END ? first - LEAD_FIRST : first - LEAD_SECOND_BASE);
            int cell;
            if (b >= TRAIL_SECOND) {
                row++;
                cell = b - TRAIL_SECOND;
            } else {
                cell = b - TRAIL_FIRST - (b > TRAIL_GAP ? 1 : 0);
            }
            int c = JapaneseCells.basic(row * JapaneseCells.CELLS + cell);
            return c < 0 ? MALFORMED : c;
        }
        if (b < 0x80)
            return b;
        if (b >= JapaneseCells.HALF_WIDTH_BYTE && b <= HALF_WIDTH_LAST_BYTE)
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
