import java.applet.Applet;
import java.awt.Color;
import java.awt.Event;
import java.awt.Graphics;
import java.net.URL;

/**
 * A drawn button that takes the reader to its "href" when tapped, through the browser, into the
 * frame that "target" names or the applet's own. The pointer above it shows where it leads.
 */
public class LinkApplet extends Applet {
    boolean over;

    public boolean mouseEnter(Event e, int x, int y) {
        over = true;
        showStatus(getParameter("href"));
        repaint();
        return true;
    }

    public boolean mouseExit(Event e, int x, int y) {
        over = false;
        showStatus("");
        repaint();
        return true;
    }

    public boolean mouseUp(Event e, int x, int y) {
        try {
            URL target = new URL(getDocumentBase(), getParameter("href"));
            String frame = getParameter("target");
            if (frame == null)
                getAppletContext().showDocument(target);
            else
                getAppletContext().showDocument(target, frame);
        } catch (Exception ex) {
            showStatus("bad link: " + ex);
        }
        return true;
    }

    public void paint(Graphics g) {
        g.setColor(over ? Color.red : new Color(0x800000));
        g.fillRect(0, 0, size().width, size().height);
        g.setColor(Color.white);
        g.drawString(getParameter("label"), 6, size().height / 2 + 4);
    }
}
