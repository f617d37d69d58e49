package java.net;

import java.io.FileDescriptor;
import java.io.IOException;

/** A socket that listens on a local port and accepts connections, when the security manager
 * lets the caller listen there and accept each peer. */
public class ServerSocket {
    SocketImpl impl;

    private static SocketImplFactory factory;

    private static final int DEFAULT_BACKLOG = 50;

    private ServerSocket() {
        impl = factory != null ? factory.createSocketImpl() : new PlainSocketImpl();
    }

    /** Listens on `port` of every local address; port 0 lets the system choose one. */
    public ServerSocket(int port) throws IOException {
        this(port, DEFAULT_BACKLOG, null);
    }

    public ServerSocket(int port, int backlog) throws IOException {
        this(port, backlog, null);
    }

    public ServerSocket(int port, int backlog, InetAddress bindAddr) throws IOException {
        this();
        Socket.checkPort(port);
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkListen(port);
        try {
            impl.create(true);
            impl.bind(bindAddr != null ? bindAddr : InetAddress.anyLocalAddress, port);
            impl.listen(backlog);
        } catch (IOException e) {
            impl.close();
            throw e;
        }
    }

    public InetAddress getInetAddress() {
        return impl.getInetAddress();
    }

    public int getLocalPort() {
        return impl.getLocalPort();
    }

    /** Waits for the next connection, up to the time-out. */
    public Socket accept() throws IOException {
        Socket s = new Socket((SocketImpl) null);
        implAccept(s);
        return s;
    }

    /** Makes `s` the next connection, when the security manager lets the caller accept it. */
    protected final void implAccept(Socket s) throws IOException {
        if (s.impl == null)
            s.impl = factory != null ? factory.createSocketImpl() : new PlainSocketImpl();
        s.impl.address = new InetAddress();
        s.impl.fd = new FileDescriptor();
        impl.accept(s.impl);
        SecurityManager security = System.getSecurityManager();
        if (security != null) {
            try {
                security.checkAccept(s.getInetAddress().getHostAddress(), s.getPort());
            } catch (SecurityException e) {
                s.close();
                throw e;
            }
        }
    }

    public void close() throws IOException {
        impl.close();
    }

    /** How long accept waits, in milliseconds, before InterruptedIOException; 0 for ever. */
    public synchronized void setSoTimeout(int timeout) throws SocketException {
        impl.setOption(SocketOptions.SO_TIMEOUT, new Integer(timeout));
    }

    public synchronized int getSoTimeout() throws IOException {
        Object value = impl.getOption(SocketOptions.SO_TIMEOUT);
        return value instanceof Integer ? ((Integer) value).intValue() : 0;
    }

    public String toString() {
        return "ServerSocket[addr=" + impl.getInetAddress() + ",port=" + impl.getPort()
            + ",localport=" + impl.getLocalPort() + "]";
    }

    /** Installs the factory of every later server socket's implementation, once. */
    public static synchronized void setSocketFactory(SocketImplFactory fac) throws IOException {
        if (factory != null)
            throw new SocketException("factory already defined");
        SecurityManager security = System.getSecurityManager();
        if (security != null)
            security.checkSetFactory();
        factory = fac;
    }
}
