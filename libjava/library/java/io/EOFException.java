package java.io;

/** Thrown when input ends before what was asked for was read. */
public class EOFException extends IOException {
    public EOFException() {
    }

    public EOFException(String message) {
        super(message);
    }
}
