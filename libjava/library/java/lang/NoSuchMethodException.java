package java.lang;

/** Thrown when a class has no method of the name and parameters asked for. */
public class NoSuchMethodException extends Exception {
    private static final long serialVersionUID = 5034388446362600923L;

    public NoSuchMethodException() {
    }

    public NoSuchMethodException(String message) {
        super(message);
    }
}
