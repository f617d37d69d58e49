package java.net;

import java.io.FileDescriptor;
import java.io.IOException;

/** The system's own UDP sockets, non-blocking. Multicast groups cannot be joined. */
class PlainDatagramSocketImpl extends DatagramSocketImpl {
    // The natives read "timeout" by name: milliseconds that a receive waits, 0 for ever.
    int timeout;

    protected synchronized void create() throws SocketException {
        fd = new FileDescriptor();
        datagramSocketCreate();
    }

    protected synchronized native void bind(int lport, InetAddress laddr) throws SocketException;

    protected native void send(DatagramPacket p) throws IOException;

    protected synchronized native int peek(InetAddress i) throws IOException;

    protected synchronized native void receive(DatagramPacket p) throws IOException;

    protected native void setTTL(byte ttl) throws IOException;

    protected native byte getTTL() throws IOException;

    protected native void join(InetAddress inetaddr) throws IOException;

    protected native void leave(InetAddress inetaddr) throws IOException;

    /** Closes the socket once; closing it again does nothing. */
    protected void close() {
        if (fd != null && fd.valid()) {
            try {
                datagramSocketClose();
            } catch (SocketException e) {
                // Another thread closed it in between.
            }
        }
    }

    public void setOption(int optID, Object value) throws SocketException {
        if (fd == null || !fd.valid())
            throw new SocketException("Socket closed");
        switch (optID) {
        case SO_TIMEOUT:
            if (!(value instanceof Integer))
                throw new IllegalArgumentException("bad argument for SO_TIMEOUT");
            int millis = ((Integer) value).intValue();
            if (millis < 0)
                throw new IllegalArgumentException("timeout < 0");
            timeout = millis;
            return;
        case SO_BINDADDR:
            throw new SocketException("Cannot re-bind Socket");
        case SO_REUSEADDR:
            if (!(value instanceof Integer))
                throw new IllegalArgumentException("bad argument for SO_REUSEADDR");
            break;
        case IP_MULTICAST_IF:
            if (!(value instanceof InetAddress))
                throw new IllegalArgumentException("bad argument for IP_MULTICAST_IF");
            break;
        default:
            throw new SocketException("invalid option: " + optID);
        }
        socketSetOption(optID, value);
    }

    public Object getOption(int optID) throws SocketException {
        if (fd == null || !fd.valid())
            throw new SocketException("Socket closed");
        if (optID == SO_TIMEOUT)
            return new Integer(timeout);
        if (optID != SO_BINDADDR && optID != IP_MULTICAST_IF)
            throw new SocketException("invalid option: " + optID);
        int address = socketGetOption(optID);
        return new InetAddress(null, address);
    }

    protected native void finalize();

    private native void datagramSocketCreate() throws SocketException;

    private native void datagramSocketClose() throws SocketException;

    private native int socketGetOption(int optID) throws SocketException;

    private native void socketSetOption(int optID, Object value) throws SocketException;
}
