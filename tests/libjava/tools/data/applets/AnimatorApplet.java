import java.applet.Applet;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.MediaTracker;
import java.net.URL;
import java.util.StringTokenizer;
import java.util.Vector;

/**
 * Shows the images that "images" lists (names in "imagesource", split by '|') in turn, each
 * stretched over the whole applet, "pause" milliseconds apart. It waits for all of them first,
 * saying "Loading" meanwhile, and tells the page how many frames of which sizes it got.
 */
public class AnimatorApplet extends Applet implements Runnable {
    Vector frames = new Vector();
    MediaTracker tracker;
    Thread animator;
    int current = -1;
    int pause = 300;
    String trouble;

    public void init() {
        tracker = new MediaTracker(this);
        String source = getParameter("imagesource");
        URL folder = getDocumentBase();
        try {
            if (source != null)
                folder = new URL(getDocumentBase(), source.endsWith("/") ? source : source + "/");
        } catch (Exception e) {
            trouble = "bad imagesource";
        }
        StringTokenizer names = new StringTokenizer(getParameter("images"), "|");
        for (int id = 0; names.hasMoreTokens(); id++) {
            Image image = getImage(folder, names.nextToken());
            tracker.addImage(image, id);
            frames.addElement(image);
        }
        String p = getParameter("pause");
        if (p != null)
            pause = Integer.parseInt(p);
    }

    public void start() {
        animator = new Thread(this, "animator");
        animator.start();
    }

    public void stop() {
        if (animator != null)
            animator.stop();
        animator = null;
    }

    public void run() {
        try {
            tracker.waitForAll();
        } catch (InterruptedException e) {
            return;
        }
        StringBuffer line = new StringBuffer("animator " + frames.size() + " frames");
        for (int i = 0; i < frames.size(); i++) {
            Image image = (Image) frames.elementAt(i);
            line.append(' ').append(image.getWidth(this)).append('x').append(image.getHeight(this));
        }
        if (tracker.isErrorAny())
            line.append(" with errors");
        Report.send(this, line.toString());
        while (Thread.currentThread() == animator) {
            current = (current + 1) % frames.size();
            repaint();
            try {
                Thread.sleep(pause);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    public void update(Graphics g) {
        paint(g);
    }

    public void paint(Graphics g) {
        Dimension d = size();
        if (current < 0) {
            g.setColor(Color.white);
            g.fillRect(0, 0, d.width, d.height);
            g.setColor(Color.black);
            g.drawString(trouble != null ? trouble : "Loading", 4, 16);
            return;
        }
        g.drawImage((Image) frames.elementAt(current), 0, 0, d.width, d.height, this);
    }
}
