package java.lang;

/** A float as an object, and the conversions between floats, bits and text. */
public final class Float extends Number {
    private static final long serialVersionUID = -2671257302660747028L;

    // The reflection natives store "value" directly; it must stay the first field.
    private float value;

    public static final float POSITIVE_INFINITY = 1.0f / 0.0f;
    public static final float NEGATIVE_INFINITY = -1.0f / 0.0f;
    public static final float NaN = 0.0f / 0.0f;
    public static final float MAX_VALUE = 3.40282346638528860e+38f;
    public static final float MIN_VALUE = 1.40129846432481707e-45f;
    public static final Class TYPE = Class.getPrimitiveClass("float");

    public Float(float value) {
        this.value = value;
    }

    public Float(double value) {
        this.value = (float) value;
    }

    public Float(String s) throws NumberFormatException {
        this(valueOf(s).floatValue());
    }

    /** The fewest digits that read back as f: plain from 10^-3 to 10^7, else "d.dddE±n". */
    public static String toString(float f) {
        return FloatingDecimal.toJavaFormatString(f);
    }

    public static Float valueOf(String s) throws NumberFormatException {
        return new Float(FloatingDecimal.parseFloat(s));
    }

    public static float parseFloat(String s) throws NumberFormatException {
        return FloatingDecimal.parseFloat(s);
    }

    public static boolean isNaN(float v) {
        return v != v;
    }

    public static boolean isInfinite(float v) {
        return v == POSITIVE_INFINITY || v == NEGATIVE_INFINITY;
    }

    public boolean isNaN() {
        return isNaN(value);
    }

    public boolean isInfinite() {
        return isInfinite(value);
    }

    public String toString() {
        return toString(value);
    }

    public byte byteValue() {
        return (byte) value;
    }

    public short shortValue() {
        return (short) value;
    }

    public int intValue() {
        return (int) value;
    }

    public long longValue() {
        return (long) value;
    }

    public float floatValue() {
        return value;
    }

    public double doubleValue() {
        return value;
    }

    public int hashCode() {
        return floatToIntBits(value);
    }

    /** Equal bits: NaN equals NaN, and 0.0f differs from -0.0f. */
    public boolean equals(Object obj) {
        return obj instanceof Float && floatToIntBits(((Float) obj).value) == floatToIntBits(value);
    }

    public static native int floatToIntBits(float value);

    public static native float intBitsToFloat(int bits);
}
