package java.lang;

/** Holds the Class object of the type void. */
public final class Void {
    public static final Class TYPE = Class.getPrimitiveClass("void");

    private Void() {
    }
}
