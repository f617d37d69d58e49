package java.io;

/**
 * The character encodings that the readers and writers know without converter classes:
 * ISO 8859-1, US-ASCII and UTF-8, with the decoding state that a stream of bytes needs.
 */
final class CharEncoding {
    static final int LATIN1 = 1;
    static final int ASCII = 2;
    static final int UTF8 = 3;

    private static final char REPLACEMENT = '\uFFFD';

    private final int kind;
    /** Continuation bytes still expected, and the bits gathered so far. */
    private int needed;
    private int value;

    CharEncoding(int kind) {
        this.kind = kind;
    }

    static int kindOf(String name) throws UnsupportedEncodingException {
        String n = name.toUpperCase();
        if (n.equals("8859_1") || n.equals("ISO8859_1") || n.equals("ISO-8859-1")
                || n.equals("ISO_8859_1") || n.equals("LATIN1"))
            return LATIN1;
        if (n.equals("UTF8") || n.equals("UTF-8"))
            return UTF8;
        if (n.equals("ASCII") || n.equals("US-ASCII"))
            return ASCII;
        throw new UnsupportedEncodingException(name);
    }

    /** "file.encoding" when it is known here, else ISO 8859-1. */
    static int defaultKind() {
        String name;
        try {
            name = System.getProperty("file.encoding");
        } catch (SecurityException e) {
            name = null;
        }
        if (name == null)
            return LATIN1;
        try {
            return kindOf(name);
        } catch (UnsupportedEncodingException e) {
            return LATIN1;
        }
    }

    /** The name the language gives the encoding. */
    static String nameOf(int kind) {
        return kind == UTF8 ? "UTF8" : kind == ASCII ? "ASCII" : "8859_1";
    }

    /** Bytes of chars, by the String conversions of the same encoding. */
    static byte[] encode(int kind, char[] chars, int off, int len) {
        try {
            return new String(chars, off, len).getBytes(nameOf(kind));
        } catch (UnsupportedEncodingException e) {
            throw new InternalError();
        }
    }

    /**
     * Decodes bytes into out from outOff, carrying an unfinished UTF-8 sequence to the next
     * call; out must have room for 2 * len chars. Answers the chars stored.
     */
    int decode(byte[] in, int off, int len, char[] out, int outOff) {
        int n = outOff;
        for (int i = off; i < off + len; i++) {
            int b = in[i] & 0xFF;
            if (kind == LATIN1) {
                out[n++] = (char) b;
            } else if (kind == ASCII) {
                out[n++] = b < 0x80 ? (char) b : REPLACEMENT;
            } else if (needed > 0) {
                if ((b & 0xC0) == 0x80) {
                    value = (value << 6) | (b & 0x3F);
                    if (--needed == 0)
                        out[n++] = (char) value;
                } else {
                    needed = 0;
                    out[n++] = REPLACEMENT;
                    i--;
                }
            } else if (b < 0x80) {
                out[n++] = (char) b;
            } else if ((b & 0xE0) == 0xC0) {
                value = b & 0x1F;
                needed = 1;
            } else if ((b & 0xF0) == 0xE0) {
                value = b & 0x0F;
                needed = 2;
            } else {
                out[n++] = REPLACEMENT;
            }
        }
        return n - outOff;
    }

    /** Whether a sequence is cut off, which the end of the input makes a malformed one. */
    boolean pending() {
        return needed > 0;
    }

    void reset() {
        needed = 0;
    }
}
