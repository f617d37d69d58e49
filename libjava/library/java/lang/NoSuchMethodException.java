package java.lang;

/** Thrown when a class has no method of the name and parameters asked for. */
public class NoSuchMethodException extends Exception {
    public NoSuchMethodException() {
    }

    public NoSuchMethodException(String message) {
        super(message);
    }
}
