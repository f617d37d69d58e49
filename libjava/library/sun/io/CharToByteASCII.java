package sun.io;

public class CharToByteASCII extends CharToByteConverter {
    public String getCharacterEncoding() {
        return "ASCII";
    }

    int encode(char c, byte[] out, int pos) {
        if (c >= 0x80)
            return UNMAPPABLE;
        out[pos] = (byte) c;
        return 1;
    }

    public int getMaxBytesPerChar() {
        return 1;
    }
}
