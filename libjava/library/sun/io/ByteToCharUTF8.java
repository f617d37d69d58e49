package sun.io;

/**
 * UTF-8, with four-byte sequences as surrogate pairs. A sequence that breaks off gives one
 * substitution and its breaking byte starts afresh; the two-byte form of U+0000 that Java's own
 * UTF-8 writes is read too.
 */
public class ByteToCharUTF8 extends ByteToCharConverter {
    private int needed;
    private int value;
    /** The least value of the sequence begun, below which it is an overlong form. */
    private int least;

    public String getCharacterEncoding() {
        return "UTF8";
    }

    public int getMaxCharsPerByte() {
        return 2;
    }

    boolean mayMakeTwo() {
        return needed == 1 && least == 0x10000;
    }

    int step(int b) {
        if (needed > 0) {
            if ((b & 0xC0) != 0x80) {
                needed = 0;
                return MALFORMED_BEFORE;
            }
            value = (value << 6) | (b & 0x3F);
            if (--needed > 0)
                return NEED_MORE;
            boolean javaNull = least == 0x80 && value == 0;
            if ((value < least && !javaNull) || (value >= 0xD800 && value <= 0xDFFF)
                    || value > 0x10FFFF)
                return MALFORMED;
            return value;
        }
        if (b < 0x80)
            return b;
        if ((b & 0xE0) == 0xC0)
            return begin(b & 0x1F, 1, 0x80);
        if ((b & 0xF0) == 0xE0)
            return begin(b & 0x0F, 2, 0x800);
        if ((b & 0xF8) == 0xF0)
            return begin(b & 0x07, 3, 0x10000);
        return MALFORMED;
    }

    private int begin(int bits, int more, int min) {
        value = bits;
        needed = more;
        least = min;
        return NEED_MORE;
    }

    boolean pending() {
        return needed > 0;
    }

    void clear() {
        needed = 0;
    }
}
