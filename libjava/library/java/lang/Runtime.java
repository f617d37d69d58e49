package java.lang;

import java.io.InputStream;
import java.io.OutputStream;

/** The running virtual machine: its memory, its end and its native libraries. */
public class Runtime {
    private static Runtime currentRuntime = new Runtime();

    private Runtime() {
    }

    public static Runtime getRuntime() {
        return currentRuntime;
    }

    /** Ends the virtual machine and every applet in it, when the security manager allows. */
    public void exit(int status) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkExit(status);
        exit0(status);
    }

    public static void runFinalizersOnExit(boolean value) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkExit(0);
    }

    public native long freeMemory();

    public native long totalMemory();

    public native void gc();

    /** Finalisation runs on its own thread, first whenever it has work: letting it run is enough. */
    public void runFinalization() {
        Thread.yield();
    }

    public void traceInstructions(boolean on) {
    }

    public void traceMethodCalls(boolean on) {
    }

    public synchronized void load(String filename) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkLink(filename);
        load0(filename, Class.getCallerClassLoader0());
    }

    public synchronized void loadLibrary(String libname) {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkLink(libname);
        loadLibrary0(libname, Class.getCallerClassLoader0());
    }

    public InputStream getLocalizedInputStream(InputStream in) {
        return in;
    }

    public OutputStream getLocalizedOutputStream(OutputStream out) {
        return out;
    }

    private static native void exit0(int status);

    private native void load0(String filename, Object loader);

    private native void loadLibrary0(String libname, Object loader);
}
