package java.awt;

/** A serious failure of the toolkit, such as a toolkit that cannot be loaded. */
public class AWTError extends Error {
    public AWTError(String msg) {
        super(msg);
    }
}
