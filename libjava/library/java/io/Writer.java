package java.io;

/** A sink of characters; subclasses give write(char[], int, int), flush and close. */
public abstract class Writer {
    /** What the writer's methods synchronize on. */
    protected Object lock;

    protected Writer() {
        lock = this;
    }

    protected Writer(Object lock) {
        if (lock == null)
            throw new NullPointerException();
        this.lock = lock;
    }

    public void write(int c) throws IOException {
        char[] one = {(char) c};
        write(one, 0, 1);
    }

    public void write(char[] cbuf) throws IOException {
        write(cbuf, 0, cbuf.length);
    }

    public abstract void write(char[] cbuf, int off, int len) throws IOException;

    public void write(String str) throws IOException {
        write(str, 0, str.length());
    }

    public void write(String str, int off, int len) throws IOException {
        char[] chars = new char[len];
        str.getChars(off, off + len, chars, 0);
        write(chars, 0, len);
    }

    public abstract void flush() throws IOException;

    public abstract void close() throws IOException;

    /**
     * The platform's line separator ("line.separator"), which the writers and PrintStream end
     * their lines with; "\n" where it is not set or the security manager keeps it back.
     */
    static String lineSeparator() {
        try {
            String sep = System.getProperty("line.separator");
            return sep != null ? sep : "\n";
        } catch (SecurityException e) {
            return "\n";
        }
    }
}
