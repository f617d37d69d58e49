package java.io;

/** A writer that gathers characters and writes them on in blocks. */
public class BufferedWriter extends Writer {
    private Writer out;
    private char[] cb;
    private int nextChar;
    private String lineSeparator;

    private static final int DEFAULT_SIZE = 8192;

    public BufferedWriter(Writer out) {
        this(out, DEFAULT_SIZE);
    }

    public BufferedWriter(Writer out, int sz) {
        super(out);
        if (sz <= 0)
            throw new IllegalArgumentException("Buffer size <= 0");
        this.out = out;
        cb = new char[sz];
        lineSeparator = Writer.lineSeparator();
    }

    private void ensureOpen() throws IOException {
        if (out == null)
            throw new IOException("Stream closed");
    }

    private void flushBuffer() throws IOException {
        if (nextChar > 0) {
            out.write(cb, 0, nextChar);
            nextChar = 0;
        }
    }

    public void write(int c) throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (nextChar >= cb.length)
                flushBuffer();
            cb[nextChar++] = (char) c;
        }
    }

    public void write(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (off < 0 || len < 0 || off > cbuf.length - len)
                throw new IndexOutOfBoundsException();
            if (len >= cb.length) {
                flushBuffer();
                out.write(cbuf, off, len);
                return;
            }
            if (len > cb.length - nextChar)
                flushBuffer();
            System.arraycopy(cbuf, off, cb, nextChar, len);
            nextChar += len;
        }
    }

    public void write(String s, int off, int len) throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (off < 0 || len < 0 || off > s.length() - len)
                throw new IndexOutOfBoundsException();
            while (len > 0) {
                if (nextChar >= cb.length)
                    flushBuffer();
                int n = Math.min(len, cb.length - nextChar);
                s.getChars(off, off + n, cb, nextChar);
                nextChar += n;
                off += n;
                len -= n;
            }
        }
    }

    /** Writes the platform's line separator ("line.separator"). */
    public void newLine() throws IOException {
        write(lineSeparator);
    }

    public void flush() throws IOException {
        synchronized (lock) {
            ensureOpen();
            flushBuffer();
            out.flush();
        }
    }

    public void close() throws IOException {
        synchronized (lock) {
            if (out == null)
                return;
            flushBuffer();
            out.close();
            out = null;
            cb = null;
        }
    }
}
