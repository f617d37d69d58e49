package java.lang;

/** A long as an object, and the conversions between longs and text. */
public final class Long extends Number {
    private static final long serialVersionUID = 4290774380558885855L;

    // The reflection natives store "value" directly; it must stay the first field.
    private long value;

    public static final long MIN_VALUE = 0x8000000000000000L;
    public static final long MAX_VALUE = 0x7fffffffffffffffL;
    public static final Class TYPE = Class.getPrimitiveClass("long");

    private static final int DECIMAL = 10;
    private static final int HEX = 16;
    private static final int OCTAL = 8;
    private static final int HEX_SHIFT = 4;
    private static final int OCTAL_SHIFT = 3;
    private static final int BINARY_SHIFT = 1;

    public Long(long value) {
        this.value = value;
    }

    public Long(String s) throws NumberFormatException {
        this.value = parseLong(s, DECIMAL);
    }

    /**
     * Digits built from the negative side, where every long has a magnitude. Integer, Short and
     * Byte print through here too.
     */
    public static String toString(long i, int radix) {
        if (radix < Character.MIN_RADIX || radix > Character.MAX_RADIX)
            radix = DECIMAL;
        char[] buf = new char[65];
        int pos = buf.length;
        boolean negative = i < 0;
        if (!negative)
            i = -i;
        if (radix == DECIMAL) {
            // Decimal digits without a call for each.
            do {
                buf[--pos] = (char) ('0' - (int) (i % DECIMAL));
                i /= DECIMAL;
            } while (i != 0);
        } else {
            do {
                buf[--pos] = Character.forDigit((int) -(i % radix), radix);
                i /= radix;
            } while (i != 0);
        }
        if (negative)
            buf[--pos] = '-';
        return new String(buf, pos, buf.length - pos);
    }

    public static String toString(long i) {
        return toString(i, DECIMAL);
    }

    public static String toHexString(long i) {
        return unsignedString(i, HEX_SHIFT);
    }

    public static String toOctalString(long i) {
        return unsignedString(i, OCTAL_SHIFT);
    }

    public static String toBinaryString(long i) {
        return unsignedString(i, BINARY_SHIFT);
    }

    private static String unsignedString(long i, int shift) {
        char[] buf = new char[64];
        int pos = buf.length;
        int radix = 1 << shift;
        long mask = radix - 1;
        do {
            buf[--pos] = Character.forDigit((int) (i & mask), radix);
            i >>>= shift;
        } while (i != 0);
        return new String(buf, pos, buf.length - pos);
    }

    public static long parseLong(String s, int radix) throws NumberFormatException {
        return parseSigned(s, radix, MIN_VALUE, MAX_VALUE);
    }

    public static long parseLong(String s) throws NumberFormatException {
        return parseLong(s, DECIMAL);
    }

    /**
     * The parser of all the integer wrappers: an optional '-' and at least one digit of the
     * radix, within min..max. The value is gathered on the negative side, where min fits.
     */
    static long parseSigned(String s, int radix, long min, long max)
            throws NumberFormatException {
        if (s == null)
            throw new NumberFormatException("null");
        if (radix < Character.MIN_RADIX || radix > Character.MAX_RADIX)
            throw new NumberFormatException("radix " + radix + " out of range");
        int n = s.length();
        int i = 0;
        boolean negative = false;
        if (n > 0 && s.charAt(0) == '-') {
            negative = true;
            i = 1;
        }
        if (i >= n)
            throw new NumberFormatException(s);
        long limit = negative ? min : -max;
        long lowestBeforeShift = limit / radix;
        long result = 0;
        for (; i < n; i++) {
            int d = Character.digit(s.charAt(i), radix);
            if (d < 0 || result < lowestBeforeShift)
                throw new NumberFormatException(s);
            result *= radix;
            if (result < limit + d)
                throw new NumberFormatException(s);
            result -= d;
        }
        return negative ? result : -result;
    }

    /** What Integer.decode and Long.decode accept, within min..max. */
    static long decodeSigned(String nm, long min, long max) throws NumberFormatException {
        if (nm == null)
            throw new NumberFormatException("null");
        int i = 0;
        boolean negative = false;
        if (nm.startsWith("-")) {
            negative = true;
            i = 1;
        }
        int radix = DECIMAL;
        if (nm.startsWith("0x", i) || nm.startsWith("0X", i)) {
            radix = HEX;
            i += 2;
        } else if (nm.startsWith("#", i)) {
            radix = HEX;
            i += 1;
        } else if (nm.startsWith("0", i) && nm.length() > i + 1) {
            radix = OCTAL;
            i += 1;
        }
        String digits = nm.substring(i);
        if (digits.startsWith("-"))
            throw new NumberFormatException(nm);
        return parseSigned(negative ? "-" + digits : digits, radix, min, max);
    }

    public static Long valueOf(String s, int radix) throws NumberFormatException {
        return new Long(parseLong(s, radix));
    }

    public static Long valueOf(String s) throws NumberFormatException {
        return new Long(parseLong(s, DECIMAL));
    }

    public static Long decode(String nm) throws NumberFormatException {
        return new Long(decodeSigned(nm, MIN_VALUE, MAX_VALUE));
    }

    /** Bits in a long. */
    static final int SIZE_BITS = 64;

    /** How many zero bits stand above the highest one bit of v (64 for 0). */
    static int numberOfLeadingZeros0(long v) {
        if (v == 0)
            return SIZE_BITS;
        int n = 0;
        for (int step = SIZE_BITS / 2; step > 0; step >>= 1) {
            if ((v >>> (SIZE_BITS - step)) == 0) {
                n += step;
                v <<= step;
            }
        }
        return n;
    }

    public int intValue() {
        return (int) value;
    }

    public long longValue() {
        return value;
    }

    public float floatValue() {
        return value;
    }

    public double doubleValue() {
        return value;
    }

    public String toString() {
        return toString(value, DECIMAL);
    }

    public int hashCode() {
        return (int) (value ^ (value >>> 32));
    }

    public boolean equals(Object obj) {
        return obj instanceof Long && ((Long) obj).value == value;
    }

    public static Long getLong(String nm) {
        return getLong(nm, null);
    }

    public static Long getLong(String nm, long val) {
        Long result = getLong(nm, null);
        return result != null ? result : new Long(val);
    }

    public static Long getLong(String nm, Long val) {
        Long v = decodedProperty(nm, MIN_VALUE, MAX_VALUE);
        return v != null ? v : val;
    }

    /**
     * The system property of that name, decoded as decode does within min..max, for getInteger
     * and getLong; null where there is none, it is refused, or it is no number in range.
     */
    static Long decodedProperty(String nm, long min, long max) {
        String v = readableProperty(nm);
        if (v == null)
            return null;
        try {
            return new Long(decodeSigned(v, min, max));
        } catch (NumberFormatException e) {
            return null;
        }
    }

    /**
     * The system property of that name, for getBoolean, getInteger and getLong; null where there is none or
     * the security manager refuses it. No property has an empty name, or none.
     */
    static String readableProperty(String nm) {
        if (nm == null || nm.length() == 0)
            return null;
        try {
            return System.getProperty(nm);
        } catch (SecurityException e) {
            return null;
        }
    }
}
