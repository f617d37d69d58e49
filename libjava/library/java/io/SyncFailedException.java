package java.io;

/** Thrown when a descriptor's data cannot be forced out to its device. */
public class SyncFailedException extends IOException {
    public SyncFailedException() {
    }

    public SyncFailedException(String message) {
        super(message);
    }
}
