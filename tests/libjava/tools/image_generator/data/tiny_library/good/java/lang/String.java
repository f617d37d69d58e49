package java.lang;

public final class String {
    int peer;
    char[] value;
    int length;
    int hashCode;
    boolean hashCodeValid;
}
