package java.lang;

/** Thrown when reflection reaches a member that the caller may not access. */
public class IllegalAccessException extends Exception {
    public IllegalAccessException() {
    }

    public IllegalAccessException(String message) {
        super(message);
    }
}
