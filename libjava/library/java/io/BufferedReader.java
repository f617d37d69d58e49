package java.io;

/** A reader that reads ahead in blocks, reads lines, and supports mark and reset. */
public class BufferedReader extends Reader {
    private Reader in;
    private char[] cb;
    private int nChars;
    private int nextChar;
    private int markedChar = UNMARKED;
    private int readAheadLimit;
    /** A '\r' ended the last line: a '\n' right after it belongs to that line end. */
    private boolean skipLF;
    private boolean markedSkipLF;

    private static final int UNMARKED = -1;
    private static final int INVALIDATED = -2;
    private static final int DEFAULT_SIZE = 8192;
    private static final int LINE_GUESS = 80;

    public BufferedReader(Reader in, int sz) {
        super(in);
        if (sz <= 0)
            throw new IllegalArgumentException("Buffer size <= 0");
        this.in = in;
        cb = new char[sz];
    }

    public BufferedReader(Reader in) {
        this(in, DEFAULT_SIZE);
    }

    private void ensureOpen() throws IOException {
        if (in == null)
            throw new IOException("Stream closed");
    }

    /** Reads more, keeping the marked chars while the mark holds. */
    private void fill() throws IOException {
        int dst;
        if (markedChar <= UNMARKED) {
            dst = 0;
        } else {
            int delta = nextChar - markedChar;
            if (delta >= readAheadLimit) {
                markedChar = INVALIDATED;
                readAheadLimit = 0;
                dst = 0;
            } else {
                if (readAheadLimit <= cb.length) {
                    System.arraycopy(cb, markedChar, cb, 0, delta);
                } else {
                    char[] bigger = new char[readAheadLimit];
                    System.arraycopy(cb, markedChar, bigger, 0, delta);
                    cb = bigger;
                }
                markedChar = 0;
                dst = delta;
            }
            nextChar = nChars = delta;
        }
        int n;
        do {
            n = in.read(cb, dst, cb.length - dst);
        } while (n == 0);
        if (n > 0) {
            nChars = dst + n;
            nextChar = dst;
        }
    }

    public int read() throws IOException {
        synchronized (lock) {
            ensureOpen();
            for (;;) {
                if (nextChar >= nChars) {
                    fill();
                    if (nextChar >= nChars)
                        return -1;
                }
                if (skipLF) {
                    skipLF = false;
                    if (cb[nextChar] == '\n') {
                        nextChar++;
                        continue;
                    }
                }
                return cb[nextChar++];
            }
        }
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (off < 0 || len < 0 || off > cbuf.length - len)
                throw new IndexOutOfBoundsException();
            if (len == 0)
                return 0;
            if (nextChar >= nChars) {
                fill();
                if (nextChar >= nChars)
                    return -1;
            }
            if (skipLF) {
                skipLF = false;
                if (cb[nextChar] == '\n') {
                    nextChar++;
                    if (nextChar >= nChars) {
                        fill();
                        if (nextChar >= nChars)
                            return -1;
                    }
                }
            }
            int n = Math.min(len, nChars - nextChar);
            System.arraycopy(cb, nextChar, cbuf, off, n);
            nextChar += n;
            return n;
        }
    }

    /** The next line without its end ("\n", "\r" or "\r\n"), or null at the end. */
    public String readLine() throws IOException {
        synchronized (lock) {
            ensureOpen();
            StringBuffer line = null;
            for (;;) {
                if (nextChar >= nChars) {
                    fill();
                    if (nextChar >= nChars)
                        return line != null && line.length() > 0 ? line.toString() : null;
                }
                if (skipLF) {
                    skipLF = false;
                    if (cb[nextChar] == '\n')
                        nextChar++;
                    continue;
                }
                int start = nextChar;
                int i = start;
                while (i < nChars && cb[i] != '\n' && cb[i] != '\r')
                    i++;
                if (line == null)
                    line = new StringBuffer(LINE_GUESS);
                line.append(cb, start, i - start);
                if (i < nChars) {
                    skipLF = cb[i] == '\r';
                    nextChar = i + 1;
                    return line.toString();
                }
                nextChar = i;
            }
        }
    }

    public long skip(long n) throws IOException {
        if (n < 0)
            throw new IllegalArgumentException("skip value is negative");
        synchronized (lock) {
            ensureOpen();
            long left = n;
            while (left > 0) {
                if (nextChar >= nChars)
                    fill();
                if (nextChar >= nChars)
                    break;
                if (skipLF) {
                    skipLF = false;
                    if (cb[nextChar] == '\n')
                        nextChar++;
                }
                long d = nChars - nextChar;
                if (left <= d) {
                    nextChar += left;
                    left = 0;
                } else {
                    left -= d;
                    nextChar = nChars;
                }
            }
            return n - left;
        }
    }

    public boolean ready() throws IOException {
        synchronized (lock) {
            ensureOpen();
            return nextChar < nChars || in.ready();
        }
    }

    public boolean markSupported() {
        return true;
    }

    public void mark(int readAheadLimit) throws IOException {
        if (readAheadLimit < 0)
            throw new IllegalArgumentException("Read-ahead limit < 0");
        synchronized (lock) {
            ensureOpen();
            this.readAheadLimit = readAheadLimit;
            markedChar = nextChar;
            markedSkipLF = skipLF;
        }
    }

    public void reset() throws IOException {
        synchronized (lock) {
            ensureOpen();
            if (markedChar < 0)
                throw new IOException(markedChar == INVALIDATED ? "Mark invalid"
                                                                : "Stream not marked");
            nextChar = markedChar;
            skipLF = markedSkipLF;
        }
    }

    public void close() throws IOException {
        synchronized (lock) {
            if (in == null)
                return;
            in.close();
            in = null;
            cb = null;
        }
    }
}
