import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Canvas;
import java.awt.Color;
import java.awt.Graphics;

/**
 * An applet whose plain canvas, given no colour, fills the applet; the first paint asks for
 * another, which comes through `update`, and that one marks the top left 2 x 2 pixels in red.
 */
public class PlainCanvasApplet extends Applet {
    public void init() {
        setLayout(new BorderLayout());
        add("Center", new Canvas() {
            private int paints;

            public void paint(Graphics g) {
                super.paint(g);
                if (++paints == 1) {
                    repaint();
                } else {
                    g.setColor(Color.red);
                    g.fillRect(0, 0, 2, 2);
                }
            }
        });
    }
}
