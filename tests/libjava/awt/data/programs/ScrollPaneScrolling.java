import com.corvel.awt.AppletFrame;
import java.awt.Canvas;
import java.awt.Dimension;
import java.awt.Insets;
import java.awt.ScrollPane;
import java.awt.event.AdjustmentEvent;
import java.awt.event.AdjustmentListener;

/**
 * An applet frame in the browser window of the id given, with a scroll pane of 100 x 100 holding
 * a canvas that prefers 90 x 150; prints the pane's insets, and the value and the child's place
 * after each scroll that the vertical bar's listener hears, until it has heard the number given.
 */
public class ScrollPaneScrolling implements AdjustmentListener {
    private int heard;
    private ScrollPane pane;
    private Canvas child;

    public synchronized void adjustmentValueChanged(AdjustmentEvent e) {
        System.out.println("scrolled " + e.getValue() + " child " + child.getLocation().x + " "
                + child.getLocation().y);
        heard++;
        notifyAll();
    }

    public static void main(String[] args) throws InterruptedException {
        final ScrollPaneScrolling listener = new ScrollPaneScrolling();
        AppletFrame frame = new AppletFrame(Integer.parseInt(args[0]), 240, 200, 0);
        frame.setLayout(null);
        listener.pane = new ScrollPane();
        listener.child = new Canvas() {
            public Dimension getPreferredSize() {
                return new Dimension(90, 150);
            }
        };
        listener.pane.add(listener.child);
        listener.pane.getVAdjustable().setUnitIncrement(10);
        listener.pane.getVAdjustable().addAdjustmentListener(listener);
        frame.add(listener.pane);
        listener.pane.setBounds(10, 10, 100, 100);
        frame.addNotify();
        frame.show();
        frame.validate();
        Insets i = listener.pane.getInsets();
        System.out.println("insets " + i.left + " " + i.top + " " + i.right + " " + i.bottom);
        System.out.println("ready");
        int expected = Integer.parseInt(args[1]);
        synchronized (listener) {
            while (listener.heard < expected) {
                listener.wait();
            }
        }
        System.out.println("done");
        System.exit(0);
    }
}
