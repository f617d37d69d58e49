package java.lang;

/** Thrown by the security manager to refuse an operation. */
public class SecurityException extends RuntimeException {
    public SecurityException() {
    }

    public SecurityException(String message) {
        super(message);
    }
}
