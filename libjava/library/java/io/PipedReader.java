package java.io;

/**
 * The reading end of a pipe of characters between two threads: what the connected PipedWriter
 * writes waits in a circular buffer until it is read here.
 */
public class PipedReader extends Reader {
    private static final int PIPE_SIZE = 1024;
    private char[] buffer = new char[PIPE_SIZE];
    /** Where the next char received goes; less than 0 when the buffer is empty. */
    int in = -1;
    /** Where the next char read comes from; equal to in when the buffer is full. */
    int out;

    boolean connected;
    boolean closedByWriter;
    private boolean closedByReader;
    private Thread readSide;
    private Thread writeSide;

    /** How long a side waits before it looks whether the other side's thread still lives. */
    private static final long WAIT_MILLIS = 1000;

    public PipedReader(PipedWriter src) throws IOException {
        connect(src);
    }

    public PipedReader() {
    }

    public void connect(PipedWriter src) throws IOException {
        src.connect(this);
    }

    /** Takes one char from the writer, waiting while the buffer is full. */
    synchronized void receive(int b) throws IOException {
        checkWritable();
        writeSide = Thread.currentThread();
        while (in == out)
            waitForRoom();
        if (in < 0) {
            in = 0;
            out = 0;
        }
        buffer[in++] = (char) b;
        if (in >= buffer.length)
            in = 0;
    }

    synchronized void receive(char[] b, int off, int len) throws IOException {
        checkWritable();
        writeSide = Thread.currentThread();
        while (len > 0) {
            while (in == out)
                waitForRoom();
            if (in < 0) {
                in = 0;
                out = 0;
            }
            int room = in < out ? out - in : buffer.length - in;
            int n = Math.min(room, len);
            System.arraycopy(b, off, buffer, in, n);
            in += n;
            off += n;
            len -= n;
            if (in >= buffer.length)
                in = 0;
        }
    }

    private void checkWritable() throws IOException {
        if (!connected)
            throw new IOException("Pipe not connected");
        if (closedByWriter || closedByReader)
            throw new IOException("Pipe closed");
        if (readSide != null && !readSide.isAlive())
            throw new IOException("Read end dead");
    }

    private void waitForRoom() throws IOException {
        if (readSide != null && !readSide.isAlive())
            throw new IOException("Pipe broken");
        notifyAll();
        try {
            wait(WAIT_MILLIS);
        } catch (InterruptedException e) {
            throw new InterruptedIOException();
        }
        if (closedByReader)
            throw new IOException("Pipe closed");
    }

    /** The writer closed its end: what is buffered is still read, and then the end. */
    synchronized void receivedLast() {
        closedByWriter = true;
        notifyAll();
    }

    public synchronized int read() throws IOException {
        checkReadable();
        readSide = Thread.currentThread();
        int tries = 2;
        while (in < 0) {
            if (closedByWriter)
                return -1;
            if (writeSide != null && !writeSide.isAlive() && --tries < 0)
                throw new IOException("Pipe broken");
            notifyAll();
            try {
                wait(WAIT_MILLIS);
            } catch (InterruptedException e) {
                throw new InterruptedIOException();
            }
        }
        int b = buffer[out++];
        if (out >= buffer.length)
            out = 0;
        if (in == out)
            in = -1;
        return b;
    }

    public synchronized int read(char[] b, int off, int len) throws IOException {
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int c = read();
        if (c < 0)
            return -1;
        b[off] = (char) c;
        int n = 1;
        while (in >= 0 && n < len) {
            int available = in > out ? in - out : buffer.length - out;
            int chunk = Math.min(available, len - n);
            System.arraycopy(buffer, out, b, off + n, chunk);
            out += chunk;
            n += chunk;
            if (out >= buffer.length)
                out = 0;
            if (in == out)
                in = -1;
        }
        return n;
    }

    private void checkReadable() throws IOException {
        if (!connected)
            throw new IOException("Pipe not connected");
        if (closedByReader)
            throw new IOException("Pipe closed");
        if (writeSide != null && !writeSide.isAlive() && !closedByWriter && in < 0)
            throw new IOException("Write end dead");
    }

    /** Whether a char waits to be read. */
    public synchronized boolean ready() throws IOException {
        checkReadable();
        return in >= 0;
    }

    public void close() throws IOException {
        synchronized (this) {
            closedByReader = true;
            in = -1;
            notifyAll();
        }
    }
}
