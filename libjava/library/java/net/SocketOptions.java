package java.net;

/** The options of a socket implementation, read and set through getOption and setOption. */
public interface SocketOptions {
    // The natives know these numbers.
    int TCP_NODELAY = 0x0001;
    int SO_BINDADDR = 0x000F;
    int SO_REUSEADDR = 0x0004;
    int IP_MULTICAST_IF = 0x0010;
    int SO_LINGER = 0x0080;
    int SO_TIMEOUT = 0x1006;

    void setOption(int optID, Object value) throws SocketException;

    Object getOption(int optID) throws SocketException;
}
