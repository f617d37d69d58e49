package java.lang;

/** Thrown when the bytecode of a class fails verification. */
public class VerifyError extends LinkageError {
    public VerifyError() {
    }

    public VerifyError(String message) {
        super(message);
    }
}
