package java.net;

import java.io.IOException;

/** A datagram socket that sends to multicast groups with a time-to-live and through an
 * interface of its choosing. This host joins no group, so joining and leaving raise
 * SocketException. */
public class MulticastSocket extends DatagramSocket {
    private final Object ttlLock = new Object();

    public MulticastSocket() throws IOException {
        this(0);
    }

    /** Bound to `port`, which other multicast sockets may bind too. */
    public MulticastSocket(int port) throws IOException {
        super(port, true);
    }

    /** The time-to-live of the datagrams that it sends to groups, 0 to 255. */
    public void setTTL(byte ttl) throws IOException {
        impl.setTTL(ttl);
    }

    public byte getTTL() throws IOException {
        return impl.getTTL();
    }

    public void joinGroup(InetAddress mcastaddr) throws IOException {
        checkGroup(mcastaddr);
        impl.join(mcastaddr);
    }

    public void leaveGroup(InetAddress mcastaddr) throws IOException {
        checkGroup(mcastaddr);
        impl.leave(mcastaddr);
    }

    private void checkGroup(InetAddress group) throws SocketException {
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkMulticast(group);
        if (!group.isMulticastAddress())
            throw new SocketException("Not a multicast address");
    }

    /** The local address through which datagrams go to groups. */
    public void setInterface(InetAddress inf) throws SocketException {
        impl.setOption(SocketOptions.IP_MULTICAST_IF, inf);
    }

    public InetAddress getInterface() throws SocketException {
        return (InetAddress) impl.getOption(SocketOptions.IP_MULTICAST_IF);
    }

    /** Sends one datagram with its own time-to-live, and then the socket's again. */
    public synchronized void send(DatagramPacket p, byte ttl) throws IOException {
        synchronized (ttlLock) {
            synchronized (p) {
                InetAddress address = p.getAddress();
                if (address == null)
                    throw new NullPointerException("null address");
                SecurityManager security = System.getSecurityManager();
                if (security != null && address.isMulticastAddress())
                    security.checkMulticast(address, ttl);
                else
                    checkSend(address, p.getPort());
                byte old = impl.getTTL();
                try {
                    impl.setTTL(ttl);
                    impl.send(p);
                } finally {
                    impl.setTTL(old);
                }
            }
        }
    }
}
