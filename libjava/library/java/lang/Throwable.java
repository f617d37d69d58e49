package java.lang;

import java.io.PrintStream;

/**
 * The base of everything that can be thrown. Exceptions that the virtual machine raises are made
 * with the no-argument constructor, and some objects of the virtual machine's own are never
 * constructed at all, so every method here copes with both fields null.
 */
public class Throwable implements java.io.Serializable {
    private static final long serialVersionUID = -3042686055658047285L;

    // The natives and the backtrace recorder name these fields; "backtrace" must stay the first.
    /** The stack trace, a String[] of "class.method(descriptor):pc NNNNN" lines, innermost first. */
    private transient Object backtrace;
    private String detailMessage;

    public Throwable() {
        fillInStackTrace();
    }

    public Throwable(String message) {
        fillInStackTrace();
        detailMessage = message;
    }

    public String getMessage() {
        return detailMessage;
    }

    public String getLocalizedMessage() {
        return getMessage();
    }

    public String toString() {
        String message = getLocalizedMessage();
        String name = getClass().getName();
        return message != null ? name + ": " + message : name;
    }

    public void printStackTrace() {
        printStackTrace(System.err);
    }

    public void printStackTrace(PrintStream s) {
        synchronized (s) {
            s.println(this);
            if (backtrace instanceof String[]) {
                String[] frames = (String[]) backtrace;
                for (int i = 0; i < frames.length; i++) {
                    if (frames[i] != null)
                        s.println("\tat " + frames[i]);
                }
            }
        }
    }

    /** Records the frames of the calling thread in this throwable, replacing an earlier trace. */
    public native Throwable fillInStackTrace();

    /** Asks the virtual machine for the trace; the native above completes the request. */
    private native void fillInStackTrace0();
}
