package java.lang.reflect;

public final class Field {
    Class clazz;
    long peer;

    static Class forDescVM(String descriptor, Class from) {
        return from;
    }
}
