package java.io;

/** The base of the exceptions that object streams raise. */
public abstract class ObjectStreamException extends IOException {
    protected ObjectStreamException() {
    }

    protected ObjectStreamException(String classname) {
        super(classname);
    }
}
