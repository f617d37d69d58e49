package java.awt;

/** A component was asked for something its state does not allow. */
public class IllegalComponentStateException extends IllegalStateException {
    public IllegalComponentStateException() {
    }

    public IllegalComponentStateException(String msg) {
        super(msg);
    }
}
