package java.lang;

/** Thrown when a class is found to be its own superclass or superinterface. */
public class ClassCircularityError extends LinkageError {
    private static final long serialVersionUID = 1054362542914539689L;

    public ClassCircularityError() {
    }

    public ClassCircularityError(String message) {
        super(message);
    }
}
