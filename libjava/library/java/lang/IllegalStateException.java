package java.lang;

/** Thrown when a method is called at a time that does not allow it. */
public class IllegalStateException extends RuntimeException {
    private static final long serialVersionUID = -1848914673093119416L;

    public IllegalStateException() {
    }

    public IllegalStateException(String message) {
        super(message);
    }
}
