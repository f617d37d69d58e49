package java.io;

/** A source of bytes. */
public abstract class InputStream {
    private static final int SKIP_BUFFER = 512;

    public InputStream() {
    }

    /** The next byte as 0 to 255, or -1 at the end. */
    public abstract int read() throws IOException;

    public int read(byte[] b) throws IOException {
        return read(b, 0, b.length);
    }

    /** Reads up to len bytes, blocking for the first; -1 at the end. */
    public int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int c = read();
        if (c < 0)
            return -1;
        b[off] = (byte) c;
        int i = 1;
        try {
            for (; i < len; i++) {
                c = read();
                if (c < 0)
                    break;
                b[off + i] = (byte) c;
            }
        } catch (IOException e) {
            // The bytes already read are the answer; the fault shows on the next read.
        }
        return i;
    }

    public long skip(long n) throws IOException {
        if (n <= 0)
            return 0;
        byte[] buf = new byte[(int) Math.min(SKIP_BUFFER, n)];
        long left = n;
        while (left > 0) {
            int got = read(buf, 0, (int) Math.min(buf.length, left));
            if (got < 0)
                break;
            left -= got;
        }
        return n - left;
    }

    public int available() throws IOException {
        return 0;
    }

    public void close() throws IOException {
    }

    public synchronized void mark(int readlimit) {
    }

    public synchronized void reset() throws IOException {
        throw new IOException("mark/reset not supported");
    }

    public boolean markSupported() {
        return false;
    }
}
