package sun.io;

/** UTF-8: a surrogate pair as one four-byte sequence; a lone surrogate is unmappable. */
public class CharToByteUTF8 extends CharToByteConverter {
    private char high;

    public String getCharacterEncoding() {
        return "UTF8";
    }

    public int getMaxBytesPerChar() {
        return 4;
    }

    int encode(char c, byte[] out, int pos) {
        if (high != 0) {
            char first = high;
            high = 0;
            if (c >= 0xDC00 && c <= 0xDFFF) {
                int v = 0x10000 + ((first - 0xD800) << 10) + (c - 0xDC00);
                out[pos] = (byte) (0xF0 | (v >> 18));
                out[pos + 1] = (byte) (0x80 | ((v >> 12) & 0x3F));
                out[pos + 2] = (byte) (0x80 | ((v >> 6) & 0x3F));
                out[pos + 3] = (byte) (0x80 | (v & 0x3F));
                return 4;
            }
            // The lone high surrogate becomes '?', and c is written after it.
            out[pos] = (byte) '?';
            return 1 + encode(c, out, pos + 1);
        }
        if (c < 0x80) {
            out[pos] = (byte) c;
            return 1;
        }
        if (c < 0x800) {
            out[pos] = (byte) (0xC0 | (c >> 6));
            out[pos + 1] = (byte) (0x80 | (c & 0x3F));
            return 2;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            high = c;
            return 0;
        }
        if (c >= 0xDC00 && c <= 0xDFFF)
            return UNMAPPABLE;
        out[pos] = (byte) (0xE0 | (c >> 12));
        out[pos + 1] = (byte) (0x80 | ((c >> 6) & 0x3F));
        out[pos + 2] = (byte) (0x80 | (c & 0x3F));
        return 3;
    }

    void clear() {
        high = 0;
    }
}
