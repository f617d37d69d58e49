package java.lang;

/** Thrown when code creates an instance of an interface or an abstract class. */
public class InstantiationError extends IncompatibleClassChangeError {
    public InstantiationError() {
    }

    public InstantiationError(String message) {
        super(message);
    }
}
