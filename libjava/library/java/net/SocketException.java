package java.net;

import java.io.IOException;

/** An error in the underlying socket, such as a closed socket or a refused option. */
public class SocketException extends IOException {
    public SocketException(String msg) {
        super(msg);
    }

    public SocketException() {
    }
}
