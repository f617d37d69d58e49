package sun.io;

public class CharToByteISO8859_1 extends CharToByteConverter {
    public String getCharacterEncoding() {
        return "ISO8859_1";
    }

    int encode(char c, byte[] out, int pos) {
        if (c > 0xFF)
            return UNMAPPABLE;
        out[pos] = (byte) c;
        return 1;
    }

    public int getMaxBytesPerChar() {
        return 1;
    }
}
