package java.io;

/** Thrown when an input or output operation fails or is interrupted. */
public class IOException extends Exception {
    public IOException() {
    }

    public IOException(String message) {
        super(message);
    }
}
