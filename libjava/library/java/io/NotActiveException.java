package java.io;

/** A serialization method called while no object is being read or written. */
public class NotActiveException extends ObjectStreamException {
    public NotActiveException() {
    }

    public NotActiveException(String reason) {
        super(reason);
    }
}
