package sun.io;

/** Windows Latin 1: ISO 8859-1 with printable characters in place of 0x80 to 0x9F. */
public class ByteToCharCp1252 extends ByteToCharConverter {
    private static final int UPPER = 0x80;

    public String getCharacterEncoding() {
        return "Cp1252";
    }

    int step(int b) {
        if (b < UPPER)
            return b;
        char c = ConverterTables.CP1252_UPPER.charAt(b - UPPER);
        return c == ConverterTables.UNMAPPED ? MALFORMED : c;
    }

    boolean pending() {
        return false;
    }

    void clear() {
    }
}
