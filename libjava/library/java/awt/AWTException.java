package java.awt;

/** A failure of the toolkit that a program can handle. */
public class AWTException extends Exception {
    public AWTException(String msg) {
        super(msg);
    }
}
