// Endless recursion through a native that calls back into Java: Class.newInstance runs the
// constructor, which asks for another instance.
public class NativeRecursion implements Runnable {
    public NativeRecursion() throws Exception {
        NativeRecursion.class.newInstance();
    }

    public void run() {
    }
}
