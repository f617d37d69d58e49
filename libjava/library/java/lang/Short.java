package java.lang;

/** A short as an object. */
public final class Short extends Number {
    private static final long serialVersionUID = 7515723908773894738L;

    // The reflection natives store "value" directly; it must stay the first field.
    private short value;

    public static final short MIN_VALUE = -0x8000;
    public static final short MAX_VALUE = 0x7fff;
    public static final Class TYPE = Class.getPrimitiveClass("short");

    private static final int DECIMAL = 10;

    public Short(short value) {
        this.value = value;
    }

    public Short(String s) throws NumberFormatException {
        this.value = parseShort(s, DECIMAL);
    }

    public static String toString(short b) {
        return Integer.toString(b, DECIMAL);
    }

    public static short parseShort(String s, int radix) throws NumberFormatException {
        return (short) Long.parseSigned(s, radix, MIN_VALUE, MAX_VALUE);
    }

    public static short parseShort(String s) throws NumberFormatException {
        return parseShort(s, DECIMAL);
    }

    public static Short valueOf(String s, int radix) throws NumberFormatException {
        return new Short(parseShort(s, radix));
    }

    public static Short valueOf(String s) throws NumberFormatException {
        return new Short(parseShort(s, DECIMAL));
    }

    public static Short decode(String nm) throws NumberFormatException {
        return new Short((short) Long.decodeSigned(nm, MIN_VALUE, MAX_VALUE));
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
        return Integer.toString(value, DECIMAL);
    }

    public int hashCode() {
        return value;
    }

    public boolean equals(Object obj) {
        return obj instanceof Short && ((Short) obj).value == value;
    }
}
