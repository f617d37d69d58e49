import java.applet.Applet;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URL;
import java.net.URLConnection;

/**
 * An applet that sweeps a bar of colour "bar" across its "colour" from a thread of its own, and tells its
 * page's server by POST to "report" (as its name, a blank and the step) when it starts, stops and
 * is destroyed. With "hang" set to "yes" its stop never returns.
 */
public class PulseApplet extends Applet implements Runnable {
    static final int STEP_MS = 40;
    static final int BAR_WIDTH = 6;

    private Thread animator;
    private volatile boolean running;
    private volatile int step;

    public void start() {
        report("start");
        running = true;
        animator = new Thread(this);
        animator.start();
    }

    public void run() {
        while (running) {
            step++;
            repaint();
            try {
                Thread.sleep(STEP_MS);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    public void update(Graphics g) {
        paint(g);
    }

    public void paint(Graphics g) {
        Dimension size = size();
        g.setColor(new Color(Integer.parseInt(getParameter("colour"), 16)));
        g.fillRect(0, 0, size.width, size.height);
        g.setColor(new Color(Integer.parseInt(getParameter("bar"), 16)));
        g.fillRect(step * BAR_WIDTH % size.width, 0, BAR_WIDTH, size.height);
    }

    public void stop() {
        report("stop");
        running = false;
        if (!"yes".equals(getParameter("hang")))
            return;
        for (;;) {
            try {
                Thread.sleep(1000);
            } catch (InterruptedException e) {
                // A hung applet does not listen.
            }
        }
    }

    public void destroy() {
        report("destroy");
    }

    private void report(String what) {
        try {
            URLConnection connection = new URL(getCodeBase(), "report").openConnection();
            connection.setDoOutput(true);
            OutputStream out = connection.getOutputStream();
            out.write((getParameter("name") + " " + what).getBytes());
            out.close();
            InputStream in = connection.getInputStream();
            while (in.read() >= 0) {
            }
            in.close();
        } catch (Exception e) {
            // The test sees the report missing.
        }
    }
}
