package java.lang;

/** Thrown when null is used where an object is required. */
public class NullPointerException extends RuntimeException {
    private static final long serialVersionUID = 5162710183389028792L;

    public NullPointerException() {
    }

    public NullPointerException(String message) {
        super(message);
    }
}
