import java.applet.Applet;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.util.Date;

/**
 * A clock face with three hands, redrawn from a thread of its own five times a second; its page
 * is told when the seconds have turned three times. Stopped the old way, with Thread.stop.
 */
public class ClockApplet extends Applet implements Runnable {
    Thread timer;
    int lastSecond = -1;
    int turns;

    public void init() {
        setBackground(new Color(0x000080));
    }

    public void start() {
        if (timer == null) {
            timer = new Thread(this);
            timer.start();
        }
    }

    public void stop() {
        if (timer != null) {
            timer.stop();
            timer = null;
        }
    }

    public void run() {
        while (timer != null) {
            repaint();
            try {
                Thread.sleep(200);
            } catch (InterruptedException e) {
            }
        }
    }

    public void paint(Graphics g) {
        Dimension d = size();
        int r = Math.min(d.width, d.height) / 2 - 4;
        int cx = d.width / 2, cy = d.height / 2;
        g.setColor(Color.white);
        g.fillOval(cx - r, cy - r, 2 * r, 2 * r);
        g.setColor(Color.black);
        for (int i = 0; i < 12; i++)
            g.fillRect(cx + (int) ((r - 4) * Math.sin(i * Math.PI / 6)) - 1,
                    cy - (int) ((r - 4) * Math.cos(i * Math.PI / 6)) - 1, 3, 3);
        Date now = new Date();
        int s = now.getSeconds(), m = now.getMinutes(), h = now.getHours() % 12;
        hand(g, cx, cy, r * 5 / 10, (h * 60 + m) / 720.0, Color.black);
        hand(g, cx, cy, r * 8 / 10, m / 60.0, Color.black);
        hand(g, cx, cy, r * 9 / 10, s / 60.0, Color.red);
        if (s != lastSecond) {
            if (lastSecond >= 0 && ++turns == 3)
                Report.send(this, "clock turned " + turns + " times");
            lastSecond = s;
        }
    }

    static void hand(Graphics g, int cx, int cy, int length, double turn, Color c) {
        double a = turn * 2 * Math.PI;
        g.setColor(c);
        g.drawLine(cx, cy, cx + (int) (length * Math.sin(a)), cy - (int) (length * Math.cos(a)));
    }
}
