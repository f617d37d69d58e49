package java.lang;

/** An int as an object, and the conversions between ints and text. */
public final class Integer extends Number {
    private static final long serialVersionUID = 1360826667806852920L;

    // The reflection natives store "value" directly; it must stay the first field.
    private int value;

    public static final int MIN_VALUE = 0x80000000;
    public static final int MAX_VALUE = 0x7fffffff;
    public static final Class TYPE = Class.getPrimitiveClass("int");

    private static final int DECIMAL = 10;
    private static final int HEX_SHIFT = 4;
    private static final int OCTAL_SHIFT = 3;
    private static final int BINARY_SHIFT = 1;

    public Integer(int value) {
        this.value = value;
    }

    public Integer(String s) throws NumberFormatException {
        this.value = parseInt(s, DECIMAL);
    }

    public static String toString(int i, int radix) {
        return Long.toString(i, radix);
    }

    public static String toString(int i) {
        return toString(i, DECIMAL);
    }

    public static String toHexString(int i) {
        return unsignedString(i, HEX_SHIFT);
    }

    public static String toOctalString(int i) {
        return unsignedString(i, OCTAL_SHIFT);
    }

    public static String toBinaryString(int i) {
        return unsignedString(i, BINARY_SHIFT);
    }

    // Not shared with Long's: shifting an int is the faster, and programs print ints most.
    private static String unsignedString(int i, int shift) {
        char[] buf = new char[32];
        int pos = buf.length;
        int radix = 1 << shift;
        int mask = radix - 1;
        do {
            buf[--pos] = Character.forDigit(i & mask, radix);
            i >>>= shift;
        } while (i != 0);
        return new String(buf, pos, buf.length - pos);
    }

    /** An optional '-' and digits of the radix, nothing else; out of range is refused. */
    public static int parseInt(String s, int radix) throws NumberFormatException {
        long v = Long.parseSigned(s, radix, MIN_VALUE, MAX_VALUE);
        return (int) v;
    }

    public static int parseInt(String s) throws NumberFormatException {
        return parseInt(s, DECIMAL);
    }

    public static Integer valueOf(String s, int radix) throws NumberFormatException {
        return new Integer(parseInt(s, radix));
    }

    public static Integer valueOf(String s) throws NumberFormatException {
        return new Integer(parseInt(s, DECIMAL));
    }

    /** A decimal, "0x", "0X" or "#" hexadecimal, or "0" octal number with an optional '-'. */
    public static Integer decode(String nm) throws NumberFormatException {
        return new Integer((int) Long.decodeSigned(nm, MIN_VALUE, MAX_VALUE));
    }

    public byte byteValue() {
        return (byte) value;
    }

    public short shortValue() {
        return (short) value;
    }

    public int intValue() {
        return value;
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
        return value;
    }

    public boolean equals(Object obj) {
        return obj instanceof Integer && ((Integer) obj).value == value;
    }

    public static Integer getInteger(String nm) {
        return getInteger(nm, null);
    }

    public static Integer getInteger(String nm, int val) {
        Integer result = getInteger(nm, null);
        return result != null ? result : new Integer(val);
    }

    /** The system property of that name, decoded as decode does, or val. */
    public static Integer getInteger(String nm, Integer val) {
        Long v = Long.decodedProperty(nm, MIN_VALUE, MAX_VALUE);
        return v != null ? new Integer((int) v.longValue()) : val;
    }
}
