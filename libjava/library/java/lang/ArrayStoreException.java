package java.lang;

/** Thrown when an object of the wrong type is stored into an array of objects. */
public class ArrayStoreException extends RuntimeException {
    public ArrayStoreException() {
    }

    public ArrayStoreException(String message) {
        super(message);
    }
}
