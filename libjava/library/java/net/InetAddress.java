package java.net;

import java.io.Serializable;

/** An IPv4 address, and the name of its host when one is known. */
public final class InetAddress implements Serializable {
    private static final long serialVersionUID = 3286316764910316507L;

    // The natives read and write "address" and "family" by name: the address as an int, its
    // first byte most significant.
    String hostName;
    int address;
    int family;

    static InetAddressImpl impl = new InetAddressImpl();
    static InetAddress anyLocalAddress;
    static InetAddress loopbackHost;

    private static final int ADDRESS_BYTES = 4;
    private static final int BYTE_MASK = 0xFF;
    private static final int MULTICAST_MASK = 0xF0000000;
    private static final int MULTICAST_PREFIX = 0xE0000000;
    private static final int LOOPBACK = 0x7F000001;
    private static final int BITS_PER_BYTE = 8;

    static {
        anyLocalAddress = new InetAddress();
        impl.makeAnyLocalAddress(anyLocalAddress);
        anyLocalAddress.hostName = "0.0.0.0";
        loopbackHost = new InetAddress("localhost", LOOPBACK);
    }

    /**
     * The local address that a socket's options name, as its caller may learn it: the
     * any-address where the socket cannot say or the security manager keeps it secret.
     */
    static InetAddress localAddressOf(SocketOptions socket) {
        InetAddress local;
        try {
            local = (InetAddress) socket.getOption(SocketOptions.SO_BINDADDR);
        } catch (Exception e) {
            return anyLocalAddress;
        }
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            try {
                security.checkConnect(local.getHostAddress(), -1);
            } catch (SecurityException e) {
                return anyLocalAddress;
            }
        }
        return local;
    }

    /** An address that the natives fill in. */
    InetAddress() {
        family = impl.getInetFamily();
    }

    InetAddress(String hostName, int address) {
        this.hostName = hostName;
        this.address = address;
        this.family = impl.getInetFamily();
    }

    InetAddress(String hostName, byte[] bytes) {
        this(hostName, toInt(bytes));
    }

    public boolean isMulticastAddress() {
        return (address & MULTICAST_MASK) == MULTICAST_PREFIX;
    }

    /** The host's name, found by a reverse look-up when it is not known; the address itself when
     * none is found or the security manager does not let the caller connect to the host. */
    public String getHostName() {
        if (hostName == null) {
            try {
                hostName = impl.getHostByAddr(address);
            } catch (UnknownHostException e) {
                hostName = getHostAddress();
            }
        }
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            try {
                security.checkConnect(hostName, -1);
            } catch (SecurityException e) {
                return getHostAddress();
            }
        }
        return hostName;
    }

    public byte[] getAddress() {
        byte[] bytes = new byte[ADDRESS_BYTES];
        for (int i = 0; i < ADDRESS_BYTES; i++)
            bytes[i] = (byte) (address >>> (BITS_PER_BYTE * (ADDRESS_BYTES - 1 - i)));
        return bytes;
    }

    /** The address in dotted decimal, "127.0.0.1". */
    public String getHostAddress() {
        StringBuffer text = new StringBuffer();
        for (int i = 0; i < ADDRESS_BYTES; i++) {
            if (i > 0)
                text.append('.');
            text.append((address >>> (BITS_PER_BYTE * (ADDRESS_BYTES - 1 - i))) & BYTE_MASK);
        }
        return text.toString();
    }

    public int hashCode() {
        return address;
    }

    public boolean equals(Object obj) {
        return obj instanceof InetAddress && ((InetAddress) obj).address == address;
    }

    /** The name, or nothing when it is not known, a slash and the address; no look-up is made. */
    public String toString() {
        return (hostName != null ? hostName : "") + "/" + getHostAddress();
    }

    /** The address of a host's name or of an address written in dotted decimal. */
    public static InetAddress getByName(String host) throws UnknownHostException {
        return getAllByName(host)[0];
    }

    /** Every address of a host; the one of an address literal. Null or "" is the loopback. */
    public static InetAddress[] getAllByName(String host) throws UnknownHostException {
        if (host == null || host.length() == 0)
            return new InetAddress[] {loopbackHost};
        int literal = parseLiteral(host);
        if (literal != -1 || host.equals("255.255.255.255"))
            return new InetAddress[] {new InetAddress(null, literal)};
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkConnect(host, -1);
        byte[][] found = impl.lookupAllHostAddr(host);
        InetAddress[] addresses = new InetAddress[found.length];
        for (int i = 0; i < found.length; i++)
            addresses[i] = new InetAddress(host, found[i]);
        return addresses;
    }

    /** This host's address; the loopback when the security manager keeps its name secret. */
    public static InetAddress getLocalHost() throws UnknownHostException {
        String name = impl.getLocalHostName();
        if (name.equals("localhost"))
            return loopbackHost;
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            try {
                security.checkConnect(name, -1);
            } catch (SecurityException e) {
                return loopbackHost;
            }
        }
        return new InetAddress(name, impl.lookupAllHostAddr(name)[0]);
    }

    private static int toInt(byte[] bytes) {
        int value = 0;
        for (int i = 0; i < ADDRESS_BYTES; i++)
            value = (value << BITS_PER_BYTE) | (bytes[i] & BYTE_MASK);
        return value;
    }

    // The address of four decimal numbers of 0 to 255 between dots, or -1 when the text is not
    // one (255.255.255.255 itself is told apart by its caller).
    private static int parseLiteral(String text) {
        int value = 0;
        int parts = 0;
        int i = 0;
        int length = text.length();
        while (parts < ADDRESS_BYTES) {
            int part = 0;
            int digits = 0;
            while (i < length && text.charAt(i) >= '0' && text.charAt(i) <= '9' && digits < 4) {
                part = part * 10 + (text.charAt(i) - '0');
                i++;
                digits++;
            }
            if (digits == 0 || digits > 3 || part > BYTE_MASK)
                return -1;
            value = (value << BITS_PER_BYTE) | part;
            parts++;
            if (parts < ADDRESS_BYTES) {
                if (i >= length || text.charAt(i) != '.')
                    return -1;
                i++;
            }
        }
        return i == length ? value : -1;
    }

    // The published form writes the default fields through a method of its own, which the
    // class description records.
    private void writeObject(java.io.ObjectOutputStream out) throws java.io.IOException {
        out.defaultWriteObject();
    }
}
