package java.net;

/** Thrown when a URL connection cannot do what was asked of it, such as give an output stream. */
public class UnknownServiceException extends java.io.IOException {
    public UnknownServiceException() {
    }

    public UnknownServiceException(String message) {
        super(message);
    }
}
