package java.util;

/** An object that Observers watch: it tells them, newest first, when it has changed. */
public class Observable {
    private boolean changed;
    private Vector obs = new Vector();

    public Observable() {
    }

    public synchronized void addObserver(Observer o) {
        if (o == null)
            throw new NullPointerException();
        if (!obs.contains(o))
            obs.addElement(o);
    }

    public synchronized void deleteObserver(Observer o) {
        obs.removeElement(o);
    }

    public void notifyObservers() {
        notifyObservers(null);
    }

    /**
     * Tells every observer when the object has changed, then clears the change. Observers are
     * called outside the monitor, from a copy of the list taken under it.
     */
    public void notifyObservers(Object arg) {
        Object[] snapshot;
        synchronized (this) {
            if (!changed)
                return;
            snapshot = new Object[obs.size()];
            obs.copyInto(snapshot);
            clearChanged();
        }
        for (int i = snapshot.length - 1; i >= 0; i--)
            ((Observer) snapshot[i]).update(this, arg);
    }

    public synchronized void deleteObservers() {
        obs.removeAllElements();
    }

    protected synchronized void setChanged() {
        changed = true;
    }

    protected synchronized void clearChanged() {
        changed = false;
    }

    public synchronized boolean hasChanged() {
        return changed;
    }

    public synchronized int countObservers() {
        return obs.size();
    }
}
