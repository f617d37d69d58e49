package java.lang;

/** Thrown when no definition can be found for a class named by text. */
public class ClassNotFoundException extends Exception {
    public ClassNotFoundException() {
    }

    public ClassNotFoundException(String message) {
        super(message);
    }
}
