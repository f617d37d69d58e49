package java.io;

/**
 * The reading end of a pipe between two threads: what the connected PipedOutputStream writes
 * waits in a circular buffer until it is read here.
 */
public class PipedInputStream extends InputStream {
    protected static final int PIPE_SIZE = 1024;
    protected byte[] buffer = new byte[PIPE_SIZE];
    /** Where the next byte received goes; less than 0 when the buffer is empty. */
    protected int in = -1;
    /** Where the next byte read comes from; equal to in when the buffer is full. */
    protected int out;

    /** Connection, closing and the threads of both sides; waits use this object's monitor. */
    final PipeEnds ends = new PipeEnds();

    public PipedInputStream(PipedOutputStream src) throws IOException {
        connect(src);
    }

    public PipedInputStream() {
    }

    public void connect(PipedOutputStream src) throws IOException {
        src.connect(this);
    }

    /** Takes one byte from the writer, waiting while the buffer is full. */
    protected synchronized void receive(int b) throws IOException {
        ends.startWrite();
        while (in == out)
            ends.awaitRoom(this);
        if (in < 0) {
            in = 0;
            out = 0;
        }
        buffer[in++] = (byte) b;
        if (in >= buffer.length)
            in = 0;
    }

    synchronized void receive(byte[] b, int off, int len) throws IOException {
        ends.startWrite();
        while (len > 0) {
            while (in == out)
                ends.awaitRoom(this);
            if (in < 0) {
                in = 0;
                out = 0;
            }
            int n = Math.min(PipeEnds.roomAt(in, out, buffer.length), len);
            System.arraycopy(b, off, buffer, in, n);
            in += n;
            off += n;
            len -= n;
            if (in >= buffer.length)
                in = 0;
        }
    }

    /** The writer closed its end: what is buffered is still read, and then the end. */
    synchronized void receivedLast() {
        ends.closedByWriter = true;
        notifyAll();
    }

    public synchronized int read() throws IOException {
        ends.startRead(in < 0);
        for (int tries = PipeEnds.WAITS_AFTER_WRITER_DIED; in < 0;) {
            tries = ends.awaitData(this, tries);
            if (tries == PipeEnds.WRITER_CLOSED)
                return -1;
        }
        int b = buffer[out++] & 0xFF;
        if (out >= buffer.length)
            out = 0;
        if (in == out)
            in = -1;
        return b;
    }

    public synchronized int read(byte[] b, int off, int len) throws IOException {
        if (b == null)
            throw new NullPointerException();
        if (off < 0 || len < 0 || off > b.length - len)
            throw new IndexOutOfBoundsException();
        if (len == 0)
            return 0;
        int c = read();
        if (c < 0)
            return -1;
        b[off] = (byte) c;
        int n = 1;
        while (in >= 0 && n < len) {
            int chunk = Math.min(PipeEnds.dataAt(in, out, buffer.length), len - n);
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

    public synchronized int available() throws IOException {
        if (in < 0)
            return 0;
        if (in == out)
            return buffer.length;
        return in > out ? in - out : in + buffer.length - out;
    }

    public void close() throws IOException {
        synchronized (this) {
            ends.closedByReader = true;
            in = -1;
            notifyAll();
        }
    }
}
