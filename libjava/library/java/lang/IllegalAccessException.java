package java.lang;

/** Thrown when reflection reaches a member that the caller may not access. */
public class IllegalAccessException extends Exception {
    private static final long serialVersionUID = 6616958222490762034L;

    public IllegalAccessException() {
    }

    public IllegalAccessException(String message) {
        super(message);
    }
}
