package java.net;

import java.io.IOException;

/** No address could be found for a host's name. */
public class UnknownHostException extends IOException {
    public UnknownHostException(String msg) {
        super(msg);
    }

    public UnknownHostException() {
    }
}
