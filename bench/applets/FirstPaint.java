import java.applet.Applet;
import java.awt.Color;
import java.awt.Graphics;
import java.io.InputStream;
import java.net.URL;

/** A small applet that draws a band and its text, and asks for "painted" once it has. */
public class FirstPaint extends Applet {
    private boolean told;

    public void paint(Graphics g) {
        g.setColor(Color.blue);
        g.fillRect(0, 0, 60, 12);
        g.setColor(Color.black);
        g.drawString("Applet", 4, 30);
        if (told)
            return;
        told = true;
        try {
            InputStream in = new URL(getCodeBase(), "painted").openStream();
            while (in.read() >= 0) {
            }
            in.close();
        } catch (Exception e) {
            // The bench sees no request and counts the run as failed.
        }
    }
}
