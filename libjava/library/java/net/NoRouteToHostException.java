package java.net;

/** The remote host cannot be reached: no route leads to it, or the attempt timed out. */
public class NoRouteToHostException extends SocketException {
    public NoRouteToHostException(String msg) {
        super(msg);
    }

    public NoRouteToHostException() {
    }
}
