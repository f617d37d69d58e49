package java.net;

import java.io.IOException;
import sun.io.FDOutputStream;

/** The bytes sent on a connection. Closing it closes the socket, through the file natives. */
class SocketOutputStream extends FDOutputStream {
    private byte[] single = new byte[1];

    SocketOutputStream(PlainSocketImpl impl) {
        super(impl.getFileDescriptor());
    }

    public void write(int b) throws IOException {
        synchronized (single) {
            single[0] = (byte) b;
            socketWrite(single, 0, 1);
        }
    }

    public void write(byte[] b) throws IOException {
        socketWrite(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        socketWrite(b, off, len);
    }

    /** The socket outlives its streams: its impl's finaliser closes it. */
    protected void finalize() {
    }

    private native void socketWrite(byte[] b, int off, int len) throws IOException;
}
