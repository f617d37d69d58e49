package java.net;

/** Thrown when a protocol's exchange goes wrong, such as a request method that HTTP does not know. */
public class ProtocolException extends java.io.IOException {
    public ProtocolException() {
    }

    public ProtocolException(String message) {
        super(message);
    }
}
