package java.lang;

public final class String {
    int peer;
    int length;
    char[] value;
    int hashCode;
    boolean hashCodeValid;
}
