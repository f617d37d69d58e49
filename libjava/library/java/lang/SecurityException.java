package java.lang;

/** Thrown by the security manager to refuse an operation. */
public class SecurityException extends RuntimeException {
    private static final long serialVersionUID = 6878364983674394167L;

    public SecurityException() {
    }

    public SecurityException(String message) {
        super(message);
    }
}
