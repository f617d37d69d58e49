package java.lang.reflect;

/** A constructor of a class. */
public final class Constructor extends AccessibleObject implements Member {
    // The natives read "peer" by slot (its first word is the method record) and "paramTypes"
    // by name.
    private long peer;
    private Class[] paramTypes;
    private Class[] exceptionTypes;

    /** Constructor objects are made only by the natives of Class. */
    private Constructor() {
    }

    public native Class getDeclaringClass();

    public String getName() {
        return getName0().replace('/', '.');
    }

    public native int getModifiers();

    public Class[] getParameterTypes() {
        return copy(parameterTypes());
    }

    private Class[] parameterTypes() {
        if (paramTypes == null) {
            Class[] types = getParameterTypes0();
            Class from = getDeclaringClass();
            for (int i = 0; i < types.length; i++)
                types[i] = Field.forDescVM(method_param_desc0(i), from);
            paramTypes = types;
        }
        return paramTypes;
    }

    public Class[] getExceptionTypes() {
        if (exceptionTypes == null) {
            Class[] types = getExceptionTypes0();
            Class from = getDeclaringClass();
            for (int i = 0; i < types.length; i++) {
                if (types[i] == null) {
                    String name = method_excep_name0(i);
                    types[i] = Field.forNameVM(name, from);
                    if (types[i] == null)
                        throw new NoClassDefFoundError(name);
                    method_excep_link0(i, types[i]);
                }
            }
            exceptionTypes = types;
        }
        return copy(exceptionTypes);
    }

    public boolean equals(Object obj) {
        return obj instanceof Constructor && ((Constructor) obj).peer == peer;
    }

    public int hashCode() {
        return getDeclaringClass().getName().hashCode();
    }

    public String toString() {
        int mod = getModifiers();
        String prefix = mod == 0 ? "" : Modifier.toString(mod) + " ";
        return prefix + getDeclaringClass().getName()
                + signature(parameterTypes(), getExceptionTypes());
    }

    /** A new instance made by this constructor with the arguments unwrapped. */
    public Object newInstance(Object[] initargs) throws InstantiationException,
            IllegalAccessException, IllegalArgumentException, InvocationTargetException {
        parameterTypes();
        Field.cvInitClass(this);
        return newInstance0(initargs);
    }

    static Class[] copy(Class[] types) {
        Class[] c = new Class[types.length];
        System.arraycopy(types, 0, c, 0, types.length);
        return c;
    }

    /** "(int,java.lang.String) throws java.io.IOException" */
    static String signature(Class[] params, Class[] exceptions) {
        StringBuffer sb = new StringBuffer("(");
        for (int i = 0; i < params.length; i++) {
            if (i > 0)
                sb.append(',');
            sb.append(Field.typeName(params[i]));
        }
        sb.append(')');
        for (int i = 0; i < exceptions.length; i++) {
            sb.append(i == 0 ? " throws " : ",");
            sb.append(exceptions[i].getName());
        }
        return sb.toString();
    }

    /** The declaring class's internal name. */
    private native String getName0();

    private native Class[] getParameterTypes0();

    private native String method_param_desc0(int index);

    private native Class[] getExceptionTypes0();

    private native String method_excep_name0(int index);

    private native void method_excep_link0(int index, Class c);

    private native Object newInstance0(Object[] initargs) throws InstantiationException,
            IllegalAccessException, IllegalArgumentException, InvocationTargetException;
}
