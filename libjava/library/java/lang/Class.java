package java.lang;

import java.io.InputStream;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Member;
import java.lang.reflect.Method;
import java.security.ProtectionDomain;

/**
 * The mirror of one class, interface, array type or primitive type.
 *
 * The virtual machine places these objects itself: six instance words in this order, then the
 * static words of the class mirrored. It reads "peer", "init", "loader" and "byThisThread" by
 * slot, and "prim_classes" as the first static. This class starts initialised, so a static
 * initialiser here would never run.
 */
public final class Class implements java.io.Serializable {
    /** The class record mirrored, or the primitive type code. */
    private int peer;
    /** How far linking and initialisation have gone (the class natives' states). */
    private int init;
    private ClassLoader loader;
    /** The thread that prepares or initialises the class while that is going on. */
    private Thread byThisThread;
    private Object[] signers;
    private ProtectionDomain protectionDomain;

    /** The primitive classes, indexed by type code; filled at start-up. */
    static Class[] prim_classes;
    private static final long serialVersionUID = 3206093459760846163L;

    // Type codes of the primitive types, the indexes of prim_classes.
    static final int T_VOID = 3;
    static final int T_BOOLEAN = 4;
    static final int T_CHAR = 5;
    static final int T_FLOAT = 6;
    static final int T_DOUBLE = 7;
    static final int T_BYTE = 8;
    static final int T_SHORT = 9;
    static final int T_INT = 10;
    static final int T_LONG = 11;
    private static final int PRIMITIVE_SLOTS = 12;

    /** Class objects are made only by the virtual machine. */
    private Class() {
    }

    public String toString() {
        if (isPrimitive())
            return getName();
        return (isInterface() ? "interface " : "class ") + getName();
    }

    public static Class forName(String className) throws ClassNotFoundException {
        return forName(className, true, getCallerClassLoader0());
    }

    /** Loads a class by its dotted name through the loader given, the library's when null. */
    public static Class forName(String name, boolean initialize, ClassLoader loader)
            throws ClassNotFoundException {
        if (name == null)
            throw new NullPointerException();
        if (loader == null)
            loader = ClassLoader.rom_cldr;
        Class c = forNameVM(name.replace('.', '/'), loader);
        if (c == null)
            throw new ClassNotFoundException(name);
        if (initialize)
            c.cvInitClass();
        return c;
    }

    public Object newInstance() throws InstantiationException, IllegalAccessException {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkMemberAccess(this, Member.PUBLIC);
        cvInitClass();
        return newInstance0();
    }

    public native boolean isInstance(Object obj);

    public native boolean isAssignableFrom(Class cls);

    public native boolean isInterface();

    public native boolean isArray();

    public native boolean isPrimitive();

    public String getName() {
        if (isPrimitive())
            return primitiveName(peer);
        return getName0(peer);
    }

    /** The loader that defined the class; null for the library's own classes. */
    public ClassLoader getClassLoader() {
        ClassLoader l = loader;
        if (l == ClassLoader.rom_cldr)
            return null;
        return l;
    }

    public native Class getSuperclass();

    public native Class[] getInterfaces();

    public native Class getComponentType();

    public native int getModifiers();

    public Object[] getSigners() {
        Object[] s = signers;
        if (s == null)
            return null;
        Object[] copy = new Object[s.length];
        System.arraycopy(s, 0, copy, 0, s.length);
        return copy;
    }

    void setSigners(Object[] s) {
        signers = s;
    }

    public native Class getDeclaringClass();

    public Class[] getClasses() {
        checkMemberAccess(Member.PUBLIC);
        return getClasses0(0);
    }

    public Class[] getDeclaredClasses() {
        checkMemberAccess(Member.DECLARED);
        return getClasses0(1);
    }

    public Field[] getFields() {
        checkMemberAccess(Member.PUBLIC);
        return getFields0(Member.PUBLIC);
    }

    public Method[] getMethods() {
        checkMemberAccess(Member.PUBLIC);
        return getMethods0(Member.PUBLIC);
    }

    public Constructor[] getConstructors() {
        checkMemberAccess(Member.PUBLIC);
        return getConstructors0(Member.PUBLIC);
    }

    public Field getField(String name) throws NoSuchFieldException {
        checkMemberAccess(Member.PUBLIC);
        return getField0(name, Member.PUBLIC);
    }

    public Method getMethod(String name, Class[] parameterTypes) throws NoSuchMethodException {
        checkMemberAccess(Member.PUBLIC);
        return findMethod(getMethods0(Member.PUBLIC), name, parameterTypes);
    }

    public Constructor getConstructor(Class[] parameterTypes) throws NoSuchMethodException {
        checkMemberAccess(Member.PUBLIC);
        return findConstructor(getConstructors0(Member.PUBLIC), parameterTypes);
    }

    public Field[] getDeclaredFields() {
        checkMemberAccess(Member.DECLARED);
        return getFields0(Member.DECLARED);
    }

    public Method[] getDeclaredMethods() {
        checkMemberAccess(Member.DECLARED);
        return getMethods0(Member.DECLARED);
    }

    public Constructor[] getDeclaredConstructors() {
        checkMemberAccess(Member.DECLARED);
        return getConstructors0(Member.DECLARED);
    }

    public Field getDeclaredField(String name) throws NoSuchFieldException {
        checkMemberAccess(Member.DECLARED);
        return getField0(name, Member.DECLARED);
    }

    public Method getDeclaredMethod(String name, Class[] parameterTypes)
            throws NoSuchMethodException {
        checkMemberAccess(Member.DECLARED);
        return findMethod(getMethods0(Member.DECLARED), name, parameterTypes);
    }

    public Constructor getDeclaredConstructor(Class[] parameterTypes)
            throws NoSuchMethodException {
        checkMemberAccess(Member.DECLARED);
        return findConstructor(getConstructors0(Member.DECLARED), parameterTypes);
    }

    public java.net.URL getResource(String name) {
        name = resolveName(name);
        ClassLoader cl = getClassLoader();
        if (cl == null)
            return ClassLoader.getSystemResource(name);
        return cl.getResource(name);
    }

    public InputStream getResourceAsStream(String name) {
        name = resolveName(name);
        ClassLoader cl = getClassLoader();
        if (cl == null)
            return ClassLoader.getSystemResourceAsStream(name);
        return cl.getResourceAsStream(name);
    }

    public ProtectionDomain getProtectionDomain() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkSecurityAccess("getProtectionDomain");
        return getProtectionDomain0();
    }

    /** A relative name is taken in this class's package; a leading '/' is dropped. */
    private String resolveName(String name) {
        if (name == null)
            return name;
        if (name.startsWith("/"))
            return name.substring(1);
        Class c = this;
        while (c.isArray())
            c = c.getComponentType();
        String own = c.getName();
        int dot = own.lastIndexOf('.');
        if (dot < 0)
            return name;
        return own.substring(0, dot).replace('.', '/') + "/" + name;
    }

    private void checkMemberAccess(int which) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkMemberAccess(this, which);
    }

    private static Method findMethod(Method[] methods, String name, Class[] types)
            throws NoSuchMethodException {
        if (name == null)
            throw new NullPointerException();
        for (int i = 0; i < methods.length; i++) {
            Method m = methods[i];
            if (m.getName().equals(name) && sameTypes(m.getParameterTypes(), types))
                return m;
        }
        throw new NoSuchMethodException(name);
    }

    private Constructor findConstructor(Constructor[] constructors, Class[] types)
            throws NoSuchMethodException {
        for (int i = 0; i < constructors.length; i++) {
            if (sameTypes(constructors[i].getParameterTypes(), types))
                return constructors[i];
        }
        throw new NoSuchMethodException(getName() + ".<init>");
    }

    /** A null list of wanted types stands for no parameters. */
    private static boolean sameTypes(Class[] have, Class[] want) {
        int wanted = want == null ? 0 : want.length;
        if (have.length != wanted)
            return false;
        for (int i = 0; i < wanted; i++) {
            if (have[i] != want[i])
                return false;
        }
        return true;
    }

    /** The Class object of a primitive type, by its Java name, or null. */
    static Class getPrimitiveClass(String name) {
        Class[] prims = prim_classes;
        if (prims == null) {
            prims = new Class[PRIMITIVE_SLOTS];
            setUpPrimitiveClasses0(prims);
            prim_classes = prims;
        }
        for (int code = T_VOID; code <= T_LONG; code++) {
            if (primitiveName(code).equals(name))
                return prims[code];
        }
        return null;
    }

    private static String primitiveName(int code) {
        switch (code) {
        case T_VOID:
            return "void";
        case T_BOOLEAN:
            return "boolean";
        case T_CHAR:
            return "char";
        case T_FLOAT:
            return "float";
        case T_DOUBLE:
            return "double";
        case T_BYTE:
            return "byte";
        case T_SHORT:
            return "short";
        case T_INT:
            return "int";
        case T_LONG:
            return "long";
        default:
            return null;
        }
    }

    private static native void setUpPrimitiveClasses0(Class[] prims);

    static native ClassLoader getCallerClassLoader0();

    private native Object newInstance0() throws InstantiationException, IllegalAccessException;

    private static native String getName0(int record);

    native ProtectionDomain getProtectionDomain0();

    native void setProtectionDomain0(ProtectionDomain pd);

    private native Class[] getClasses0(int all);

    private native Field getField0(String name, int which) throws NoSuchFieldException;

    private native Field[] getFields0(int which);

    private native Method[] getMethods0(int which);

    private native Constructor[] getConstructors0(int which);

    // Class preparation, initialisation and constant-pool linking, called by the virtual machine
    // by name and descriptor.

    /** Verifies the class and binds its natives, after its superclass and interfaces. */
    native void cvPrepClass();

    /** Runs the static initialiser once, after the superclass's. */
    native void cvInitClass();

    /** Finds or loads the class of an internal name ('/' form or an array descriptor) for a loader. */
    static native Class forNameVM(String name, ClassLoader loader);

    private native void cpoolLinkClass(int nameSymbol, int index);

    private native void cpoolLinkField(int index);

    private native void cpoolLinkMethod(int index);

    /** Checks that the classes a descriptor names are the same for this class's loader and other's. */
    private native void checkLoad(Class other, int descriptorSymbol);
}
