package java.io;

/** An input stream that can give back bytes it has read, to be read again first. */
public class PushbackInputStream extends FilterInputStream {
    protected byte[] buf;
    protected int pos;

    public PushbackInputStream(InputStream in, int size) {
        super(in);
        if (size <= 0)
            throw new IllegalArgumentException("size <= 0");
        buf = new byte[size];
        pos = size;
    }

    public PushbackInputStream(InputStream in) {
        this(in, 1);
    }

    public int read() throws IOException {
        if (pos < buf.length)
            return buf[pos++] & 0xFF;
        return super.read();
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int avail = buf.length - pos;
        if (avail > 0) {
            int n = avail < len ? avail : len;
            System.arraycopy(buf, pos, b, off, n);
            pos += n;
            off += n;
            len -= n;
            if (len == 0)
                return n;
            int more = super.read(b, off, len);
            return more < 0 ? n : n + more;
        }
        return super.read(b, off, len);
    }

    public void unread(int b) throws IOException {
        if (pos == 0)
            throw new IOException("Push back buffer is full");
        buf[--pos] = (byte) b;
    }

    public void unread(byte[] b, int off, int len) throws IOException {
        if (len > pos)
            throw new IOException("Push back buffer is full");
        pos -= len;
        System.arraycopy(b, off, buf, pos, len);
    }

    public void unread(byte[] b) throws IOException {
        unread(b, 0, b.length);
    }

    public int available() throws IOException {
        return (buf.length - pos) + super.available();
    }

    public boolean markSupported() {
        return false;
    }
}
