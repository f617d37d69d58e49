package java.lang.reflect;

/** Creates arrays of any type and reads and writes their elements with wrapping and widening. */
public final class Array {
    private Array() {
    }

    public static Object newInstance(Class componentType, int length)
            throws NegativeArraySizeException {
        int[] dims = {length};
        return new0(componentType, dims);
    }

    public static Object newInstance(Class componentType, int[] dimensions)
            throws IllegalArgumentException, NegativeArraySizeException {
        return new0(componentType, dimensions);
    }

    public static native int getLength(Object array) throws IllegalArgumentException;

    public static Object get(Object array, int index)
            throws IllegalArgumentException, ArrayIndexOutOfBoundsException {
        if (array instanceof Object[])
            return ((Object[]) array)[index];
        if (array instanceof boolean[])
            return new Boolean(((boolean[]) array)[index]);
        if (array instanceof char[])
            return new Character(((char[]) array)[index]);
        if (array instanceof byte[])
            return new Byte(((byte[]) array)[index]);
        if (array instanceof short[])
            return new Short(((short[]) array)[index]);
        if (array instanceof int[])
            return new Integer(((int[]) array)[index]);
        if (array instanceof long[])
            return new Long(((long[]) array)[index]);
        if (array instanceof float[])
            return new Float(((float[]) array)[index]);
        if (array instanceof double[])
            return new Double(((double[]) array)[index]);
        throw notAnArray(array);
    }

    private static RuntimeException notAnArray(Object array) {
        if (array == null)
            return new NullPointerException();
        return new IllegalArgumentException("Argument is not an array");
    }

    public static boolean getBoolean(Object array, int index) {
        if (array instanceof boolean[])
            return ((boolean[]) array)[index];
        throw mismatch(array);
    }

    private static RuntimeException mismatch(Object array) {
        if (array == null)
            return new NullPointerException();
        return new IllegalArgumentException("argument type mismatch");
    }

    public static byte getByte(Object array, int index) {
        if (array instanceof byte[])
            return ((byte[]) array)[index];
        throw mismatch(array);
    }

    public static char getChar(Object array, int index) {
        if (array instanceof char[])
            return ((char[]) array)[index];
        throw mismatch(array);
    }

    public static short getShort(Object array, int index) {
        if (array instanceof short[])
            return ((short[]) array)[index];
        return getByte(array, index);
    }

    public static int getInt(Object array, int index) {
        if (array instanceof int[])
            return ((int[]) array)[index];
        if (array instanceof char[])
            return ((char[]) array)[index];
        return getShort(array, index);
    }

    public static long getLong(Object array, int index) {
        if (array instanceof long[])
            return ((long[]) array)[index];
        return getInt(array, index);
    }

    public static float getFloat(Object array, int index) {
        if (array instanceof float[])
            return ((float[]) array)[index];
        return getLong(array, index);
    }

    public static double getDouble(Object array, int index) {
        if (array instanceof double[])
            return ((double[]) array)[index];
        return getFloat(array, index);
    }

    /** Stores value, unwrapped and widened into a primitive array. */
    public static void set(Object array, int index, Object value) {
        if (array instanceof Object[]) {
            Object[] a = (Object[]) array;
            if (value != null && !a.getClass().getComponentType().isInstance(value))
                throw new IllegalArgumentException("array element type mismatch");
            a[index] = value;
        } else if (value instanceof Boolean) {
            setBoolean(array, index, ((Boolean) value).booleanValue());
        } else if (value instanceof Character) {
            setChar(array, index, ((Character) value).charValue());
        } else if (value instanceof Byte) {
            setByte(array, index, ((Byte) value).byteValue());
        } else if (value instanceof Short) {
            setShort(array, index, ((Short) value).shortValue());
        } else if (value instanceof Integer) {
            setInt(array, index, ((Integer) value).intValue());
        } else if (value instanceof Long) {
            setLong(array, index, ((Long) value).longValue());
        } else if (value instanceof Float) {
            setFloat(array, index, ((Float) value).floatValue());
        } else if (value instanceof Double) {
            setDouble(array, index, ((Double) value).doubleValue());
        } else if (array == null || value == null) {
            throw new NullPointerException();
        } else {
            throw mismatch(array);
        }
    }

    public static void setBoolean(Object array, int index, boolean z) {
        if (array instanceof boolean[])
            ((boolean[]) array)[index] = z;
        else
            throw mismatch(array);
    }

    public static void setByte(Object array, int index, byte b) {
        if (array instanceof byte[])
            ((byte[]) array)[index] = b;
        else
            setShort(array, index, b);
    }

    public static void setChar(Object array, int index, char c) {
        if (array instanceof char[])
            ((char[]) array)[index] = c;
        else
            setIntWidened(array, index, c);
    }

    public static void setShort(Object array, int index, short s) {
        if (array instanceof short[])
            ((short[]) array)[index] = s;
        else
            setIntWidened(array, index, s);
    }

    public static void setInt(Object array, int index, int i) {
        setIntWidened(array, index, i);
    }

    private static void setIntWidened(Object array, int index, int i) {
        if (array instanceof int[])
            ((int[]) array)[index] = i;
        else
            setLong(array, index, i);
    }

    public static void setLong(Object array, int index, long l) {
        if (array instanceof long[])
            ((long[]) array)[index] = l;
        else
            setFloat(array, index, l);
    }

    public static void setFloat(Object array, int index, float f) {
        if (array instanceof float[])
            ((float[]) array)[index] = f;
        else
            setDouble(array, index, f);
    }

    public static void setDouble(Object array, int index, double d) {
        if (array instanceof double[])
            ((double[]) array)[index] = d;
        else
            throw mismatch(array);
    }

    private static native Object new0(Class componentType, int[] dimensions);
}
