package java.net;

import java.io.FileDescriptor;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/** The system's own TCP sockets (and UDP ones for the old datagram Socket), non-blocking. */
class PlainSocketImpl extends SocketImpl {
    // The natives read "timeout" by name: milliseconds that a read or accept waits, 0 for ever.
    int timeout;

    private SocketInputStream input;
    private SocketOutputStream output;

    private static final int DEFAULT_BACKLOG = 50;
    private static final int HIGHEST_LINGER = 65535;

    static {
        initProto();
    }

    protected synchronized void create(boolean stream) throws IOException {
        fd = new FileDescriptor();
        socketCreate(stream);
    }

    protected void connect(String host, int port) throws IOException {
        connect(InetAddress.getByName(host), port);
    }

    protected void connect(InetAddress address, int port) throws IOException {
        try {
            socketConnect(address, port);
        } catch (IOException e) {
            close();
            throw e;
        }
    }

    protected synchronized void bind(InetAddress host, int port) throws IOException {
        socketBind(host, port);
    }

    protected synchronized void listen(int backlog) throws IOException {
        socketListen(backlog < 1 ? DEFAULT_BACKLOG : backlog);
    }

    protected synchronized void accept(SocketImpl s) throws IOException {
        socketAccept(s);
    }

    protected synchronized InputStream getInputStream() throws IOException {
        if (!isOpen())
            throw new SocketException("Socket closed");
        if (input == null)
            input = new SocketInputStream(this);
        return input;
    }

    protected synchronized OutputStream getOutputStream() throws IOException {
        if (!isOpen())
            throw new SocketException("Socket closed");
        if (output == null)
            output = new SocketOutputStream(this);
        return output;
    }

    protected synchronized int available() throws IOException {
        return socketAvailable();
    }

    /** Closes the socket once; closing it again, or after one of its streams closed it, does
     * nothing. */
    protected void close() throws IOException {
        if (isOpen())
            socketClose();
    }

    private boolean isOpen() {
        return fd != null && fd.valid();
    }

    public void setOption(int opt, Object value) throws SocketException {
        if (!isOpen())
            throw new SocketException("Socket closed");
        boolean on = true;
        switch (opt) {
        case SO_LINGER:
            if (value instanceof Boolean) {
                on = ((Boolean) value).booleanValue();
                if (on)
                    throw new SocketException("Bad value for SO_LINGER");
            } else if (value instanceof Integer) {
                int seconds = ((Integer) value).intValue();
                if (seconds < 0)
                    throw new IllegalArgumentException("Bad value for SO_LINGER");
                if (seconds > HIGHEST_LINGER)
                    value = new Integer(HIGHEST_LINGER);
            } else {
                throw new SocketException("Bad value for SO_LINGER");
            }
            break;
        case SO_TIMEOUT:
            if (!(value instanceof Integer))
                throw new SocketException("Bad value for SO_TIMEOUT");
            int millis = ((Integer) value).intValue();
            if (millis < 0)
                throw new IllegalArgumentException("timeout < 0");
            timeout = millis;
            return;
        case TCP_NODELAY:
            if (!(value instanceof Boolean))
                throw new SocketException("Bad value for TCP_NODELAY");
            on = ((Boolean) value).booleanValue();
            break;
        default:
            throw new SocketException("Option not supported");
        }
        socketSetOption(opt, on, value);
    }

    public Object getOption(int opt) throws SocketException {
        if (!isOpen())
            throw new SocketException("Socket closed");
        if (opt == SO_TIMEOUT)
            return new Integer(timeout);
        int answer = socketGetOption(opt);
        switch (opt) {
        case TCP_NODELAY:
            return new Boolean(answer != -1);
        case SO_LINGER:
            return answer == -1 ? (Object) Boolean.FALSE : new Integer(answer);
        case SO_BINDADDR:
            return answer == -1 ? InetAddress.anyLocalAddress : new InetAddress(null, answer);
        default:
            return null;
        }
    }

    protected native void finalize() throws IOException;

    // The natives: each finds its socket through fd.
    private static native void initProto();

    private native void socketCreate(boolean stream) throws IOException;

    private native void socketConnect(InetAddress address, int port) throws IOException;

    private native void socketBind(InetAddress address, int port) throws IOException;

    private native void socketListen(int backlog) throws IOException;

    private native void socketAccept(SocketImpl s) throws IOException;

    private native int socketAvailable() throws IOException;

    private native void socketClose() throws IOException;

    private native int socketGetOption(int opt) throws SocketException;

    private native void socketSetOption(int opt, boolean on, Object value) throws SocketException;
}
