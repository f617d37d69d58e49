import java.applet.Applet;
import java.awt.Canvas;
import java.awt.Color;
import java.awt.Dialog;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.Window;

/**
 * An applet that opens a frame and a dialog, neither given a colour, each holding a plain canvas
 * that marks its top left 2 x 2 pixels in its foreground once it has painted; and sizes a blue
 * canvas of its own to 200000 x 200000.
 */
public class PlainWindowsApplet extends Applet {
    public void start() {
        setLayout(null);
        Canvas huge = new Canvas();
        huge.setBackground(Color.blue);
        add(huge);
        huge.setBounds(0, 0, 40, 20);
        huge.setSize(200000, 200000);
        Frame frame = new Frame("Plain frame");
        show(frame, 0, 0);
        show(new Dialog(frame, "Plain dialog", false), 120, 0);
    }

    private static void show(Window window, int x, int y) {
        window.add("Center", new Canvas() {
            public void paint(Graphics g) {
                super.paint(g);
                g.setColor(getForeground());
                g.fillRect(0, 0, 2, 2);
            }
        });
        window.setBounds(x, y, 100, 80);
        window.show();
    }
}
