package java.io;

/** An object whose class is neither Serializable nor Externalizable; the message names it. */
public class NotSerializableException extends ObjectStreamException {
    public NotSerializableException() {
    }

    public NotSerializableException(String reason) {
        super(reason);
    }
}
