package java.io;

/** An object that fails its validation after it was read. */
public class InvalidObjectException extends ObjectStreamException {
    private static final long serialVersionUID = 3233174318281839583L;

    public InvalidObjectException() {
    }

    public InvalidObjectException(String reason) {
        super(reason);
    }
}
