package java.lang;

/** Thrown in a thread that is stopped; a handler that catches it must throw it again. */
public class ThreadDeath extends Error {
    private static final long serialVersionUID = -4417128565033088268L;

    public ThreadDeath() {
    }

    public ThreadDeath(String message) {
        super(message);
    }
}
