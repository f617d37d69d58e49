package java.lang;

public final class String extends Object {
}
