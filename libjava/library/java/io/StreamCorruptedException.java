package java.io;

/** An object stream that breaks the stream format. */
public class StreamCorruptedException extends ObjectStreamException {
    public StreamCorruptedException() {
    }

    public StreamCorruptedException(String reason) {
        super(reason);
    }
}
