package java.awt;

/** Takes the events of one queue and dispatches each to the component or menu it is for. */
class EventDispatchThread extends Thread {
    private final EventQueue queue;

    EventDispatchThread(String name, EventQueue queue) {
        super(name);
        this.queue = queue;
        // Waiting for events keeps no program alive: what does is the toolkit's windows.
        setDaemon(true);
    }

    public void run() {
        while (true) {
            AWTEvent event;
            try {
                event = queue.getNextEvent();
            } catch (InterruptedException e) {
                return;
            }
            dispatch(event);
        }
    }

    /** Hands the event to its component or menu; also a modal dialog's show on this thread. */
    static void dispatch(AWTEvent event) {
        // A program's handler that throws must not stop the delivery of later events.
        try {
            Object src = event.getSource();
            if (src instanceof Component)
                ((Component) src).dispatchEvent(event);
            else if (src instanceof MenuComponent)
                ((MenuComponent) src).dispatchEvent(event);
        } catch (ThreadDeath death) {
            throw death;
        } catch (Throwable t) {
            System.err.println("Exception occurred during event dispatching:");
            t.printStackTrace();
        }
    }
}
