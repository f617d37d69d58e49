package java.io;

/** Collects the characters written in an array that grows. */
public class CharArrayWriter extends Writer {
    protected char[] buf;
    protected int count;

    private static final int INITIAL_SIZE = 32;

    public CharArrayWriter() {
        this(INITIAL_SIZE);
    }

    public CharArrayWriter(int initialSize) {
        if (initialSize < 0)
            throw new IllegalArgumentException("Negative initial size: " + initialSize);
        buf = new char[initialSize];
    }

    private void room(int more) {
        int needed = count + more;
        if (needed < 0)
            throw new OutOfMemoryError();
        if (needed > buf.length) {
            char[] bigger = new char[Math.max(buf.length << 1, needed)];
            System.arraycopy(buf, 0, bigger, 0, count);
            buf = bigger;
        }
    }

    public void write(int c) {
        synchronized (lock) {
            room(1);
            buf[count++] = (char) c;
        }
    }

    public void write(char[] c, int off, int len) {
        if (off < 0 || len < 0 || off > c.length - len)
            throw new IndexOutOfBoundsException();
        synchronized (lock) {
            room(len);
            System.arraycopy(c, off, buf, count, len);
            count += len;
        }
    }

    public void write(String str, int off, int len) {
        if (off < 0 || len < 0 || off > str.length() - len)
            throw new StringIndexOutOfBoundsException();
        synchronized (lock) {
            room(len);
            str.getChars(off, off + len, buf, count);
            count += len;
        }
    }

    public void writeTo(Writer out) throws IOException {
        synchronized (lock) {
            out.write(buf, 0, count);
        }
    }

    public void reset() {
        count = 0;
    }

    public char[] toCharArray() {
        synchronized (lock) {
            char[] copy = new char[count];
            System.arraycopy(buf, 0, copy, 0, count);
            return copy;
        }
    }

    public int size() {
        return count;
    }

    public String toString() {
        synchronized (lock) {
            return new String(buf, 0, count);
        }
    }

    public void flush() {
    }

    public void close() {
    }
}
