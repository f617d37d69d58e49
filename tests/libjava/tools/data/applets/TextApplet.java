import java.applet.Applet;
import java.awt.Color;
import java.awt.Graphics;

/** An applet that draws its "text" parameter in black on a blue band. */
public class TextApplet extends Applet {
    public void paint(Graphics g) {
        g.setColor(Color.blue);
        g.fillRect(0, 0, 40, 10);
        g.setColor(Color.black);
        g.drawString(getParameter("text"), 4, 30);
    }
}
