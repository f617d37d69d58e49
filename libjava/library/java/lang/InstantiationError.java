package java.lang;

/** Thrown when code creates an instance of an interface or an abstract class. */
public class InstantiationError extends IncompatibleClassChangeError {
    private static final long serialVersionUID = -4885810657349421204L;

    public InstantiationError() {
    }

    public InstantiationError(String message) {
        super(message);
    }
}
