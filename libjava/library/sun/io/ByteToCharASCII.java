package sun.io;

public class ByteToCharASCII extends ByteToCharConverter {
    public String getCharacterEncoding() {
        return "ASCII";
    }

    int step(int b) {
        return b < 0x80 ? b : MALFORMED;
    }

    boolean pending() {
        return false;
    }

    void clear() {
    }
}
