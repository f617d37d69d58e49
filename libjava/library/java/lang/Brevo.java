package java.lang;

/**
 * The finaliser thread, started at boot. The collector queues unreachable objects whose class
 * overrides finalize and resumes this thread, which the scheduler then runs first; it calls
 * each object's finalize and suspends itself when the queue is empty.
 */
final class Brevo extends Thread {
    private Brevo() {
        super("Finalizer");
        setDaemon(true);
    }

    private static void run_brevo() {
        new Brevo().start();
    }

    public void run() {
        setup0();
        for (;;) {
            Object o;
            while ((o = get_reclaimed0()) != null) {
                try {
                    invoke_finalize0(o);
                } catch (Throwable ignored) {
                    // The language drops what a finaliser throws.
                }
                o = null;
            }
            suspend0();
        }
    }

    /** Marks this thread as background work, not counted when the VM asks what is left. */
    private native void setup0();

    /** The next object awaiting finalisation, taken off the collector's queue, or null. */
    private static native Object get_reclaimed0();

    /** Calls o.finalize() through its virtual-table slot. */
    private static native void invoke_finalize0(Object o);
}
