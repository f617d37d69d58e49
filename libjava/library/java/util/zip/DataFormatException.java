package java.util.zip;

/** Compressed data that is not valid deflate data. */
public class DataFormatException extends Exception {
    public DataFormatException() {
        super();
    }

    public DataFormatException(String s) {
        super(s);
    }
}
