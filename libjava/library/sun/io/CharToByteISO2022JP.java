package sun.io;

/** ISO-2022-JP: shifts to JIS X 0208 for Japanese characters and back to ASCII after them. */
public class CharToByteISO2022JP extends CharToByteConverter {
    private static final byte[] TO_ASCII = {0x1B, '(', 'B'};
    private static final byte[] TO_JIS0208 = {0x1B, '$', 'B'};
    private static final int CELL_BASE = 0x21;
    /** Shift-out and shift-in, which the encoding does not use: writing them would mislead. */
    private static final char SHIFT_OUT = 0x0E;
    private static final char SHIFT_IN = 0x0F;

    private boolean inJis;

    public String getCharacterEncoding() {
        return "ISO2022JP";
    }

    /** An escape sequence and two bytes. */
    public int getMaxBytesPerChar() {
        return 5;
    }

    int encode(char c, byte[] out, int pos) {
        if (c < 0x80) {
            if (c == ByteToCharISO2022JP.ESC || c == SHIFT_OUT || c == SHIFT_IN)
                return UNMAPPABLE;
            int n = inJis ? shift(TO_ASCII, out, pos) : 0;
            inJis = false;
            out[pos + n] = (byte) c;
            return n + 1;
        }
        int cell = JapaneseCells.cellOf(c);
        if (cell == JapaneseCells.NONE || (cell & JapaneseCells.SUPPLEMENTARY) != 0)
            return UNMAPPABLE;
        int n = inJis ? 0 : shift(TO_JIS0208, out, pos);
        inJis = true;
        out[pos + n] = (byte) (CELL_BASE + cell / JapaneseCells.CELLS);
        out[pos + n + 1] = (byte) (CELL_BASE + cell % JapaneseCells.CELLS);
        return n + 2;
    }

    private static int shift(byte[] sequence, byte[] out, int pos) {
        System.arraycopy(sequence, 0, out, pos, sequence.length);
        return sequence.length;
    }

    int unshift(byte[] out, int pos) {
        if (!inJis)
            return 0;
        inJis = false;
        return shift(TO_ASCII, out, pos);
    }

    int unshiftLength() {
        return inJis ? TO_ASCII.length : 0;
    }

    int finish(byte[] out, int pos) {
        return unshift(out, pos);
    }

    void clear() {
        inJis = false;
    }
}
