import com.corvel.awt.GuiObj;
import com.corvel.awt.SystemEventHandler;
import com.corvel.awt.XrwEvtQ;
import com.corvel.awt.XrwToolkit;
import java.awt.Toolkit;

/**
 * Registers itself for the native events of the peer id given, and prints each event that the
 * event thread hands it: the control events of that peer and the applet events.
 */
public class NativeEvents implements GuiObj, SystemEventHandler {
    private int seen;

    public synchronized void peerEvent(int id, int x, int y, int data1, int data2, int modifiers) {
        System.out.println("peer " + id + " " + x + " " + y + " " + data1 + " " + data2 + " "
                + modifiers);
        seen++;
        notifyAll();
    }

    public synchronized void systemEvent(int id, int x, int y, int data1) {
        System.out.println("system " + id + " " + x + " " + y + " " + data1);
        seen++;
        notifyAll();
    }

    public static void main(String[] args) throws InterruptedException {
        NativeEvents listener = new NativeEvents();
        XrwToolkit.setSystemEventHandler(listener);
        XrwEvtQ queue = (XrwEvtQ) Toolkit.getDefaultToolkit().getSystemEventQueue();
        queue.register(Integer.parseInt(args[0]), listener);
        System.out.println("ready");
        int expected = Integer.parseInt(args[1]);
        synchronized (listener) {
            while (listener.seen < expected) {
                listener.wait();
            }
        }
        System.out.println("done");
        System.exit(0);
    }
}
