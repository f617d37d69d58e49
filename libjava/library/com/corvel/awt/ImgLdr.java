package com.corvel.awt;

import java.util.Vector;

/**
 * The threads that decode images, so that asking for an image never waits for its bytes: up to
 * four run at once, each taking the next producer of the queue, and end when it is empty.
 */
final class ImgLdr implements Runnable {
    private static final int MAX_LOADERS = 4;
    private static final String THREAD_NAME = "Image Loader";

    private static final Vector queue = new Vector();
    private static int loaders;

    private ImgLdr() {
    }

    /** Queues a production; a new loader starts when all are busy and there is room for one. */
    static void load(ImgPImpl producer) {
        synchronized (queue) {
            queue.addElement(producer);
            if (loaders >= MAX_LOADERS)
                return;
            loaders++;
        }
        Thread thread = new Thread(new ImgLdr(), THREAD_NAME);
        thread.setDaemon(true);
        thread.start();
    }

    public void run() {
        boolean counted = true;
        try {
            for (;;) {
                ImgPImpl next;
                synchronized (queue) {
                    if (queue.isEmpty()) {
                        loaders--;
                        counted = false;
                        return;
                    }
                    next = (ImgPImpl) queue.elementAt(0);
                    queue.removeElementAt(0);
                }
                try {
                    next.produce();
                } catch (RuntimeException e) {
                    // One broken image must not stop the others.
                }
            }
        } finally {
            // A loader that an error ends leaves room for another, or no image would load again.
            if (counted) {
                synchronized (queue) {
                    loaders--;
                }
            }
        }
    }
}
