package sun.io;

public class CharToByteEUC_JP extends CharToByteConverter {
    public String getCharacterEncoding() {
        return "EUC_JP";
    }

    public int getMaxBytesPerChar() {
        return 3;
    }

    int encode(char c, byte[] out, int pos) {
        if (c < 0x80) {
            out[pos] = (byte) c;
            return 1;
        }
        if (JapaneseCells.isHalfWidth(c)) {
            out[pos] = (byte) ByteToCharEUC_JP.SS2;
            out[pos + 1] =
                    (byte) (c - JapaneseCells.HALF_WIDTH_FIRST + JapaneseCells.HALF_WIDTH_BYTE);
            return 2;
        }
        int cell = JapaneseCells.cellOf(c);
        if (cell == JapaneseCells.NONE)
            return UNMAPPABLE;
        int n = 0;
        if ((cell & JapaneseCells.SUPPLEMENTARY) != 0) {
            out[pos + n++] = (byte) ByteToCharEUC_JP.SS3;
            cell &= ~JapaneseCells.SUPPLEMENTARY;
        }
        out[pos + n++] = (byte) (ByteToCharEUC_JP.FIRST + cell / JapaneseCells.CELLS);
        out[pos + n++] = (byte) (ByteToCharEUC_JP.FIRST + cell % JapaneseCells.CELLS);
        return n;
    }
}
