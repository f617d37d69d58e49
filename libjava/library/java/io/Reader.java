package java.io;

/** A source of characters; subclasses give read(char[], int, int) and close. */
public abstract class Reader {
    /** What the reader's methods synchronize on. */
    protected Object lock;

    private static final int SKIP_BUFFER = 512;

    protected Reader() {
        lock = this;
    }

    protected Reader(Object lock) {
        if (lock == null)
            throw new NullPointerException();
        this.lock = lock;
    }

    public int read() throws IOException {
        char[] one = new char[1];
        return read(one, 0, 1) == -1 ? -1 : one[0];
    }

    public int read(char[] cbuf) throws IOException {
        return read(cbuf, 0, cbuf.length);
    }

    public abstract int read(char[] cbuf, int off, int len) throws IOException;

    public long skip(long n) throws IOException {
        if (n < 0)
            throw new IllegalArgumentException("skip value is negative");
        char[] buf = new char[(int) Math.min(n, SKIP_BUFFER)];
        synchronized (lock) {
            long left = n;
            while (left > 0) {
                int got = read(buf, 0, (int) Math.min(left, buf.length));
                if (got < 0)
                    break;
                left -= got;
            }
            return n - left;
        }
    }

    public boolean ready() throws IOException {
        return false;
    }

    public boolean markSupported() {
        return false;
    }

    public void mark(int readAheadLimit) throws IOException {
        throw new IOException("mark() not supported");
    }

    public void reset() throws IOException {
        throw new IOException("reset() not supported");
    }

    public abstract void close() throws IOException;
}
