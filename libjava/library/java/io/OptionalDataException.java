package java.io;

/** Primitive data, or the end of an object's data, where readObject expected an object. */
public class OptionalDataException extends ObjectStreamException {
    /** The bytes of primitive data that can be read now. */
    public int length;
    /** Whether the object's own data ends here. */
    public boolean eof;

    OptionalDataException(int len) {
        length = len;
    }

    OptionalDataException(boolean end) {
        eof = end;
    }
}
