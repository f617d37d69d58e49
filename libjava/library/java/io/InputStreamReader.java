package java.io;

/** Reads the characters that a stream of bytes encodes. */
public class InputStreamReader extends Reader {
    private InputStream in;
    private final sun.io.ByteToCharConverter decoder;
    private byte[] bytes = new byte[BYTE_BUFFER];
    /** Decoded chars not yet read: a byte gives at most two (a malformed sequence and itself). */
    private char[] chars = new char[BYTE_BUFFER * 2];
    private int charStart;
    private int charEnd;

    private static final int BYTE_BUFFER = 1024;

    public InputStreamReader(InputStream in) {
        super(in);
        this.in = in;
        decoder = sun.io.ByteToCharConverter.getDefault();
    }

    public InputStreamReader(InputStream in, String enc) throws UnsupportedEncodingException {
        super(in);
        if (enc == null)
            throw new NullPointerException();
        this.in = in;
        decoder = sun.io.ByteToCharConverter.getConverter(enc);
    }

    /** The encoding's name, or null once the reader is closed. */
    public String getEncoding() {
        return in == null ? null : decoder.getCharacterEncoding();
    }

    private void ensureOpen() throws IOException {
        if (in == null)
            throw new IOException("Stream closed");
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (off < 0 || len < 0 || off > cbuf.length - len)
                throw new IndexOutOfBoundsException();
            if (len == 0)
                return 0;
            while (charStart == charEnd) {
                if (!fill())
                    return -1;
            }
            int n = Math.min(len, charEnd - charStart);
            System.arraycopy(chars, charStart, cbuf, off, n);
            charStart += n;
            return n;
        }
    }

    /** Decodes the next bytes; false at the end of the stream with nothing left. */
    private boolean fill() throws IOException {
        int got = in.read(bytes, 0, bytes.length);
        charStart = 0;
        charEnd = 0;
        try {
            if (got < 0) {
                // A sequence cut off by the end of the stream is one malformed character.
                charEnd = decoder.flush(chars, 0, chars.length);
                return charEnd > 0;
            }
            charEnd = decoder.convert(bytes, 0, got, chars, 0, chars.length);
        } catch (java.io.CharConversionException e) {
            // Substitution is on, and the buffer has room for what every byte makes.
            throw new InternalError();
        }
        return true;
    }

    public boolean ready() throws IOException {
        synchronized (lock) {
            ensureOpen();
            return charStart < charEnd || in.available() > 0;
        }
    }

    public void close() throws IOException {
        synchronized (lock) {
            if (in == null)
                return;
            in.close();
            in = null;
            bytes = null;
            chars = null;
        }
    }
}
