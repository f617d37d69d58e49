package java.io;

/** An input stream that reads its source in blocks and supports mark and reset. */
public class BufferedInputStream extends FilterInputStream {
    protected byte[] buf;
    protected int count;
    protected int pos;
    protected int markpos = -1;
    protected int marklimit;

    private static final int DEFAULT_SIZE = 2048;

    public BufferedInputStream(InputStream in) {
        this(in, DEFAULT_SIZE);
    }

    public BufferedInputStream(InputStream in, int size) {
        super(in);
        if (size <= 0)
            throw new IllegalArgumentException("Buffer size <= 0");
        buf = new byte[size];
    }

    /** Refills the buffer, keeping the marked bytes while the mark is valid. */
    private void fill() throws IOException {
        if (markpos < 0) {
            pos = 0;
        } else if (pos >= buf.length) {
            if (markpos > 0) {
                int kept = pos - markpos;
                System.arraycopy(buf, markpos, buf, 0, kept);
                pos = kept;
                markpos = 0;
            } else if (buf.length >= marklimit) {
                markpos = -1;
                pos = 0;
            } else {
                int size = Math.min(pos * 2, marklimit);
                byte[] bigger = new byte[size];
                System.arraycopy(buf, 0, bigger, 0, pos);
                buf = bigger;
            }
        }
        count = pos;
        int n = in.read(buf, pos, buf.length - pos);
        if (n > 0)
            count = pos + n;
    }

    public synchronized int read() throws IOException {
        if (pos >= count) {
            fill();
            if (pos >= count)
                return -1;
        }
        return buf[pos++] & 0xFF;
    }

    public synchronized int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int avail = count - pos;
        if (avail <= 0) {
            // A large read with no mark goes straight to the source.
            if (len >= buf.length && markpos < 0)
                return in.read(b, off, len);
            fill();
            avail = count - pos;
            if (avail <= 0)
                return -1;
        }
        int n = avail < len ? avail : len;
        System.arraycopy(buf, pos, b, off, n);
        pos += n;
        return n;
    }

    public synchronized long skip(long n) throws IOException {
        if (n <= 0)
            return 0;
        long avail = count - pos;
        if (avail <= 0) {
            if (markpos < 0)
                return in.skip(n);
            fill();
            avail = count - pos;
            if (avail <= 0)
                return 0;
        }
        long skipped = avail < n ? avail : n;
        pos += skipped;
        return skipped;
    }

    public synchronized int available() throws IOException {
        return (count - pos) + in.available();
    }

    public synchronized void mark(int readlimit) {
        marklimit = readlimit;
        markpos = pos;
    }

    public synchronized void reset() throws IOException {
        if (markpos < 0)
            throw new IOException("Resetting to invalid mark");
        pos = markpos;
    }

    public boolean markSupported() {
        return true;
    }
}
