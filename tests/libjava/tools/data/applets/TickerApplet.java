import java.applet.Applet;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Event;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Image;

/**
 * Scrolls its "message" from right to left, drawn off screen and copied whole so that it never
 * flickers. A tap pauses it, and the next one lets it run on; each tap is told to the page.
 */
public class TickerApplet extends Applet implements Runnable {
    Thread scroller;
    Image buffer;
    Graphics bufferGraphics;
    String message;
    int offset;
    boolean paused;

    public void init() {
        message = getParameter("message");
        if (message == null)
            message = "No news is good news";
        setFont(new Font("Helvetica", Font.BOLD, 14));
    }

    public void start() {
        scroller = new Thread(this);
        scroller.start();
    }

    public void stop() {
        scroller.stop();
        scroller = null;
    }

    public void run() {
        Thread.currentThread().setPriority(Thread.MIN_PRIORITY);
        while (true) {
            if (!paused) {
                offset += 3;
                repaint();
            }
            try {
                Thread.sleep(60);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    public boolean mouseDown(Event e, int x, int y) {
        paused = !paused;
        Report.send(this, "ticker " + (paused ? "paused" : "running"));
        return true;
    }

    public void update(Graphics g) {
        Dimension d = size();
        if (buffer == null) {
            buffer = createImage(d.width, d.height);
            bufferGraphics = buffer.getGraphics();
        }
        bufferGraphics.setFont(getFont());
        FontMetrics fm = bufferGraphics.getFontMetrics();
        int width = fm.stringWidth(message);
        int x = d.width - offset % (d.width + width);
        bufferGraphics.setColor(Color.yellow);
        bufferGraphics.fillRect(0, 0, d.width, d.height);
        bufferGraphics.setColor(Color.black);
        bufferGraphics.drawString(message, x, (d.height + fm.getAscent() - fm.getDescent()) / 2);
        g.drawImage(buffer, 0, 0, this);
    }

    public void paint(Graphics g) {
        update(g);
    }
}
