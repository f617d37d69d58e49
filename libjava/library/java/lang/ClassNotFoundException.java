package java.lang;

/** Thrown when no definition can be found for a class named by text. */
public class ClassNotFoundException extends Exception {
    private static final long serialVersionUID = 9176873029745254542L;

    public ClassNotFoundException() {
    }

    public ClassNotFoundException(String message) {
        super(message);
    }
}
