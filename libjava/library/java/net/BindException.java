package java.net;

/** The local address or port cannot be bound: it is in use, or is not this host's. */
public class BindException extends SocketException {
    public BindException(String msg) {
        super(msg);
    }

    public BindException() {
    }
}
