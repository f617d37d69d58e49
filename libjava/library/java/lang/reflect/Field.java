package java.lang.reflect;

/**
 * A field of a class. The natives read and write the field, converting with the widening rules
 * of the language; they check access against the class that called the public method, so each
 * public method here calls its native directly.
 */
public final class Field extends AccessibleObject implements Member {
    // The natives read "peer" by slot: its first word is the field record.
    private long peer;
    private Class type;

    // Type codes that the typed natives take.
    static final int T_BOOLEAN = 4;
    static final int T_CHAR = 5;
    static final int T_FLOAT = 6;
    static final int T_DOUBLE = 7;
    static final int T_BYTE = 8;
    static final int T_SHORT = 9;
    static final int T_INT = 10;
    static final int T_LONG = 11;
    /** A value of no primitive type, which no field accepts. */
    static final int T_NONE = 0;

    /** Field objects are made only by the natives of Class. */
    private Field() {
    }

    public native Class getDeclaringClass();

    public native String getName();

    public native int getModifiers();

    public Class getType() {
        if (type == null)
            type = forDescVM(field_desc0(), getDeclaringClass());
        return type;
    }

    public boolean equals(Object obj) {
        return obj instanceof Field && ((Field) obj).peer == peer;
    }

    public int hashCode() {
        return getDeclaringClass().getName().hashCode() ^ getName().hashCode();
    }

    public String toString() {
        int mod = getModifiers();
        String prefix = mod == 0 ? "" : Modifier.toString(mod) + " ";
        return prefix + typeName(getType()) + " " + getDeclaringClass().getName() + "."
                + getName();
    }

    /** A type as source code writes it: arrays with brackets. */
    static String typeName(Class c) {
        String brackets = "";
        while (c.isArray()) {
            brackets += "[]";
            c = c.getComponentType();
        }
        return c.getName() + brackets;
    }

    public Object get(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        if (!isPrimitive())
            return get0(obj);
        switch (field_desc0().charAt(0)) {
        case 'Z':
            return new Boolean(getInt0(obj, T_BOOLEAN) != 0);
        case 'C':
            return new Character((char) getInt0(obj, T_CHAR));
        case 'B':
            return new Byte((byte) getInt0(obj, T_BYTE));
        case 'S':
            return new Short((short) getInt0(obj, T_SHORT));
        case 'I':
            return new Integer(getInt0(obj, T_INT));
        case 'J':
            return new Long(getLong0(obj, T_LONG));
        case 'F':
            return new Float(getFloat0(obj, T_FLOAT));
        default:
            return new Double(getDouble0(obj, T_DOUBLE));
        }
    }

    public boolean getBoolean(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return getInt0(obj, T_BOOLEAN) != 0;
    }

    public byte getByte(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return (byte) getInt0(obj, T_BYTE);
    }

    public char getChar(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return (char) getInt0(obj, T_CHAR);
    }

    public short getShort(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return (short) getInt0(obj, T_SHORT);
    }

    public int getInt(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return getInt0(obj, T_INT);
    }

    public long getLong(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return getLong0(obj, T_LONG);
    }

    public float getFloat(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return getFloat0(obj, T_FLOAT);
    }

    public double getDouble(Object obj) throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        return getDouble0(obj, T_DOUBLE);
    }

    /** Stores value, unwrapped and widened for a primitive field. */
    public void set(Object obj, Object value)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        if (!isPrimitive()) {
            set0(obj, getType(), value);
        } else if (value instanceof Boolean) {
            setInt0(obj, T_BOOLEAN, ((Boolean) value).booleanValue() ? 1 : 0);
        } else if (value instanceof Character) {
            setInt0(obj, T_CHAR, ((Character) value).charValue());
        } else if (value instanceof Byte) {
            setInt0(obj, T_BYTE, ((Byte) value).byteValue());
        } else if (value instanceof Short) {
            setInt0(obj, T_SHORT, ((Short) value).shortValue());
        } else if (value instanceof Integer) {
            setInt0(obj, T_INT, ((Integer) value).intValue());
        } else if (value instanceof Long) {
            setLong0(obj, T_LONG, ((Long) value).longValue());
        } else if (value instanceof Float) {
            setFloat0(obj, T_FLOAT, ((Float) value).floatValue());
        } else if (value instanceof Double) {
            setDouble0(obj, T_DOUBLE, ((Double) value).doubleValue());
        } else if (value == null) {
            throw new NullPointerException();
        } else {
            // No box: the native checks the object and the access first, then refuses the
            // value with IllegalArgumentException.
            setInt0(obj, T_NONE, 0);
        }
    }

    public void setBoolean(Object obj, boolean z)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setInt0(obj, T_BOOLEAN, z ? 1 : 0);
    }

    public void setByte(Object obj, byte b)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setInt0(obj, T_BYTE, b);
    }

    public void setChar(Object obj, char c)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setInt0(obj, T_CHAR, c);
    }

    public void setShort(Object obj, short s)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setInt0(obj, T_SHORT, s);
    }

    public void setInt(Object obj, int i)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setInt0(obj, T_INT, i);
    }

    public void setLong(Object obj, long l)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setLong0(obj, T_LONG, l);
    }

    public void setFloat(Object obj, float f)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setFloat0(obj, T_FLOAT, f);
    }

    public void setDouble(Object obj, double d)
            throws IllegalArgumentException, IllegalAccessException {
        cvInitClass(this);
        setDouble0(obj, T_DOUBLE, d);
    }

    /**
     * The class a field or method descriptor names, as seen from the loader of from: a primitive
     * class, an array class or a class by its internal name.
     */
    static Class forDescVM(String desc, Class from) {
        Class c;
        switch (desc.charAt(0)) {
        case 'Z':
            return Boolean.TYPE;
        case 'C':
            return Character.TYPE;
        case 'B':
            return Byte.TYPE;
        case 'S':
            return Short.TYPE;
        case 'I':
            return Integer.TYPE;
        case 'J':
            return Long.TYPE;
        case 'F':
            return Float.TYPE;
        case 'D':
            return Double.TYPE;
        case 'V':
            return Void.TYPE;
        case 'L':
            if (desc.length() < 3 || desc.charAt(desc.length() - 1) != ';')
                throw new NoClassDefFoundError(desc);
            c = forNameVM(desc.substring(1, desc.length() - 1), from);
            break;
        case '[':
            c = forNameVM(desc, from);
            break;
        default:
            throw new NoClassDefFoundError(desc);
        }
        if (c == null)
            throw new NoClassDefFoundError(desc);
        return c;
    }

    private native String field_desc0();

    private native boolean isPrimitive();

    private native Object get0(Object obj) throws IllegalAccessException;

    private native int getInt0(Object obj, int type) throws IllegalAccessException;

    private native float getFloat0(Object obj, int type) throws IllegalAccessException;

    private native long getLong0(Object obj, int type) throws IllegalAccessException;

    private native double getDouble0(Object obj, int type) throws IllegalAccessException;

    /** Stores a reference; type is the field's Class, against which the value is checked. */
    private native void set0(Object obj, Object type, Object value) throws IllegalAccessException;

    private native void setInt0(Object obj, int type, int value) throws IllegalAccessException;

    private native void setFloat0(Object obj, int type, float value) throws IllegalAccessException;

    private native void setLong0(Object obj, int type, long value) throws IllegalAccessException;

    private native void setDouble0(Object obj, int type, double value)
            throws IllegalAccessException;

    /** Initialises the declaring class of a static member or constructor, when it is not yet. */
    static native void cvInitClass(Member m);

    /** Class.forNameVM with the loader of from. */
    static native Class forNameVM(String name, Class from);
}
