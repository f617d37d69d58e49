package java.io;

/**
 * A writer that prints values as text and never throws: a failure sets an error flag that
 * checkError answers. With autoFlush, every println flushes.
 */
public class PrintWriter extends Writer {
    protected Writer out;
    private boolean autoFlush;
    private boolean trouble;
    private String lineSeparator;

    public PrintWriter(Writer out) {
        this(out, false);
    }

    public PrintWriter(Writer out, boolean autoFlush) {
        super(out);
        this.out = out;
        this.autoFlush = autoFlush;
        lineSeparator = Writer.lineSeparator();
    }

    public PrintWriter(OutputStream out) {
        this(out, false);
    }

    public PrintWriter(OutputStream out, boolean autoFlush) {
        this(new BufferedWriter(new OutputStreamWriter(out)), autoFlush);
    }

    private void ensureOpen() throws IOException {
        if (out == null)
            throw new IOException("Stream closed");
    }

    public void flush() {
        synchronized (lock) {
            try {
                ensureOpen();
                out.flush();
            } catch (IOException e) {
                trouble = true;
            }
        }
    }

    public void close() {
        synchronized (lock) {
            try {
                if (out == null)
                    return;
                out.close();
                out = null;
            } catch (IOException e) {
                trouble = true;
            }
        }
    }

    public boolean checkError() {
        if (out != null)
            flush();
        return trouble;
    }

    protected void setError() {
        trouble = true;
    }

    /** A failed write sets the error flag; an interrupted one hands the interrupt to the thread. */
    private void failed(IOException e) {
        if (e instanceof InterruptedIOException)
            Thread.currentThread().interrupt();
        else
            trouble = true;
    }

    public void write(int c) {
        synchronized (lock) {
            try {
                ensureOpen();
                out.write(c);
            } catch (IOException e) {
                failed(e);
            }
        }
    }

    public void write(char[] buf, int off, int len) {
        synchronized (lock) {
            try {
                ensureOpen();
                out.write(buf, off, len);
            } catch (IOException e) {
                failed(e);
            }
        }
    }

    public void write(char[] buf) {
        write(buf, 0, buf.length);
    }

    public void write(String s, int off, int len) {
        synchronized (lock) {
            try {
                ensureOpen();
                out.write(s, off, len);
            } catch (IOException e) {
                failed(e);
            }
        }
    }

    public void write(String s) {
        write(s, 0, s.length());
    }

    private void newLine() {
        synchronized (lock) {
            write(lineSeparator);
            if (autoFlush)
                flush();
        }
    }

    public void print(boolean b) {
        write(b ? "true" : "false");
    }

    public void print(char c) {
        write(c);
    }

    public void print(int i) {
        write(String.valueOf(i));
    }

    public void print(long l) {
        write(String.valueOf(l));
    }

    public void print(float f) {
        write(String.valueOf(f));
    }

    public void print(double d) {
        write(String.valueOf(d));
    }

    public void print(char[] s) {
        write(s);
    }

    public void print(String s) {
        write(s == null ? "null" : s);
    }

    public void print(Object obj) {
        write(String.valueOf(obj));
    }

    public void println() {
        newLine();
    }

    public void println(boolean x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(char x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(int x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(long x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(float x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(double x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(char[] x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(String x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }

    public void println(Object x) {
        synchronized (lock) {
            print(x);
            newLine();
        }
    }
}
