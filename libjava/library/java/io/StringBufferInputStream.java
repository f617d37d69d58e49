package java.io;

/** @deprecated Reads the low eight bits of each char of a string; StringReader reads text. */
public class StringBufferInputStream extends InputStream {
    protected String buffer;
    protected int pos;
    protected int count;

    public StringBufferInputStream(String s) {
        buffer = s;
        count = s.length();
    }

    public synchronized int read() {
        return pos < count ? buffer.charAt(pos++) & 0xFF : -1;
    }

    public synchronized int read(byte[] b, int off, int len) {
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (pos >= count)
            return -1;
        int n = Math.min(len, count - pos);
        for (int i = 0; i < n; i++)
            b[off + i] = (byte) buffer.charAt(pos++);
        return n;
    }

    public synchronized long skip(long n) {
        if (n < 0)
            return 0;
        long skipped = Math.min(n, count - pos);
        pos += skipped;
        return skipped;
    }

    public synchronized int available() {
        return count - pos;
    }

    public synchronized void reset() {
        pos = 0;
    }
}
