package java.lang;

/** Thrown when a class depends on another that changed incompatibly. */
public class LinkageError extends Error {
    private static final long serialVersionUID = 3579600108157160122L;

    public LinkageError() {
    }

    public LinkageError(String message) {
        super(message);
    }
}
