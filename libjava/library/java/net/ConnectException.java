package java.net;

/** The remote host refused the connection: nobody listens at that port. */
public class ConnectException extends SocketException {
    public ConnectException(String msg) {
        super(msg);
    }

    public ConnectException() {
    }
}
