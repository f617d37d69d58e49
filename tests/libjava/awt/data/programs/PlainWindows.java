import com.corvel.awt.StdFrame;
import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dialog;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Window;

/**
 * A frame, a bare window, an applet's own frame and a dialog, none given a colour, each holding
 * a plain canvas; prints the colours that each canvas inherits, and once each canvas has painted,
 * "painted" and its name. A canvas marks its top left 2 x 2 pixels in its foreground after the
 * canvas's own painting, so that a picture shows that it painted.
 */
public class PlainWindows {
    private static int painted;

    static Canvas canvasFor(final String name) {
        return new Canvas() {
            private boolean told;

            public void paint(Graphics g) {
                super.paint(g);
                g.setColor(getForeground());
                g.fillRect(0, 0, 2, 2);
                synchronized (PlainWindows.class) {
                    if (!told) {
                        told = true;
                        System.out.println("painted " + name);
                    }
                }
            }
        };
    }

    static String hex(Color colour) {
        return colour == null ? "null" : Integer.toHexString(colour.getRGB() & 0xFFFFFF);
    }

    static void show(String name, Window window, int x, int y) {
        Canvas canvas = canvasFor(name);
        window.add("Center", canvas);
        window.setBounds(x, y, 100, 80);
        window.show();
        System.out.println(name + " " + hex(canvas.getBackground()) + " "
                + hex(canvas.getForeground()));
    }

    public static void main(String[] args) throws InterruptedException {
        Frame frame = new Frame("Plain frame");
        show("frame", frame, 0, 0);
        show("window", new Window(frame), 120, 0);
        StdFrame own = new StdFrame(Integer.parseInt(args[1]));
        own.setTitle("Plain own frame");
        show("own", own, 0, 100);
        show("dialog", new Dialog(frame, "Plain dialog", false), 120, 100);
        System.out.println("ready");
        synchronized (PlainWindows.class) {
            PlainWindows.class.wait();
        }
    }
}
