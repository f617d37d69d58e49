package java.lang;

/** Thrown when a thread that waits or sleeps is interrupted. */
public class InterruptedException extends Exception {
    public InterruptedException() {
    }

    public InterruptedException(String message) {
        super(message);
    }
}
