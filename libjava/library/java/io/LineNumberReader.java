package java.io;

/**
 * A buffered reader that counts lines: each of "\n", "\r" and "\r\n" ends one, and read() gives
 * each as a single '\n'.
 */
public class LineNumberReader extends BufferedReader {
    private int lineNumber;
    private int markedLineNumber;
    /** A '\r' was read: a '\n' right after it belongs to the same line end. */
    private boolean skipLF;
    private boolean markedSkipLF;
    /**
     * readLine ended at a '\r': a '\n' right after it is no character for any read, where after
     * read() it is still given by read(char[], int, int), uncounted.
     */
    private boolean dropLF;
    private boolean markedDropLF;

    private static final int SKIP_BUFFER = 512;

    public LineNumberReader(Reader in) {
        super(in);
    }

    public LineNumberReader(Reader in, int sz) {
        super(in, sz);
    }

    public void setLineNumber(int lineNumber) {
        this.lineNumber = lineNumber;
    }

    public int getLineNumber() {
        return lineNumber;
    }

    public int read() throws IOException {
        synchronized (lock) {
            dropLF = false;
            int c = super.read();
            if (skipLF) {
                skipLF = false;
                if (c == '\n')
                    c = super.read();
            }
            if (c == '\r') {
                skipLF = true;
                lineNumber++;
                return '\n';
            }
            if (c == '\n')
                lineNumber++;
            return c;
        }
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            int n = dropLF ? readAfterLineEnd(cbuf, off, len) : super.read(cbuf, off, len);
            for (int i = off; i < off + n; i++) {
                char c = cbuf[i];
                if (skipLF) {
                    skipLF = false;
                    if (c == '\n')
                        continue;
                }
                if (c == '\r') {
                    skipLF = true;
                    lineNumber++;
                } else if (c == '\n') {
                    lineNumber++;
                }
            }
            return n;
        }
    }

    // Reads as super.read(cbuf, off, len) would, less a '\n' that ends readLine's last line.
    private int readAfterLineEnd(char[] cbuf, int off, int len) throws IOException {
        dropLF = false;
        if (off < 0 || len < 0 || off > cbuf.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int first = super.read();
        if (first == -1)
            return -1;
        // What follows the '\r' is no '\n' to skip any more; the caller's loop counts the rest.
        skipLF = false;
        int kept = 0;
        if (first != '\n')
            cbuf[off + kept++] = (char) first;
        if (kept == len)
            return kept;
        int n = super.read(cbuf, off + kept, len - kept);
        if (n == -1)
            return kept == 0 ? -1 : kept;
        return kept + n;
    }

    public String readLine() throws IOException {
        synchronized (lock) {
            int c = read();
            if (c == -1)
                return null;
            StringBuffer line = new StringBuffer();
            while (c != '\n' && c != -1) {
                line.append((char) c);
                c = read();
            }
            dropLF = skipLF;
            return line.toString();
        }
    }

    public long skip(long n) throws IOException {
        if (n < 0)
            throw new IllegalArgumentException("skip() value is negative");
        synchronized (lock) {
            char[] chunk = new char[(int) Math.min(n, SKIP_BUFFER)];
            long left = n;
            while (left > 0) {
                int got = read(chunk, 0, (int) Math.min(left, chunk.length));
                if (got == -1)
                    break;
                left -= got;
            }
            return n - left;
        }
    }

    public void mark(int readAheadLimit) throws IOException {
        synchronized (lock) {
            super.mark(readAheadLimit);
            markedLineNumber = lineNumber;
            markedSkipLF = skipLF;
            markedDropLF = dropLF;
        }
    }

    public void reset() throws IOException {
        synchronized (lock) {
            super.reset();
            lineNumber = markedLineNumber;
            skipLF = markedSkipLF;
            dropLF = markedDropLF;
        }
    }
}
