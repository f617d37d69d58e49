package java.lang;

/** Code that a thread runs. */
public interface Runnable {
    public abstract void run();
}
