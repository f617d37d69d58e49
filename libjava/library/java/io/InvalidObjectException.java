package java.io;

/** An object that fails its validation after it was read. */
public class InvalidObjectException extends ObjectStreamException {
    public InvalidObjectException() {
    }

    public InvalidObjectException(String reason) {
        super(reason);
    }
}
