package java.awt;

import java.awt.image.ImageObserver;

/**
 * Follows the loading of a set of images, each under an id, so that a program can wait until
 * all of them, or those of one id, are complete, failed or aborted.
 */
public class MediaTracker implements java.io.Serializable {
    private static final long serialVersionUID = -483174189758638095L;

    public static final int LOADING = 1;
    public static final int ABORTED = 2;
    public static final int ERRORED = 4;
    public static final int COMPLETE = 8;

    /** The states that end the loading of an image. */
    private static final int DONE = ABORTED | ERRORED | COMPLETE;

    Component target;
    private ImageEntry head;

    public MediaTracker(Component comp) {
        target = comp;
    }

    public void addImage(Image image, int id) {
        addImage(image, id, -1, -1);
    }

    public synchronized void addImage(Image image, int id, int w, int h) {
        ImageEntry entry = new ImageEntry(this, image, id, w, h);
        // Entries stay sorted by id, a new one after those of its id.
        if (head == null || head.id > id) {
            entry.next = head;
            head = entry;
            return;
        }
        ImageEntry cur = head;
        while (cur.next != null && cur.next.id <= id)
            cur = cur.next;
        entry.next = cur.next;
        cur.next = entry;
    }

    public boolean checkAll() {
        return checkAll(false);
    }

    public synchronized boolean checkAll(boolean load) {
        return allDone(false, 0, load);
    }

    public synchronized boolean isErrorAny() {
        for (ImageEntry e = head; e != null; e = e.next) {
            if ((e.getStatus(false, true) & ERRORED) != 0)
                return true;
        }
        return false;
    }

    public synchronized Object[] getErrorsAny() {
        return errors(false, 0);
    }

    public void waitForAll() throws InterruptedException {
        waitForAll(0);
    }

    public synchronized boolean waitForAll(long ms) throws InterruptedException {
        return waitFor(false, 0, ms);
    }

    public int statusAll(boolean load) {
        return status(false, 0, load);
    }

    public boolean checkID(int id) {
        return checkID(id, false);
    }

    public synchronized boolean checkID(int id, boolean load) {
        return allDone(true, id, load);
    }

    public synchronized boolean isErrorID(int id) {
        return (status(true, id, false) & ERRORED) != 0;
    }

    public synchronized Object[] getErrorsID(int id) {
        return errors(true, id);
    }

    public void waitForID(int id) throws InterruptedException {
        waitForID(id, 0);
    }

    public synchronized boolean waitForID(int id, long ms) throws InterruptedException {
        return waitFor(true, id, ms);
    }

    public int statusID(int id, boolean load) {
        return status(true, id, load);
    }

    public synchronized void removeImage(Image image) {
        remove(image, false, 0, false, 0, 0);
    }

    public synchronized void removeImage(Image image, int id) {
        remove(image, true, id, false, 0, 0);
    }

    public synchronized void removeImage(Image image, int id, int width, int height) {
        remove(image, true, id, true, width, height);
    }

    /** The states of every entry (of one id when byId), or'ed; loading starts when asked. */
    private synchronized int status(boolean byId, int id, boolean load) {
        int status = 0;
        for (ImageEntry e = head; e != null; e = e.next) {
            if (!byId || e.id == id)
                status |= e.getStatus(load, true);
        }
        return status;
    }

    /** Whether every entry (of one id when byId) has completed, failed or been aborted. */
    private boolean allDone(boolean byId, int id, boolean load) {
        boolean done = true;
        for (ImageEntry e = head; e != null; e = e.next) {
            if ((!byId || e.id == id) && (e.getStatus(load, true) & DONE) == 0)
                done = false;
        }
        return done;
    }

    private Object[] errors(boolean byId, int id) {
        int count = 0;
        for (ImageEntry e = head; e != null; e = e.next) {
            if ((!byId || e.id == id) && (e.getStatus(false, false) & ERRORED) != 0)
                count++;
        }
        if (count == 0)
            return null;
        Object[] result = new Object[count];
        count = 0;
        for (ImageEntry e = head; e != null; e = e.next) {
            if ((!byId || e.id == id) && (e.getStatus(false, false) & ERRORED) != 0)
                result[count++] = e.image;
        }
        return result;
    }

    /** Waits until no entry loads or ms have passed (0: no limit); true when all completed. */
    private boolean waitFor(boolean byId, int id, long ms) throws InterruptedException {
        long end = System.currentTimeMillis() + ms;
        boolean first = true;
        while (true) {
            int status = status(byId, id, first);
            if ((status & LOADING) == 0)
                return status == COMPLETE;
            first = false;
            long timeout = 0;
            if (ms != 0) {
                timeout = end - System.currentTimeMillis();
                if (timeout <= 0)
                    return false;
            }
            wait(timeout);
        }
    }

    private void remove(Image image, boolean byId, int id, boolean bySize, int w, int h) {
        ImageEntry prev = null;
        for (ImageEntry e = head; e != null; e = e.next) {
            boolean sizeMatches = !bySize || (e.width == w && e.height == h);
            if (e.image == image && (!byId || e.id == id) && sizeMatches) {
                e.cancelled = true;
                if (prev == null)
                    head = e.next;
                else
                    prev.next = e.next;
            } else {
                prev = e;
            }
        }
        notifyAll();
    }

    synchronized void stateChanged() {
        notifyAll();
    }

    /** One tracked image, which watches its own loading. */
    private static final class ImageEntry implements ImageObserver {
        final MediaTracker tracker;
        final Image image;
        final int id;
        final int width;
        final int height;
        ImageEntry next;
        int status;
        boolean cancelled;

        ImageEntry(MediaTracker tracker, Image image, int id, int width, int height) {
            this.tracker = tracker;
            this.image = image;
            this.id = id;
            this.width = width;
            this.height = height;
        }

        synchronized int getStatus(boolean doLoad, boolean doVerify) {
            if (doVerify) {
                int flags = tracker.target.checkImage(image, width, height, null);
                int s = parseFlags(flags);
                if (s == 0) {
                    if ((status & (ERRORED | COMPLETE)) != 0)
                        setStatus(ABORTED);
                } else if (s != status) {
                    setStatus(s);
                }
            }
            if (doLoad && status == 0) {
                setStatus(LOADING);
                if (tracker.target.prepareImage(image, width, height, this))
                    setStatus(COMPLETE);
            }
            return status;
        }

        private static int parseFlags(int infoflags) {
            if ((infoflags & ERROR) != 0)
                return ERRORED;
            if ((infoflags & ABORT) != 0)
                return ABORTED;
            if ((infoflags & (ALLBITS | FRAMEBITS)) != 0)
                return COMPLETE;
            return 0;
        }

        void setStatus(int flag) {
            synchronized (this) {
                status = flag;
            }
            tracker.stateChanged();
        }

        public boolean imageUpdate(Image img, int infoflags, int x, int y, int w, int h) {
            if (cancelled)
                return false;
            int s = parseFlags(infoflags);
            if (s != 0 && s != status)
                setStatus(s);
            return (status & LOADING) != 0;
        }
    }
}
