package java.lang.reflect;

/** Wraps an exception thrown by a method or constructor called through reflection. */
public class InvocationTargetException extends Exception {
    private static final long serialVersionUID = 4085088731926701167L;

    // The invocation natives store the thrown object here by name.
    private Throwable target;

    protected InvocationTargetException() {
    }

    public InvocationTargetException(Throwable target) {
        this.target = target;
    }

    public InvocationTargetException(Throwable target, String message) {
        super(message);
        this.target = target;
    }

    public Throwable getTargetException() {
        return target;
    }
}
