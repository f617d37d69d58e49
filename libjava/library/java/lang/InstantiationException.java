package java.lang;

/** Thrown when an instance of an interface, an abstract class or a primitive type is asked for. */
public class InstantiationException extends Exception {
    public InstantiationException() {
    }

    public InstantiationException(String message) {
        super(message);
    }
}
