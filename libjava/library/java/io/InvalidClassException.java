package java.io;

/** A class that cannot be serialized or restored: a wrong version, an unknown type, no access. */
public class InvalidClassException extends ObjectStreamException {
    private static final long serialVersionUID = -4333316296251054416L;

    public String classname;

    public InvalidClassException(String reason) {
        super(reason);
    }

    public InvalidClassException(String cname, String reason) {
        super(reason);
        classname = cname;
    }

    /** What the natives raise, without a message. */
    InvalidClassException() {
    }

    public String getMessage() {
        String reason = super.getMessage();
        return classname == null ? reason : classname + "; " + reason;
    }
}
