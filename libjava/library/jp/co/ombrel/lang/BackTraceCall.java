package jp.co.ombrel.lang;

/**
 * The marker that Throwable's trace request raises. The exception dispatcher records the stack in
 * the marker, from which Throwable.fillInStackTrace takes it; the marker is never seen by
 * other code.
 */
public class BackTraceCall extends Throwable {
    public BackTraceCall() {
    }

    /** The marker's trace is recorded by the dispatcher: asking for one here would recurse. */
    public Throwable fillInStackTrace() {
        return this;
    }
}
