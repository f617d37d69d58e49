package java.util;

/** Thrown when an element is asked of an empty stack. */
public class EmptyStackException extends RuntimeException {
    public EmptyStackException() {
    }
}
