package java.io;

/**
 * @deprecated Counts lines of bytes, which are not characters; LineNumberReader counts lines of
 * text. Each of "\n", "\r" and "\r\n" ends a line and reads as a single '\n'.
 */
public class LineNumberInputStream extends FilterInputStream {
    /** The byte read after a '\r' that was not '\n', to be read next; NONE when there is none. */
    private int pushBack = NONE;
    private int lineNumber;
    private int markLineNumber;
    private int markPushBack = NONE;

    private static final int NONE = -1;

    public LineNumberInputStream(InputStream in) {
        super(in);
    }

    public int read() throws IOException {
        int c = pushBack;
        if (c != NONE)
            pushBack = NONE;
        else
            c = in.read();
        if (c == '\r') {
            pushBack = in.read();
            if (pushBack == '\n')
                pushBack = NONE;
            lineNumber++;
            return '\n';
        }
        if (c == '\n')
            lineNumber++;
        return c;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int c = read();
        if (c == -1)
            return -1;
        b[off] = (byte) c;
        int i = 1;
        try {
            for (; i < len; i++) {
                c = read();
                if (c == -1)
                    break;
                b[off + i] = (byte) c;
            }
        } catch (IOException e) {
            // What was read before the failure is the answer; the failure comes again next time.
        }
        return i;
    }

    public long skip(long n) throws IOException {
        if (n <= 0)
            return 0;
        long left = n;
        while (left > 0 && read() != -1)
            left--;
        return n - left;
    }

    public void setLineNumber(int lineNumber) {
        this.lineNumber = lineNumber;
    }

    public int getLineNumber() {
        return lineNumber;
    }

    // Each "\r\n" may read as one byte, so only half of what the stream holds is sure.
    public int available() throws IOException {
        return pushBack == NONE ? super.available() / 2 : super.available() / 2 + 1;
    }

    public void mark(int readlimit) {
        markLineNumber = lineNumber;
        markPushBack = pushBack;
        in.mark(readlimit);
    }

    public void reset() throws IOException {
        lineNumber = markLineNumber;
        pushBack = markPushBack;
        in.reset();
    }
}
