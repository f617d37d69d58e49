package sun.io;

/** Bytes that are no character of the encoding. */
public class MalformedInputException extends java.io.CharConversionException {
    public MalformedInputException() {
    }

    public MalformedInputException(String s) {
        super(s);
    }
}
