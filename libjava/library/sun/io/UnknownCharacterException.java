package sun.io;

/** A character that the encoding cannot write. */
public class UnknownCharacterException extends java.io.CharConversionException {
    public UnknownCharacterException() {
    }

    public UnknownCharacterException(String s) {
        super(s);
    }
}
