package java.net;

import java.io.FileDescriptor;
import java.io.IOException;

/** What a DatagramSocket is made of: the UDP socket underneath. */
public abstract class DatagramSocketImpl implements SocketOptions {
    // The natives read and write these two by name.
    protected int localPort;
    protected FileDescriptor fd;

    protected abstract void create() throws SocketException;

    protected abstract void bind(int lport, InetAddress laddr) throws SocketException;

    protected abstract void send(DatagramPacket p) throws IOException;

    /** The sender's port of the next datagram, whose address goes into `i`; the datagram stays
     * to be received. */
    protected abstract int peek(InetAddress i) throws IOException;

    protected abstract void receive(DatagramPacket p) throws IOException;

    protected abstract void setTTL(byte ttl) throws IOException;

    protected abstract byte getTTL() throws IOException;

    protected abstract void join(InetAddress inetaddr) throws IOException;

    protected abstract void leave(InetAddress inetaddr) throws IOException;

    protected abstract void close();

    protected int getLocalPort() {
        return localPort;
    }

    protected FileDescriptor getFileDescriptor() {
        return fd;
    }
}
