package java.util;

/** Thrown when an enumeration has no more elements. */
public class NoSuchElementException extends RuntimeException {
    private static final long serialVersionUID = 6769829250639411880L;

    public NoSuchElementException() {
    }

    public NoSuchElementException(String message) {
        super(message);
    }
}
