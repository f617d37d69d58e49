import java.applet.Applet;
import java.awt.Color;
import java.awt.Graphics;
import java.io.InputStream;

/**
 * An applet that comes in an archive with a part that it finds by name and a text resource. It
 * paints in the part's colour and tells the page what the part and the resource said.
 */
public class JarApplet extends Applet {
    Color colour = Color.black;
    String said = "";

    public void init() {
        try {
            Class part = Class.forName(getParameter("part"));
            JarPart shape = (JarPart) part.newInstance();
            colour = shape.colour();
            said = shape.name();
            InputStream in = getClass().getResourceAsStream("greeting.txt");
            StringBuffer text = new StringBuffer();
            for (int c; (c = in.read()) >= 0;)
                text.append((char) c);
            in.close();
            Report.send(this, "jar " + said + ", " + text.toString().trim());
        } catch (Exception e) {
            Report.send(this, "jar failed: " + e);
        }
    }

    public void paint(Graphics g) {
        g.setColor(colour);
        g.fillRect(0, 0, size().width, size().height);
        g.setColor(Color.white);
        g.drawString(said, 4, 16);
    }
}
