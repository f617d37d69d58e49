package java.net;

import java.io.IOException;
import sun.io.FDInputStream;

/** The bytes that arrive on a connection. Closing it closes the socket, through the file
 * natives, since the two share one FileDescriptor. */
class SocketInputStream extends FDInputStream {
    // The natives read "impl" by name, for its time-out.
    private PlainSocketImpl impl;

    private byte[] single = new byte[1];
    private static final int BYTE_MASK = 0xFF;
    private static final int SKIP_BUFFER = 1024;

    SocketInputStream(PlainSocketImpl impl) {
        super(impl.getFileDescriptor());
        this.impl = impl;
    }

    public int read() throws IOException {
        synchronized (single) {
            return socketRead(single, 0, 1) < 0 ? -1 : single[0] & BYTE_MASK;
        }
    }

    public int read(byte[] b) throws IOException {
        return read(b, 0, b.length);
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return socketRead(b, off, len);
    }

    public long skip(long n) throws IOException {
        if (n <= 0)
            return 0;
        byte[] buffer = new byte[(int) Math.min(SKIP_BUFFER, n)];
        long left = n;
        while (left > 0) {
            int count = socketRead(buffer, 0, (int) Math.min(buffer.length, left));
            if (count < 0)
                break;
            left -= count;
        }
        return n - left;
    }

    public int available() throws IOException {
        return impl.available();
    }

    /** The socket outlives its streams: its impl's finaliser closes it. */
    protected void finalize() {
    }

    private native int socketRead(byte[] b, int off, int len) throws IOException;
}
