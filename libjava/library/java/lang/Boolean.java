package java.lang;

/** A boolean as an object. */
public final class Boolean implements java.io.Serializable {
    private static final long serialVersionUID = -3665804199014368530L;

    // The reflection natives store "value" directly; it must stay the first field.
    private boolean value;

    public static final Boolean TRUE = new Boolean(true);
    public static final Boolean FALSE = new Boolean(false);
    public static final Class TYPE = Class.getPrimitiveClass("boolean");

    public Boolean(boolean value) {
        this.value = value;
    }

    public Boolean(String s) {
        this(toBoolean(s));
    }

    public boolean booleanValue() {
        return value;
    }

    public static Boolean valueOf(String s) {
        return toBoolean(s) ? TRUE : FALSE;
    }

    public String toString() {
        return value ? "true" : "false";
    }

    public int hashCode() {
        return value ? 1231 : 1237;
    }

    public boolean equals(Object obj) {
        return obj instanceof Boolean && ((Boolean) obj).value == value;
    }

    /** Whether the system property of that name is "true", ignoring case. */
    public static boolean getBoolean(String name) {
        return toBoolean(Long.readableProperty(name));
    }

    private static boolean toBoolean(String s) {
        return s != null && s.equalsIgnoreCase("true");
    }
}
