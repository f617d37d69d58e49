import java.applet.Applet;
import java.awt.Color;
import java.awt.Graphics;
import java.awt.Image;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.PrintWriter;
import java.io.StringWriter;
import java.net.URL;
import java.net.URLConnection;
import java.util.Hashtable;
import java.util.Vector;

/**
 * An applet that does in its first moments what most applets do, on a thread of its own, and
 * posts "ok" to its "report" URL, or "OutOfMemoryError" when memory ran out on the way, or
 * "raised" and the trace of anything else that it raised.
 */
public class StarvedApplet extends Applet {
    static final int ROWS = 50;
    static final int SIDE = 20;
    /** Long enough for the paint that repaint asks for to come first. */
    static final int PAUSE_MS = 10;

    public void start() {
        new Thread() {
            public void run() {
                String outcome;
                try {
                    work();
                    outcome = "ok";
                } catch (OutOfMemoryError e) {
                    outcome = "OutOfMemoryError";
                } catch (Throwable e) {
                    // The trace says where, for the test's message.
                    StringWriter trace = new StringWriter();
                    e.printStackTrace(new PrintWriter(trace, true));
                    outcome = "raised " + trace;
                }
                report(outcome);
            }
        }.start();
    }

    void work() throws Exception {
        Hashtable table = new Hashtable();
        Vector rows = new Vector();
        for (int i = 0; i < ROWS; i++) {
            StringBuffer text = new StringBuffer("row ").append(i).append(':').append(i * 0.5);
            table.put(text.toString(), new int[i + 1]);
            rows.addElement(text.toString());
        }
        Image offscreen = createImage(SIDE, SIDE);
        Graphics g = offscreen.getGraphics();
        g.setColor(Color.blue);
        g.fillRect(0, 0, SIDE, SIDE);
        g.drawString((String) rows.lastElement(), 0, SIDE / 2);
        g.dispose();
        repaint();
        Thread.sleep(PAUSE_MS);
    }

    public void paint(Graphics g) {
        g.setColor(Color.blue);
        g.fillRect(0, 0, SIDE / 2, SIDE / 2);
    }

    /** Posts the outcome; a second try when the first one ran out of memory on the way. */
    void report(String outcome) {
        if (!post(outcome))
            post(outcome);
    }

    boolean post(String outcome) {
        try {
            URLConnection connection = new URL(getParameter("report")).openConnection();
            connection.setDoOutput(true);
            OutputStream out = connection.getOutputStream();
            out.write(outcome.getBytes());
            out.close();
            InputStream in = connection.getInputStream();
            while (in.read() >= 0) {
            }
            in.close();
            return true;
        } catch (Throwable e) {
            // The test sees the report missing.
            return false;
        }
    }
}
