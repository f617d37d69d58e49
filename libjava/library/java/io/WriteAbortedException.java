package java.io;

/** A stream whose writer failed part way; detail is the writer's exception. */
public class WriteAbortedException extends ObjectStreamException {
    public Exception detail;

    public WriteAbortedException(String s, Exception ex) {
        super(s);
        detail = ex;
    }

    public String getMessage() {
        String s = super.getMessage();
        return detail == null ? s : s + "; " + detail.toString();
    }
}
