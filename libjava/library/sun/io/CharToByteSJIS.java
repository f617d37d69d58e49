package sun.io;

public class CharToByteSJIS extends CharToByteConverter {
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
        out[pos] = (byte) ((row >> 1) + (row < 62 ? 0x81 : 0xC1));
        if ((row & 1) == 0)
            out[pos + 1] = (byte) (col + 0x40 + (col >= 63 ? 1 : 0));
        else
            out[pos + 1] = (byte) (col + 0x9F);
        return 2;
    }
}
