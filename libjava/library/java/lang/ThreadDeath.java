package java.lang;

/** Thrown in a thread that is stopped; a handler that catches it must throw it again. */
public class ThreadDeath extends Error {
    public ThreadDeath() {
    }

    public ThreadDeath(String message) {
        super(message);
    }
}
