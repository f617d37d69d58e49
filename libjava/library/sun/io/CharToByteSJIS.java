package sun.io;

public class CharToByteSJIS extends CharToByteConverter {
    /** The rows that the first run of lead bytes holds. */
    private static final int FIRST_RUN_ROWS =
            2 * (ByteToCharSJIS.LEAD_FIRST_END - ByteToCharSJIS.LEAD_FIRST + 1);
    /** The cells of a pair's first row before the trail byte skips its gap. */
    private static final int CELLS_BEFORE_GAP =
            ByteToCharSJIS.TRAIL_GAP - ByteToCharSJIS.TRAIL_FIRST;

    public String getCharacterEncoding() {
        return "SJIS";
    }

    public int getMaxBytesPerChar() {
        return 2;
    }

    int encode(char c, byte[] out, int pos) {
        if (c < 0x80) {
            out[pos] = (byte) c;
            return 1;
        }
        if (JapaneseCells.isHalfWidth(c)) {
            out[pos] = (byte) (c - JapaneseCells.HALF_WIDTH_FIRST + JapaneseCells.HALF_WIDTH_BYTE);
            return 1;
        }
        int cell = JapaneseCells.cellOf(c);
        if (cell == JapaneseCells.NONE || (cell & JapaneseCells.SUPPLEMENTARY) != 0)
            return UNMAPPABLE;
        int row = cell / JapaneseCells.CELLS;
        int col = cell % JapaneseCells.CELLS;
        out[pos] = (byte) ((row >> 1)
                + (row < FIRST_RUN_ROWS ? ByteToCharSJIS.LEAD_FIRST
                                        : ByteToCharSJIS.LEAD_SECOND_BASE));
        if ((row & 1) == 0)
            out[pos + 1] = (byte) (col + ByteToCharSJIS.TRAIL_FIRST
                    + (col >= CELLS_BEFORE_GAP ? 1 : 0));
        else
            out[pos + 1] = (byte) (col + ByteToCharSJIS.TRAIL_SECOND);
        return 2;
    }
}
