package java.lang;

/** Thrown when the bytes of a class are not a well-formed class file. */
public class ClassFormatError extends LinkageError {
    public ClassFormatError() {
    }

    public ClassFormatError(String message) {
        super(message);
    }
}
