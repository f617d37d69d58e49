package java.lang;

/** A byte as an object. */
public final class Byte extends Number {
    private static final long serialVersionUID = -7183698231559129828L;

    // The reflection natives store "value" directly; it must stay the first field.
    private byte value;

    public static final byte MIN_VALUE = -0x80;
    public static final byte MAX_VALUE = 0x7f;
    public static final Class TYPE = Class.getPrimitiveClass("byte");

    private static final int DECIMAL = 10;

    public Byte(byte value) {
        this.value = value;
    }

    public Byte(String s) throws NumberFormatException {
        this.value = parseByte(s, DECIMAL);
    }

    public static String toString(byte b) {
        return Integer.toString(b, DECIMAL);
    }

    public static byte parseByte(String s, int radix) throws NumberFormatException {
        return (byte) Long.parseSigned(s, radix, MIN_VALUE, MAX_VALUE);
    }

    public static byte parseByte(String s) throws NumberFormatException {
        return parseByte(s, DECIMAL);
    }

    public static Byte valueOf(String s, int radix) throws NumberFormatException {
        return new Byte(parseByte(s, radix));
    }

    public static Byte valueOf(String s) throws NumberFormatException {
        return new Byte(parseByte(s, DECIMAL));
    }

    public static Byte decode(String nm) throws NumberFormatException {
        return new Byte((byte) Long.decodeSigned(nm, MIN_VALUE, MAX_VALUE));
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
        return obj instanceof Byte && ((Byte) obj).value == value;
    }
}
