package java.lang;

/** Thrown when a method is called at a time that does not allow it. */
public class IllegalStateException extends RuntimeException {
    public IllegalStateException() {
    }

    public IllegalStateException(String message) {
        super(message);
    }
}
