package java.lang;

/** Thrown when a class has no field of the name asked for. */
public class NoSuchFieldException extends Exception {
    private static final long serialVersionUID = -6143714805279938260L;

    public NoSuchFieldException() {
    }

    public NoSuchFieldException(String message) {
        super(message);
    }
}
