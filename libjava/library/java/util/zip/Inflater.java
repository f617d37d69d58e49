package java.util.zip;

/**
 * Inflates deflate data, with or without zlib's header and trailer. The natives keep the stream
 * outside the heap; end() frees it at once, finalisation at the latest.
 */
public class Inflater {
    // The natives read and write these fields by their names.
    private int strm;
    private byte[] buf = new byte[0];
    private int off;
    private int len;
    private boolean finished;
    private boolean needsDictionary;

    public Inflater(boolean nowrap) {
        init(nowrap);
    }

    public Inflater() {
        this(false);
    }

    public synchronized void setInput(byte[] b, int off, int len) {
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new ArrayIndexOutOfBoundsException();
        this.buf = b;
        this.off = off;
        this.len = len;
    }

    public void setInput(byte[] b) {
        setInput(b, 0, b.length);
    }

    public synchronized native void setDictionary(byte[] b, int off, int len);

    public void setDictionary(byte[] b) {
        setDictionary(b, 0, b.length);
    }

    public synchronized int getRemaining() {
        return len;
    }

    public synchronized boolean needsInput() {
        return len <= 0;
    }

    public synchronized boolean needsDictionary() {
        return needsDictionary;
    }

    public synchronized boolean finished() {
        return finished;
    }

    public synchronized native int inflate(byte[] b, int off, int len) throws DataFormatException;

    public int inflate(byte[] b) throws DataFormatException {
        return inflate(b, 0, b.length);
    }

    public synchronized native int getAdler();

    public synchronized native int getTotalIn();

    public synchronized native int getTotalOut();

    public synchronized native void reset();

    public synchronized native void end();

    protected native void finalize();

    private native void init(boolean nowrap);
}
