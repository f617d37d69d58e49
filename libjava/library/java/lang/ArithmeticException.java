package java.lang;

/** Thrown for an impossible integer operation, such as a division by zero. */
public class ArithmeticException extends RuntimeException {
    private static final long serialVersionUID = 2256477558314496007L;

    public ArithmeticException() {
    }

    public ArithmeticException(String message) {
        super(message);
    }
}
