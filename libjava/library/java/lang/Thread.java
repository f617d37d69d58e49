package java.lang;

import java.security.AccessControlContext;
import java.security.AccessController;

/**
 * A thread of execution. Threads are green: the virtual machine switches between them itself.
 *
 * The natives read the fields from "peer" to "inheritedAccessControlContext" by name, and boot
 * calls "init" on the main thread's object, which it makes without a constructor.
 */
public class Thread implements Runnable {
    /** The thread record: 0 before start, -1 once ended. */
    private long peer;
    private int priority;
    private Runnable target;
    private ThreadGroup group;
    private String name;
    private boolean daemon;
    /** Requests made before the thread started, as bits: 1 interrupt, 2 suspend, 4 stop. */
    private int startflag;
    /** What a stop requested before the start throws. */
    private Throwable dead;
    private ClassLoader contextClassLoader;
    private AccessControlContext inheritedAccessControlContext;

    public static final int MIN_PRIORITY = 1;
    public static final int NORM_PRIORITY = 5;
    public static final int MAX_PRIORITY = 10;

    private static final long PEER_ENDED = -1L;
    private static int threadNumber;

    public Thread() {
        setUp(null, null, nextName());
    }

    public Thread(Runnable target) {
        setUp(null, target, nextName());
    }

    public Thread(ThreadGroup group, Runnable target) {
        setUp(group, target, nextName());
    }

    public Thread(String name) {
        setUp(null, null, name);
    }

    public Thread(ThreadGroup group, String name) {
        setUp(group, null, name);
    }

    public Thread(Runnable target, String name) {
        setUp(null, target, name);
    }

    public Thread(ThreadGroup group, Runnable target, String name) {
        setUp(group, target, name);
    }

    private static synchronized String nextName() {
        return "Thread-" + threadNumber++;
    }

    /** A new thread takes its group, priority, daemon state and context from the current one. */
    private void setUp(ThreadGroup g, Runnable target, String name) {
        Thread parent = currentThread();
        if (g == null) {
            SecurityManager sm = System.getSecurityManager();
            if (sm != null)
                g = sm.getThreadGroup();
            if (g == null)
                g = parent.getThreadGroup();
        }
        g.checkAccess();
        this.group = g;
        this.target = target;
        this.name = name == null ? nextName() : name;
        this.daemon = parent.isDaemon();
        this.priority = Math.min(parent.getPriority(), g.getMaxPriority());
        this.contextClassLoader = parent.contextClassLoader;
        // The new thread is held to the rights of the code that made it, or restricted code
        // could have trusted code run for it on a thread of its own.
        this.inheritedAccessControlContext = AccessController.getContext();
    }

    /** Makes the object of the thread that boot created into the main thread of group "main". */
    private void init() {
        ThreadGroup system = new ThreadGroup();
        group = new ThreadGroup(system, "main");
        name = "main";
        priority = NORM_PRIORITY;
        group.add(this);
    }

    public static native Thread currentThread();

    public static native void yield();

    public static void sleep(long millis) throws InterruptedException {
        sleep(millis, 0);
    }

    public static native void sleep(long millis, int nanos) throws InterruptedException;

    public synchronized void start() {
        if (peer != 0)
            throw new IllegalThreadStateException();
        group.add(this);
        start0();
    }

    /** What the thread does: its target's run, or a subclass's own. Started threads begin here. */
    public void run() {
        if (target != null)
            target.run();
    }

    public final void stop() {
        stop(new ThreadDeath());
    }

    public final synchronized void stop(Throwable obj) {
        checkAccess();
        if (obj == null)
            throw new NullPointerException();
        if (peer == PEER_ENDED)
            return;
        stop0(obj);
    }

    public native void interrupt();

    public static native boolean interrupted();

    public native boolean isInterrupted();

    public void destroy() {
        throw new NoSuchMethodError();
    }

    public final native boolean isAlive();

    public final void suspend() {
        checkAccess();
        suspend0();
    }

    public final void resume() {
        checkAccess();
        resume0();
    }

    public final void setPriority(int newPriority) {
        checkAccess();
        if (newPriority < MIN_PRIORITY || newPriority > MAX_PRIORITY)
            throw new IllegalArgumentException();
        int most = group.getMaxPriority();
        priority = newPriority > most ? most : newPriority;
    }

    public final int getPriority() {
        return priority;
    }

    public final void setName(String name) {
        checkAccess();
        if (name == null)
            throw new NullPointerException();
        this.name = name;
    }

    public final String getName() {
        return name;
    }

    public final ThreadGroup getThreadGroup() {
        return peer == PEER_ENDED ? null : group;
    }

    public static int activeCount() {
        return currentThread().getThreadGroup().activeCount();
    }

    public static int enumerate(Thread[] list) {
        return currentThread().getThreadGroup().enumerate(list);
    }

    public native int countStackFrames();

    public final synchronized void join(long millis) throws InterruptedException {
        if (millis < 0)
            throw new IllegalArgumentException();
        if (millis == 0) {
            while (isAlive())
                wait(0);
            return;
        }
        long end = System.currentTimeMillis() + millis;
        while (isAlive()) {
            long left = end - System.currentTimeMillis();
            if (left <= 0)
                return;
            wait(left);
        }
    }

    public final synchronized void join(long millis, int nanos) throws InterruptedException {
        if (millis < 0 || nanos < 0 || nanos > 999999)
            throw new IllegalArgumentException();
        if (nanos > 0 && millis < Long.MAX_VALUE)
            millis++;
        join(millis);
    }

    public final void join() throws InterruptedException {
        join(0);
    }

    public static void dumpStack() {
        new Exception("Stack trace").printStackTrace();
    }

    public final void setDaemon(boolean on) {
        checkAccess();
        if (isAlive())
            throw new IllegalThreadStateException();
        daemon = on;
    }

    public final boolean isDaemon() {
        return daemon;
    }

    public void checkAccess() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkAccess(this);
    }

    public ClassLoader getContextClassLoader() {
        return contextClassLoader;
    }

    public void setContextClassLoader(ClassLoader loader) {
        SecurityManager sm = System.getSecurityManager();
        // Changing the loader that other code will load through is as strong as making a loader.
        if (sm != null)
            sm.checkCreateClassLoader();
        contextClassLoader = loader;
    }

    public String toString() {
        ThreadGroup g = getThreadGroup();
        return "Thread[" + name + "," + priority + "," + (g != null ? g.getName() : "") + "]";
    }

    /** Sets the context loader without the permission check, for boot. */
    void setContextClassLoader0(ClassLoader loader) {
        contextClassLoader = loader;
    }

    private native void start0();

    private native void stop0(Throwable obj);

    /** Suspends without the access check, for the finaliser thread. */
    native void suspend0();

    private native void resume0();
}
