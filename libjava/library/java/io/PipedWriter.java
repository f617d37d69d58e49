package java.io;

/** The writing end of a pipe of characters: each char written goes to the connected PipedReader. */
public class PipedWriter extends Writer {
    private PipedReader sink;

    public PipedWriter(PipedReader snk) throws IOException {
        connect(snk);
    }

    public PipedWriter() {
    }

    public synchronized void connect(PipedReader snk) throws IOException {
        if (snk == null)
            throw new NullPointerException();
        if (sink != null || snk.ends.connected)
            throw new IOException("Already connected");
        sink = snk;
        snk.in = -1;
        snk.out = 0;
        snk.ends.connected = true;
    }

    public void write(int b) throws IOException {
        if (sink == null)
            throw new IOException("Pipe not connected");
        sink.receive(b);
    }

    public void write(char[] b, int off, int len) throws IOException {
        if (sink == null)
            throw new IOException("Pipe not connected");
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len > 0)
            sink.receive(b, off, len);
    }

    /** Wakes a reader that waits for chars. */
    public synchronized void flush() throws IOException {
        if (sink != null) {
            synchronized (sink) {
                sink.notifyAll();
            }
        }
    }

    public void close() throws IOException {
        if (sink != null)
            sink.receivedLast();
    }
}
