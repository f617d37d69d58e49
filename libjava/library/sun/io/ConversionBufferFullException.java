package sun.io;

/** No room left in the output buffer; the converter's indexes say how far it got. */
public class ConversionBufferFullException extends java.io.CharConversionException {
    public ConversionBufferFullException() {
    }

    public ConversionBufferFullException(String s) {
        super(s);
    }
}
