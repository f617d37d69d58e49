package java.security;

import java.io.PrintStream;
import java.io.PrintWriter;

/** The checked exception that a privileged action threw. */
public class PrivilegedActionException extends Exception {
    private static final long serialVersionUID = 4724086851538908602L;

    // The access-control natives make this exception with the constructor below.
    private Exception exception;

    public PrivilegedActionException(Exception exception) {
        this.exception = exception;
    }

    public Exception getException() {
        return exception;
    }

    public void printStackTrace() {
        printStackTrace(System.err);
    }

    public void printStackTrace(PrintStream ps) {
        synchronized (ps) {
            if (exception != null) {
                ps.print("java.security.PrivilegedActionException: ");
                exception.printStackTrace(ps);
            } else {
                super.printStackTrace(ps);
            }
        }
    }

    public void printStackTrace(PrintWriter pw) {
        synchronized (pw) {
            if (exception != null) {
                pw.print("java.security.PrivilegedActionException: ");
                exception.printStackTrace(pw);
            } else {
                super.printStackTrace(pw);
            }
        }
    }

    public String toString() {
        String cause = exception != null ? exception.toString() : "null";
        return "java.security.PrivilegedActionException: " + cause;
    }
}
