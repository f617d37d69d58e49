package java.lang.reflect;

/**
 * A method of a class or interface. Parameter, return and exception classes are resolved here
 * from the descriptors that the natives answer, once, through the declaring class's loader.
 */
public final class Method extends AccessibleObject implements Member {
    // The natives read "peer" by slot (its first word is the method record) and "paramTypes"
    // by name.
    private long peer;
    private Class[] paramTypes;
    private Class returnType;
    private Class[] exceptionTypes;

    /** Method objects are made only by the natives of Class. */
    private Method() {
    }

    public native Class getDeclaringClass();

    public native String getName();

    public native int getModifiers();

    public Class getReturnType() {
        if (returnType == null)
            returnType = Field.forDescVM(method_desc0(), getDeclaringClass());
        return returnType;
    }

    public Class[] getParameterTypes() {
        return Constructor.copy(parameterTypes());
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
        return Constructor.copy(exceptionTypes);
    }

    public boolean equals(Object obj) {
        return obj instanceof Method && ((Method) obj).peer == peer;
    }

    public int hashCode() {
        return getDeclaringClass().getName().hashCode() ^ getName().hashCode();
    }

    public String toString() {
        int mod = getModifiers();
        String prefix = mod == 0 ? "" : Modifier.toString(mod) + " ";
        return prefix + Field.typeName(getReturnType()) + " " + getDeclaringClass().getName()
                + "." + getName() + Constructor.signature(parameterTypes(), getExceptionTypes());
    }

    /**
     * Calls the method on obj (ignored for a static method) with the arguments unwrapped;
     * a primitive result comes back wrapped, and what the method throws comes back wrapped in
     * an InvocationTargetException.
     */
    public Object invoke(Object obj, Object[] args)
            throws IllegalAccessException, IllegalArgumentException, InvocationTargetException {
        parameterTypes();
        Class result = getReturnType();
        if (Modifier.isStatic(getModifiers()))
            Field.cvInitClass(this);
        return invoke0(obj, args, result);
    }

    private native String method_desc0();

    private native Class[] getParameterTypes0();

    private native String method_param_desc0(int index);

    private native Class[] getExceptionTypes0();

    private native String method_excep_name0(int index);

    private native void method_excep_link0(int index, Class c);

    private native Object invoke0(Object obj, Object[] args, Class returnType)
            throws IllegalAccessException, IllegalArgumentException, InvocationTargetException;
}
