package java.lang;

/** Thrown when an instance of an interface, an abstract class or a primitive type is asked for. */
public class InstantiationException extends Exception {
    private static final long serialVersionUID = -8441929162975509110L;

    public InstantiationException() {
    }

    public InstantiationException(String message) {
        super(message);
    }
}
