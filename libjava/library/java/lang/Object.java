package java.lang;

/**
 * The root of every class. The virtual machine reaches these methods by their virtual-table
 * slots, which follow this declaration order: the constructor, clone, equals, finalize (slot 3,
 * called by the finaliser thread), getClass, hashCode, notify, notifyAll, toString and the three
 * waits. Keep the order, and declare nothing else here.
 */
public class Object {
    public Object() {
    }

    protected native Object clone() throws CloneNotSupportedException;

    public boolean equals(Object obj) {
        return this == obj;
    }

    protected void finalize() throws Throwable {
    }

    public final native Class getClass();

    public int hashCode() {
        return System.identityHashCode(this);
    }

    public final native void notify();

    public final native void notifyAll();

    public String toString() {
        return getClass().getName() + "@" + Integer.toHexString(hashCode());
    }

    public final void wait() throws InterruptedException {
        wait(0L, 0);
    }

    public final void wait(long millis) throws InterruptedException {
        wait(millis, 0);
    }

    public final native void wait(long millis, int nanos) throws InterruptedException;
}
