package sun.io;

public class CharToByteCp1252 extends CharToByteConverter {
    private static final int UPPER = 0x80;

    public String getCharacterEncoding() {
        return "Cp1252";
    }

    int encode(char c, byte[] out, int pos) {
        if (c < UPPER) {
            out[pos] = (byte) c;
            return 1;
        }
        int at = ConverterTables.CP1252_UPPER.indexOf(c);
        if (at < 0 || c == ConverterTables.UNMAPPED)
            return UNMAPPABLE;
        out[pos] = (byte) (UPPER + at);
        return 1;
    }

    public int getMaxBytesPerChar() {
        return 1;
    }
}
