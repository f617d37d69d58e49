import com.corvel.awt.SystemEventHandler;
import com.corvel.awt.XrwEvtQ;
import com.corvel.awt.XrwToolkit;
import java.awt.Button;
import java.awt.Toolkit;
import java.awt.event.ActionEvent;

/**
 * The event thread handles a native event that needs a lock which main holds, as the applet
 * manager's handlers need the components' lock, while main, holding it, looks a peer up and posts
 * an event: main must get through, and then the handler.
 */
public class EventLockOrder implements SystemEventHandler {
    static final Object treeLock = new Object();
    static volatile boolean entered;
    static volatile boolean handled;

    public void systemEvent(int id, int x, int y, int data1) {
        entered = true;
        synchronized (treeLock) {
            System.out.println("handled " + id);
            handled = true;
        }
    }

    public static void main(String[] args) {
        XrwToolkit.setSystemEventHandler(new EventLockOrder());
        XrwEvtQ queue = (XrwEvtQ) Toolkit.getDefaultToolkit().getSystemEventQueue();
        synchronized (treeLock) {
            System.out.println("ready");
            while (!entered)
                Thread.yield();
            System.out.println("peer " + queue.peerOf(1));
            queue.postEvent(new ActionEvent(new Button(), ActionEvent.ACTION_PERFORMED, "posted"));
            System.out.println("posted");
        }
        while (!handled)
            Thread.yield();
        System.out.println("done");
        System.exit(0);
    }
}
