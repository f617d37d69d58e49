package java.lang.reflect;

public final class Method {
    Class clazz;
    long peer;
}
