package java.io;

/** Collects the bytes written to it in a growing array. */
public class ByteArrayOutputStream extends OutputStream {
    protected byte[] buf;
    protected int count;

    private static final int DEFAULT_SIZE = 32;

    public ByteArrayOutputStream() {
        this(DEFAULT_SIZE);
    }

    public ByteArrayOutputStream(int size) {
        if (size < 0)
            throw new IllegalArgumentException("Negative initial size: " + size);
        buf = new byte[size];
    }

    private void reserve(int extra) {
        int needed = count + extra;
        if (needed < 0)
            throw new OutOfMemoryError();
        if (needed > buf.length) {
            int size = Math.max(buf.length * 2, needed);
            if (size < 0)
                size = needed;
            byte[] bigger = new byte[size];
            System.arraycopy(buf, 0, bigger, 0, count);
            buf = bigger;
        }
    }

    public synchronized void write(int b) {
        reserve(1);
        buf[count++] = (byte) b;
    }

    public synchronized void write(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        reserve(len);
        System.arraycopy(b, off, buf, count, len);
        count += len;
    }

    public synchronized void writeTo(OutputStream out) throws IOException {
        out.write(buf, 0, count);
    }

    public synchronized void reset() {
        count = 0;
    }

    public synchronized byte[] toByteArray() {
        byte[] copy = new byte[count];
        System.arraycopy(buf, 0, copy, 0, count);
        return copy;
    }

    public int size() {
        return count;
    }

    public String toString() {
        return new String(buf, 0, count);
    }

    public String toString(String enc) throws UnsupportedEncodingException {
        return new String(buf, 0, count, enc);
    }

    /** @deprecated Each char is hibyte above one byte. */
    public String toString(int hibyte) {
        return new String(buf, hibyte, 0, count);
    }
}
