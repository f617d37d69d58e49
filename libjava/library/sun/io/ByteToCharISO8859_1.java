package sun.io;

public class ByteToCharISO8859_1 extends ByteToCharConverter {
    public String getCharacterEncoding() {
        return "ISO8859_1";
    }

    int step(int b) {
        return b;
    }

    boolean pending() {
        return false;
    }

    void clear() {
    }
}
