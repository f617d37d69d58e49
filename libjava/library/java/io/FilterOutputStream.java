package java.io;

/** An output stream that passes everything to another, for subclasses to change. */
public class FilterOutputStream extends OutputStream {
    protected OutputStream out;

    public FilterOutputStream(OutputStream out) {
        this.out = out;
    }

    public void write(int b) throws IOException {
        out.write(b);
    }

    public void write(byte[] b) throws IOException {
        write(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        for (int i = 0; i < len; i++)
            write(b[off + i]);
    }

    public void flush() throws IOException {
        out.flush();
    }

    /** Flushes, then closes the stream below even when the flush fails. */
    public void close() throws IOException {
        try {
            flush();
        } catch (IOException ignored) {
            // The close below reports the stream's state.
        }
        out.close();
    }
}
