package java.awt;

/**
 * The queue of events waiting for the event thread, oldest first. Making a queue starts the
 * thread that takes its events and hands each to its source's dispatchEvent.
 */
public class EventQueue {
    private static int threadCount;

    /** The queued events, linked oldest first. */
    private QueuedEvent head;
    private QueuedEvent tail;

    public EventQueue() {
        String name;
        synchronized (EventQueue.class) {
            name = "AWT-EventQueue-" + threadCount++;
        }
        new EventDispatchThread(name, this).start();
    }

    public synchronized void postEvent(AWTEvent theEvent) {
        QueuedEvent item = new QueuedEvent(theEvent);
        if (tail == null)
            head = item;
        else
            tail.next = item;
        tail = item;
        notifyAll();
    }

    /** Takes the oldest event, waiting for one to be posted when the queue is empty. */
    public synchronized AWTEvent getNextEvent() throws InterruptedException {
        while (head == null)
            wait();
        QueuedEvent item = head;
        head = item.next;
        if (head == null)
            tail = null;
        return item.event;
    }

    public synchronized AWTEvent peekEvent() {
        return head != null ? head.event : null;
    }

    public synchronized AWTEvent peekEvent(int id) {
        for (QueuedEvent q = head; q != null; q = q.next) {
            if (q.event.getID() == id)
                return q.event;
        }
        return null;
    }

    private static final class QueuedEvent {
        final AWTEvent event;
        QueuedEvent next;

        QueuedEvent(AWTEvent event) {
            this.event = event;
        }
    }
}
