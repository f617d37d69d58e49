package java.lang;

/** Thrown when the bytes of a class are not a well-formed class file. */
public class ClassFormatError extends LinkageError {
    private static final long serialVersionUID = -8420114879011949195L;

    public ClassFormatError() {
    }

    public ClassFormatError(String message) {
        super(message);
    }
}
