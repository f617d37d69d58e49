package java.io;

/** Thrown when a descriptor's data cannot be forced out to its device. */
public class SyncFailedException extends IOException {
    private static final long serialVersionUID = -2353342684412443330L;

    public SyncFailedException() {
    }

    public SyncFailedException(String message) {
        super(message);
    }
}
