package java.net;

/** Makes the implementation of every new Socket and ServerSocket, once installed. */
public interface SocketImplFactory {
    SocketImpl createSocketImpl();
}
