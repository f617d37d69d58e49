package java.io;

/**
 * An output stream that prints values as text, in the platform's default encoding, and never
 * throws: a failure sets an error flag that checkError answers.
 */
public class PrintStream extends FilterOutputStream {
    private boolean autoFlush;
    private boolean trouble;
    private String lineSeparator;

    public PrintStream(OutputStream out) {
        this(out, false);
    }

    /** With autoFlush, every println, every byte array and every newline byte flushes. */
    public PrintStream(OutputStream out, boolean autoFlush) {
        super(out);
        if (out == null)
            throw new NullPointerException("Null output stream");
        this.autoFlush = autoFlush;
        lineSeparator = Writer.lineSeparator();
    }

    public void flush() {
        synchronized (this) {
            try {
                out.flush();
            } catch (IOException e) {
                trouble = true;
            }
        }
    }

    public void close() {
        synchronized (this) {
            try {
                out.flush();
                out.close();
            } catch (IOException e) {
                trouble = true;
            }
        }
    }

    public boolean checkError() {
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

    public void write(int b) {
        synchronized (this) {
            try {
                out.write(b);
                if (b == '\n' && autoFlush)
                    out.flush();
            } catch (IOException e) {
                failed(e);
            }
        }
    }

    public void write(byte[] buf, int off, int len) {
        synchronized (this) {
            try {
                out.write(buf, off, len);
                if (autoFlush)
                    out.flush();
            } catch (IOException e) {
                failed(e);
            }
        }
    }

    private void writeText(String s) {
        byte[] bytes = s.getBytes();
        synchronized (this) {
            try {
                out.write(bytes, 0, bytes.length);
                if (autoFlush && s.indexOf('\n') >= 0)
                    out.flush();
            } catch (IOException e) {
                failed(e);
            }
        }
    }

    private void newLine() {
        synchronized (this) {
            writeText(lineSeparator);
            if (autoFlush)
                flush();
        }
    }

    public void print(boolean b) {
        writeText(b ? "true" : "false");
    }

    public void print(char c) {
        writeText(String.valueOf(c));
    }

    public void print(int i) {
        writeText(String.valueOf(i));
    }

    public void print(long l) {
        writeText(String.valueOf(l));
    }

    public void print(float f) {
        writeText(String.valueOf(f));
    }

    public void print(double d) {
        writeText(String.valueOf(d));
    }

    public void print(char[] s) {
        writeText(new String(s));
    }

    public void print(String s) {
        writeText(s == null ? "null" : s);
    }

    public void print(Object obj) {
        writeText(String.valueOf(obj));
    }

    public void println() {
        newLine();
    }

    public void println(boolean x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(char x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(int x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(long x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(float x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(double x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(char[] x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(String x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }

    public void println(Object x) {
        synchronized (this) {
            print(x);
            newLine();
        }
    }
}
