package java.lang;

/** Thrown when a static initialiser ends with an exception; holds that exception. */
public class ExceptionInInitializerError extends LinkageError {
    private static final long serialVersionUID = 1521711792217232256L;

    // The class initialiser stores the thrown object here by name.
    private Throwable exception;

    public ExceptionInInitializerError() {
    }

    public ExceptionInInitializerError(Throwable thrown) {
        exception = thrown;
    }

    public ExceptionInInitializerError(String message) {
        super(message);
    }

    public Throwable getException() {
        return exception;
    }
}
