package java.io;

/** Writes characters to a stream of bytes in an encoding, gathering them until a flush. */
public class OutputStreamWriter extends Writer {
    private OutputStream out;
    private final sun.io.CharToByteConverter encoder;
    private byte[] bytes;
    private char[] buf = new char[CHAR_BUFFER];
    private int count;

    private static final int CHAR_BUFFER = 1024;

    public OutputStreamWriter(OutputStream out) {
        super(out);
        this.out = out;
        encoder = sun.io.CharToByteConverter.getDefault();
    }

    public OutputStreamWriter(OutputStream out, String enc) throws UnsupportedEncodingException {
        super(out);
        if (enc == null)
            throw new NullPointerException();
        this.out = out;
        encoder = sun.io.CharToByteConverter.getConverter(enc);
    }

    public String getEncoding() {
        return out == null ? null : encoder.getCharacterEncoding();
    }

    private void ensureOpen() throws IOException {
        if (out == null)
            throw new IOException("Stream closed");
    }

    private void flushChars() throws IOException {
        if (count == 0)
            return;
        if (bytes == null)
            bytes = new byte[(CHAR_BUFFER + 1) * encoder.getMaxBytesPerChar()];
        int n = encoder.convert(buf, 0, count, bytes, 0, bytes.length);
        count = 0;
        out.write(bytes, 0, n);
    }

    // What ends the encoding's output, a shift back to ASCII say, before the stream closes.
    private void finishBytes() throws IOException {
        if (bytes == null)
            bytes = new byte[(CHAR_BUFFER + 1) * encoder.getMaxBytesPerChar()];
        int n = encoder.flush(bytes, 0, bytes.length);
        out.write(bytes, 0, n);
    }

    public void write(int c) throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (count == buf.length)
                flushChars();
            buf[count++] = (char) c;
        }
    }

    public void write(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (off < 0 || len < 0 || off > cbuf.length - len)
                throw new IndexOutOfBoundsException();
            while (len > 0) {
                if (count == buf.length)
                    flushChars();
                int n = Math.min(len, buf.length - count);
                System.arraycopy(cbuf, off, buf, count, n);
                count += n;
                off += n;
                len -= n;
            }
        }
    }

    public void write(String str, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > str.length() - len)
            throw new IndexOutOfBoundsException();
        char[] chars = new char[len];
        str.getChars(off, off + len, chars, 0);
        write(chars, 0, len);
    }

    public void flush() throws IOException {
        synchronized (lock) {
            ensureOpen();
            flushChars();
            out.flush();
        }
    }

    public void close() throws IOException {
        synchronized (lock) {
            if (out == null)
                return;
            flushChars();
            finishBytes();
            out.flush();
            out.close();
            out = null;
            buf = null;
        }
    }
}
