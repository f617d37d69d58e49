import com.corvel.awt.AppletFrame;
import java.awt.Canvas;
import java.awt.Container;
import java.awt.Component;
import java.awt.Dimension;
import java.awt.LayoutManager;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;

/**
 * An applet frame in the browser window of the id given, laid out by a layout manager that takes
 * its time: it asks for a repaint of the frame's canvas, which wakes the event thread in the middle
 * of the layout, lets the other threads run, and only then moves the canvas, which a listener
 * follows. Prints when the layout has ended and what the listener heard.
 */
public class SlowLayout implements LayoutManager {
    /** Turns that the layout leaves the other threads, enough for the event thread to wait. */
    private static final int YIELDS = 200;

    private final Canvas canvas;

    SlowLayout(Canvas canvas) {
        this.canvas = canvas;
    }

    public void addLayoutComponent(String name, Component comp) {
    }

    public void removeLayoutComponent(Component comp) {
    }

    public Dimension preferredLayoutSize(Container parent) {
        return new Dimension(240, 200);
    }

    public Dimension minimumLayoutSize(Container parent) {
        return new Dimension(240, 200);
    }

    public void layoutContainer(Container parent) {
        canvas.repaint();
        for (int i = 0; i < YIELDS; i++) {
            Thread.yield();
        }
        canvas.setBounds(10, 20, 60, 40);
    }

    public static void main(String[] args) throws InterruptedException {
        AppletFrame frame = new AppletFrame(Integer.parseInt(args[0]), 240, 200, 0);
        Canvas canvas = new Canvas();
        final Object heard = new Object();
        final String[] moved = new String[1];
        canvas.addComponentListener(new ComponentAdapter() {
            public void componentMoved(ComponentEvent e) {
                synchronized (heard) {
                    moved[0] = "moved to " + e.getComponent().getLocation().x + " "
                            + e.getComponent().getLocation().y;
                    heard.notifyAll();
                }
            }
        });
        frame.setLayout(new SlowLayout(canvas));
        frame.add(canvas);
        frame.addNotify();
        System.out.println("ready");
        // Showing the frame lays it out.
        frame.show();
        System.out.println("laid out");
        synchronized (heard) {
            while (moved[0] == null) {
                heard.wait();
            }
        }
        System.out.println(moved[0]);
        System.exit(0);
    }
}
