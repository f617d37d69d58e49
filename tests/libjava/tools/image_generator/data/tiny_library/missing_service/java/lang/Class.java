package java.lang;

public final class Class {
    static Class[] prim_classes;
    int peer;
    int init;
    ClassLoader loader;
    Object byThisThread;
    int name;
    int interfaces;

    native void cvPrepClass();

    native void cvInitClass();

    static native Class forNameVM(String name, ClassLoader loader);

    public static Class forName(String name, boolean initialize, ClassLoader loader) {
        return forNameVM(name, loader);
    }

    native void cpoolLinkClass(int name, int index);

    native void cpoolLinkField(int index);

    native void checkLoad(Class other, int descriptor);
}
