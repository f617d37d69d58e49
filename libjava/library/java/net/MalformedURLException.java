package java.net;

/** Thrown when a URL's text cannot be parsed or names no known protocol. */
public class MalformedURLException extends java.io.IOException {
    public MalformedURLException() {
    }

    public MalformedURLException(String message) {
        super(message);
    }
}
