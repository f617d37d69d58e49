package java.net;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/** The client end of a TCP connection, made when the security manager lets the caller connect
 * to the host and port. */
public class Socket {
    SocketImpl impl;

    private static SocketImplFactory factory;

    static final int HIGHEST_PORT = 0xFFFF;

    /** An unconnected socket of the installed factory's implementation. */
    protected Socket() {
        impl = factory != null ? factory.createSocketImpl() : new PlainSocketImpl();
    }

    protected Socket(SocketImpl impl) throws SocketException {
        this.impl = impl;
    }

    public Socket(String host, int port) throws UnknownHostException, IOException {
        this(InetAddress.getByName(host), port, null, 0, true);
    }

    public Socket(InetAddress address, int port) throws IOException {
        this(address, port, null, 0, true);
    }

    public Socket(String host, int port, InetAddress localAddr, int localPort)
        throws IOException {
        this(InetAddress.getByName(host), port, localAddr, localPort, true);
    }

    public Socket(InetAddress address, int port, InetAddress localAddr, int localPort)
        throws IOException {
        this(address, port, localAddr, localPort, true);
    }

    /** @deprecated Use DatagramSocket for datagrams. */
    public Socket(String host, int port, boolean stream) throws IOException {
        this(InetAddress.getByName(host), port, null, 0, stream);
    }

    /** @deprecated Use DatagramSocket for datagrams. */
    public Socket(InetAddress host, int port, boolean stream) throws IOException {
        this(host, port, null, 0, stream);
    }

    private Socket(InetAddress address, int port, InetAddress localAddr, int localPort,
                   boolean stream) throws IOException {
        this();
        if (address == null)
            throw new NullPointerException();
        checkPort(port);
        checkPort(localPort);
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkConnect(address.getHostAddress(), port);
        try {
            impl.create(stream);
            if (localAddr != null || localPort > 0)
                impl.bind(localAddr != null ? localAddr : InetAddress.anyLocalAddress, localPort);
            impl.connect(address, port);
        } catch (IOException e) {
            impl.close();
            throw e;
        }
    }

    static void checkPort(int port) {
        if (port < 0 || port > HIGHEST_PORT)
            throw new IllegalArgumentException("port out of range:" + port);
    }

    public InetAddress getInetAddress() {
        return impl.getInetAddress();
    }

    /** The local address the socket is bound to; the any-address when the security manager does
     * not let the caller know it. */
    public InetAddress getLocalAddress() {
        return InetAddress.localAddressOf(impl);
    }

    public int getPort() {
        return impl.getPort();
    }

    public int getLocalPort() {
        return impl.getLocalPort();
    }

    public InputStream getInputStream() throws IOException {
        return impl.getInputStream();
    }

    public OutputStream getOutputStream() throws IOException {
        return impl.getOutputStream();
    }

    public void setTcpNoDelay(boolean on) throws SocketException {
        impl.setOption(SocketOptions.TCP_NODELAY, new Boolean(on));
    }

    public boolean getTcpNoDelay() throws SocketException {
        return ((Boolean) impl.getOption(SocketOptions.TCP_NODELAY)).booleanValue();
    }

    /** Lingering on close for that many seconds, or not lingering. */
    public void setSoLinger(boolean on, int linger) throws SocketException {
        if (on)
            impl.setOption(SocketOptions.SO_LINGER, new Integer(linger));
        else
            impl.setOption(SocketOptions.SO_LINGER, Boolean.FALSE);
    }

    /** The seconds of lingering on close, or -1 when the socket does not linger. */
    public int getSoLinger() throws SocketException {
        Object value = impl.getOption(SocketOptions.SO_LINGER);
        return value instanceof Integer ? ((Integer) value).intValue() : -1;
    }

    /** How long a read waits, in milliseconds, before InterruptedIOException; 0 for ever. */
    public synchronized void setSoTimeout(int timeout) throws SocketException {
        impl.setOption(SocketOptions.SO_TIMEOUT, new Integer(timeout));
    }

    public synchronized int getSoTimeout() throws SocketException {
        Object value = impl.getOption(SocketOptions.SO_TIMEOUT);
        return value instanceof Integer ? ((Integer) value).intValue() : 0;
    }

    public synchronized void close() throws IOException {
        impl.close();
    }

    public String toString() {
        return "Socket[addr=" + impl.getInetAddress() + ",port=" + impl.getPort()
            + ",localport=" + impl.getLocalPort() + "]";
    }

    /** Installs the factory of every later socket's implementation, once. */
    public static synchronized void setSocketImplFactory(SocketImplFactory fac)
        throws IOException {
        if (factory != null)
            throw new SocketException("factory already defined");
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkSetFactory();
        factory = fac;
    }
}
