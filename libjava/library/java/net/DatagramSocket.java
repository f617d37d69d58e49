package java.net;

import java.io.IOException;

/** A UDP socket that sends and receives datagrams, when the security manager lets the caller
 * listen on its port and reach, or hear from, each peer. */
public class DatagramSocket {
    DatagramSocketImpl impl;

    /** Bound to a port that the system chooses, on every local address. */
    public DatagramSocket() throws SocketException {
        this(0, null);
    }

    public DatagramSocket(int port) throws SocketException {
        this(port, null);
    }

    public DatagramSocket(int port, InetAddress laddr) throws SocketException {
        create(port, laddr, false);
    }

    /** For MulticastSocket, which binds its port for others to share. */
    DatagramSocket(int port, boolean reuse) throws SocketException {
        create(port, null, reuse);
    }

    private void create(int port, InetAddress laddr, boolean reuse) throws SocketException {
        Socket.checkPort(port);
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkListen(port);
        impl = new PlainDatagramSocketImpl();
        impl.create();
        try {
            if (reuse)
                impl.setOption(SocketOptions.SO_REUSEADDR, new Integer(1));
            impl.bind(port, laddr != null ? laddr : InetAddress.anyLocalAddress);
        } catch (SocketException e) {
            impl.close();
            throw e;
        }
    }

    /** Sends the packet to its address and port. */
    public void send(DatagramPacket p) throws IOException {
        synchronized (p) {
            InetAddress address = p.getAddress();
            if (address == null)
                throw new NullPointerException("null address");
            checkSend(address, p.getPort());
            impl.send(p);
        }
    }

    void checkSend(InetAddress address, int port) {
        SecurityManager security = System.getSecurityManager();
        if (security == null)
            return;
        if (address.isMulticastAddress())
            security.checkMulticast(address);
        else
            security.checkConnect(address.getHostAddress(), port);
    }

    /** Waits, up to the time-out, for the next datagram that the security manager lets the
     * caller accept; the others are dropped. The packet's length becomes the count received. */
    public synchronized void receive(DatagramPacket p) throws IOException {
        synchronized (p) {
            SecurityManager security = System.getSecurityManager();
            while (security != null) {
                InetAddress sender = new InetAddress();
                int senderPort = impl.peek(sender);
                try {
                    security.checkAccept(sender.getHostAddress(), senderPort);
                    break;
                } catch (SecurityException e) {
                    impl.receive(new DatagramPacket(new byte[1], 1));
                }
            }
            impl.receive(p);
        }
    }

    /** The local address; the any-address when the security manager keeps it secret. */
    public InetAddress getLocalAddress() {
        return InetAddress.localAddressOf(impl);
    }

    public int getLocalPort() {
        return impl.getLocalPort();
    }

    /** How long receive waits, in milliseconds, before InterruptedIOException; 0 for ever. */
    public synchronized void setSoTimeout(int timeout) throws SocketException {
        impl.setOption(SocketOptions.SO_TIMEOUT, new Integer(timeout));
    }

    public synchronized int getSoTimeout() throws SocketException {
        Object value = impl.getOption(SocketOptions.SO_TIMEOUT);
        return value instanceof Integer ? ((Integer) value).intValue() : 0;
    }

    public void close() {
        impl.close();
    }
}
