package java.lang;

import java.io.PrintStream;

/**
 * A set of threads and of further groups, forming a tree under the group "system". A thread
 * joins its group when it starts; the virtual machine calls remove when it ends, and
 * uncaughtException first when an exception ended it.
 */
public class ThreadGroup {
    private ThreadGroup parent;
    private String name;
    private int maxPriority;
    private boolean destroyed;
    private boolean daemon;
    private int nthreads;
    private Thread[] threads;
    private int ngroups;
    private ThreadGroup[] groups;

    private static final int FIRST_CAPACITY = 4;

    /** The root group, made by the main thread's set-up. */
    ThreadGroup() {
        name = "system";
        maxPriority = Thread.MAX_PRIORITY;
    }

    public ThreadGroup(String name) {
        this(Thread.currentThread().getThreadGroup(), name);
    }

    public ThreadGroup(ThreadGroup parent, String name) {
        if (parent == null)
            throw new NullPointerException();
        parent.checkAccess();
        this.parent = parent;
        this.name = name;
        this.maxPriority = parent.maxPriority;
        this.daemon = parent.daemon;
        parent.add(this);
    }

    public final String getName() {
        return name;
    }

    public final ThreadGroup getParent() {
        if (parent != null)
            parent.checkAccess();
        return parent;
    }

    public final int getMaxPriority() {
        return maxPriority;
    }

    public final boolean isDaemon() {
        return daemon;
    }

    public synchronized boolean isDestroyed() {
        return destroyed;
    }

    public final void setDaemon(boolean daemon) {
        checkAccess();
        this.daemon = daemon;
    }

    /** Lowers or raises the limit of this group and its subgroups, never above the parent's. */
    public final void setMaxPriority(int pri) {
        checkAccess();
        ThreadGroup[] snapshot;
        int count;
        synchronized (this) {
            if (pri < Thread.MIN_PRIORITY)
                maxPriority = Thread.MIN_PRIORITY;
            else if (parent != null && pri > parent.maxPriority)
                maxPriority = parent.maxPriority;
            else if (pri > Thread.MAX_PRIORITY)
                maxPriority = Thread.MAX_PRIORITY;
            else
                maxPriority = pri;
            count = ngroups;
            snapshot = copyGroups();
        }
        for (int i = 0; i < count; i++)
            snapshot[i].setMaxPriority(pri);
    }

    public final boolean parentOf(ThreadGroup g) {
        for (; g != null; g = g.parent) {
            if (g == this)
                return true;
        }
        return false;
    }

    public final void checkAccess() {
        SecurityManager sm = System.getSecurityManager();
        if (sm != null)
            sm.checkAccess(this);
    }

    public int activeCount() {
        int count;
        ThreadGroup[] snapshot;
        synchronized (this) {
            if (destroyed)
                return 0;
            count = nthreads;
            snapshot = copyGroups();
        }
        for (int i = 0; i < snapshot.length; i++)
            count += snapshot[i].activeCount();
        return count;
    }

    /** Enumerating hands out the threads, so it asks for the same access as changing them. */
    public int enumerate(Thread[] list) {
        checkAccess();
        return enumerateThreads(list, 0, true);
    }

    public int enumerate(Thread[] list, boolean recurse) {
        checkAccess();
        return enumerateThreads(list, 0, recurse);
    }

    private int enumerateThreads(Thread[] list, int n, boolean recurse) {
        ThreadGroup[] snapshot = null;
        synchronized (this) {
            if (destroyed)
                return n;
            for (int i = 0; i < nthreads && n < list.length; i++) {
                if (threads[i].isAlive())
                    list[n++] = threads[i];
            }
            if (recurse)
                snapshot = copyGroups();
        }
        if (snapshot != null) {
            for (int i = 0; i < snapshot.length && n < list.length; i++)
                n = snapshot[i].enumerateThreads(list, n, true);
        }
        return n;
    }

    public int activeGroupCount() {
        ThreadGroup[] snapshot;
        synchronized (this) {
            if (destroyed)
                return 0;
            snapshot = copyGroups();
        }
        int count = snapshot.length;
        for (int i = 0; i < snapshot.length; i++)
            count += snapshot[i].activeGroupCount();
        return count;
    }

    public int enumerate(ThreadGroup[] list) {
        checkAccess();
        return enumerateGroups(list, 0, true);
    }

    public int enumerate(ThreadGroup[] list, boolean recurse) {
        checkAccess();
        return enumerateGroups(list, 0, recurse);
    }

    private int enumerateGroups(ThreadGroup[] list, int n, boolean recurse) {
        ThreadGroup[] snapshot;
        synchronized (this) {
            if (destroyed)
                return n;
            snapshot = copyGroups();
        }
        for (int i = 0; i < snapshot.length && n < list.length; i++) {
            list[n++] = snapshot[i];
            if (recurse)
                n = snapshot[i].enumerateGroups(list, n, true);
        }
        return n;
    }

    public final void stop() {
        checkAccess();
        Thread[] all = allThreads();
        for (int i = 0; i < all.length; i++)
            all[i].stop();
    }

    public final void suspend() {
        checkAccess();
        Thread[] all = allThreads();
        for (int i = 0; i < all.length; i++)
            all[i].suspend();
    }

    public final void resume() {
        checkAccess();
        Thread[] all = allThreads();
        for (int i = 0; i < all.length; i++)
            all[i].resume();
    }

    /** Destroys an empty group and its subgroups, which must hold no threads either. */
    public final void destroy() {
        checkAccess();
        ThreadGroup[] snapshot;
        synchronized (this) {
            if (destroyed || nthreads > 0)
                throw new IllegalThreadStateException();
            snapshot = copyGroups();
        }
        for (int i = 0; i < snapshot.length; i++)
            snapshot[i].destroy();
        synchronized (this) {
            destroyed = true;
            ngroups = 0;
            groups = null;
            nthreads = 0;
            threads = null;
        }
        if (parent != null)
            parent.remove(this);
    }

    public void list() {
        list(System.out, 0);
    }

    private void list(PrintStream out, int indent) {
        ThreadGroup[] snapshot;
        Thread[] own;
        synchronized (this) {
            own = new Thread[nthreads];
            if (nthreads > 0)
                System.arraycopy(threads, 0, own, 0, nthreads);
            snapshot = copyGroups();
        }
        out.println(spaces(indent) + this);
        for (int i = 0; i < own.length; i++)
            out.println(spaces(indent + 4) + own[i]);
        for (int i = 0; i < snapshot.length; i++)
            snapshot[i].list(out, indent + 4);
    }

    private static String spaces(int n) {
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < n; i++)
            b.append(' ');
        return b.toString();
    }

    /** Called for a thread that an exception ended: the parent's handler, else a trace. */
    public void uncaughtException(Thread t, Throwable e) {
        if (parent != null)
            parent.uncaughtException(t, e);
        else if (!(e instanceof ThreadDeath))
            e.printStackTrace(System.err);
    }

    public boolean allowThreadSuspension(boolean b) {
        return true;
    }

    public String toString() {
        return getClass().getName() + "[name=" + name + ",maxpri=" + maxPriority + "]";
    }

    /** Adds a thread that is starting. */
    synchronized void add(Thread t) {
        if (destroyed)
            throw new IllegalThreadStateException();
        if (threads == null)
            threads = new Thread[FIRST_CAPACITY];
        else if (nthreads == threads.length) {
            Thread[] bigger = new Thread[nthreads * 2];
            System.arraycopy(threads, 0, bigger, 0, nthreads);
            threads = bigger;
        }
        threads[nthreads++] = t;
    }

    /** Removes a thread that has ended; a daemon group left empty destroys itself. */
    void remove(Thread t) {
        boolean empty;
        synchronized (this) {
            if (destroyed)
                return;
            for (int i = 0; i < nthreads; i++) {
                if (threads[i] == t) {
                    nthreads--;
                    System.arraycopy(threads, i + 1, threads, i, nthreads - i);
                    threads[nthreads] = null;
                    break;
                }
            }
            empty = daemon && nthreads == 0 && ngroups == 0;
        }
        if (empty)
            destroyQuietly();
    }

    private synchronized void add(ThreadGroup g) {
        if (destroyed)
            throw new IllegalThreadStateException();
        if (groups == null)
            groups = new ThreadGroup[FIRST_CAPACITY];
        else if (ngroups == groups.length) {
            ThreadGroup[] bigger = new ThreadGroup[ngroups * 2];
            System.arraycopy(groups, 0, bigger, 0, ngroups);
            groups = bigger;
        }
        groups[ngroups++] = g;
    }

    private void remove(ThreadGroup g) {
        boolean empty;
        synchronized (this) {
            if (destroyed)
                return;
            for (int i = 0; i < ngroups; i++) {
                if (groups[i] == g) {
                    ngroups--;
                    System.arraycopy(groups, i + 1, groups, i, ngroups - i);
                    groups[ngroups] = null;
                    break;
                }
            }
            empty = daemon && nthreads == 0 && ngroups == 0;
        }
        if (empty)
            destroyQuietly();
    }

    /** What destroy does, for the clean-up of daemon groups, which needs no permission. */
    private void destroyQuietly() {
        synchronized (this) {
            if (destroyed)
                return;
            destroyed = true;
        }
        if (parent != null)
            parent.remove(this);
    }

    private ThreadGroup[] copyGroups() {
        ThreadGroup[] copy = new ThreadGroup[ngroups];
        if (ngroups > 0)
            System.arraycopy(groups, 0, copy, 0, ngroups);
        return copy;
    }

    private Thread[] allThreads() {
        Thread[] list = new Thread[activeCount()];
        int n = enumerate(list);
        Thread[] exact = new Thread[n];
        System.arraycopy(list, 0, exact, 0, n);
        return exact;
    }
}
