package java.io;

/**
 * The two ends of a pipe between threads, for bytes and for chars alike: whether it is connected,
 * which end closed, which threads last wrote and read, and the waits of each side. The reading
 * end owns one and holds its own monitor around every call, and that monitor is the one waited
 * on. The circular buffer and its indices stay with the reading end, since a PipedInputStream's
 * are protected fields that its subclasses see; the arithmetic on them is here.
 */
final class PipeEnds {
    /** How long a side waits before it looks whether the other side's thread still lives. */
    private static final long WAIT_MILLIS = 1000;
    /** How many more waits a reader gives a writer whose thread has died: it may yet close. */
    static final int WAITS_AFTER_WRITER_DIED = 2;
    /** What awaitData answers once the writer has closed and nothing is left. */
    static final int WRITER_CLOSED = -1;

    boolean connected;
    boolean closedByWriter;
    boolean closedByReader;
    private Thread readSide;
    private Thread writeSide;

    /** Checks that the writer may write, and notes its thread. */
    void startWrite() throws IOException {
        if (!connected)
            throw new IOException("Pipe not connected");
        if (closedByWriter || closedByReader)
            throw new IOException("Pipe closed");
        if (readSide != null && !readSide.isAlive())
            throw new IOException("Read end dead");
        writeSide = Thread.currentThread();
    }

    /** Wakes the reader and waits a while for it to make room in a full buffer. */
    void awaitRoom(Object lock) throws IOException {
        if (readSide != null && !readSide.isAlive())
            throw new IOException("Pipe broken");
        pause(lock);
        if (closedByReader)
            throw new IOException("Pipe closed");
    }

    /** Checks that the reader may read, from an empty buffer or not, and notes its thread. */
    void startRead(boolean empty) throws IOException {
        checkRead(empty);
        readSide = Thread.currentThread();
    }

    /** Checks that the reader may read, without noting its thread. */
    void checkRead(boolean empty) throws IOException {
        if (!connected)
            throw new IOException("Pipe not connected");
        if (closedByReader)
            throw new IOException("Pipe closed");
        if (writeSide != null && !writeSide.isAlive() && !closedByWriter && empty)
            throw new IOException("Write end dead");
    }

    /**
     * Wakes the writer and waits a while for data in an empty buffer. tries counts the waits left
     * once the writer's thread is found dead; the answer is what is left of them, or
     * WRITER_CLOSED at the end of the stream.
     */
    int awaitData(Object lock, int tries) throws IOException {
        if (closedByWriter)
            return WRITER_CLOSED;
        if (writeSide != null && !writeSide.isAlive() && --tries < 0)
            throw new IOException("Pipe broken");
        pause(lock);
        return tries;
    }

    private static void pause(Object lock) throws IOException {
        lock.notifyAll();
        try {
            lock.wait(WAIT_MILLIS);
        } catch (InterruptedException e) {
            throw new InterruptedIOException();
        }
    }

    /** How many places from in can take data before out or the end of the buffer. */
    static int roomAt(int in, int out, int length) {
        return in < out ? out - in : length - in;
    }

    /** How many places from out hold data before in or the end of the buffer. */
    static int dataAt(int in, int out, int length) {
        return in > out ? in - out : length - out;
    }
}
