import java.applet.Applet;
import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.MediaTracker;

/**
 * An applet that draws one scene of every primitive twice: straight onto its window in the left
 * cell, and into an offscreen image that it then shows in the right cell. The scene's first row is
 * magenta, so that a picture of the page finds the applet. Its two images, "clear.gif" (transparent
 * at its left) and "grey.jpg", come from its code base before the first paint.
 */
public class PrimitivesApplet extends Applet {
    static final int CELL_WIDTH = 100;
    static final int CELL_HEIGHT = 120;

    private Image gif;
    private Image jpeg;
    private Image offscreen;

    public void init() {
        setBackground(Color.yellow);
        gif = getImage(getCodeBase(), "clear.gif");
        jpeg = getImage(getCodeBase(), "grey.jpg");
        MediaTracker tracker = new MediaTracker(this);
        tracker.addImage(gif, 0);
        tracker.addImage(jpeg, 0);
        try {
            tracker.waitForAll();
        } catch (InterruptedException e) {
            return;
        }
    }

    public void paint(Graphics g) {
        drawScene(g);
        if (offscreen == null)
            offscreen = createImage(CELL_WIDTH, CELL_HEIGHT);
        Graphics inside = offscreen.getGraphics();
        drawScene(inside);
        inside.dispose();
        g.drawImage(offscreen, CELL_WIDTH, 0, this);
    }

    private void drawScene(Graphics g) {
        g.setColor(Color.white);
        g.fillRect(0, 0, CELL_WIDTH, CELL_HEIGHT);
        g.setColor(Color.magenta);
        g.fillRect(0, 0, CELL_WIDTH, 1);
        drawOutlines(g);
        drawFills(g);
        drawInXor(g);
        drawClipped(g);
        drawImages(g);
    }

    private void drawOutlines(Graphics g) {
        g.setColor(Color.blue);
        g.drawLine(2, 2, 12, 2);
        g.drawLine(2, 5, 2, 5);
        g.drawLine(5, 5, 9, 9);
        g.setColor(Color.red);
        g.drawRect(15, 2, 8, 5);
        g.setColor(Color.green);
        g.drawOval(30, 2, 10, 10);
        g.setColor(Color.blue);
        g.drawRoundRect(45, 2, 12, 8, 4, 4);
        g.setColor(Color.red);
        g.drawArc(60, 2, 20, 20, 0, 90);
    }

    private void drawFills(Graphics g) {
        g.setColor(Color.blue);
        g.fillRect(2, 22, 6, 4);
        g.clearRect(10, 22, 6, 4);
        g.setColor(Color.red);
        g.fillOval(20, 22, 10, 10);
        g.fillOval(33, 22, 1, 1);
        g.setColor(Color.green);
        g.fillRoundRect(36, 22, 10, 8, 4, 4);
        g.setColor(Color.blue);
        g.fillArc(50, 22, 20, 20, 0, 90);
        g.setColor(Color.red);
        g.fillPolygon(new int[] {72, 82, 72}, new int[] {22, 22, 32}, 3);
        g.setColor(Color.blue);
        g.drawPolyline(new int[] {85, 95, 95}, new int[] {22, 22, 30}, 3);
        g.drawPolygon(new int[] {85, 95, 85}, new int[] {33, 33, 43}, 3);
    }

    // Red against white XOR turns each pixel it touches over by cyan: white becomes red, blue
    // becomes green, and a second time gives the first colour back.
    private void drawInXor(Graphics g) {
        g.setColor(Color.blue);
        g.fillRect(2, 46, 20, 10);
        g.setColor(Color.red);
        g.setXORMode(Color.white);
        g.fillRect(4, 48, 6, 4);
        g.fillRect(16, 50, 10, 2);
        g.fillRect(8, 53, 6, 2);
        g.fillRect(8, 53, 6, 2);
        g.drawLine(30, 48, 40, 48);
        g.drawLine(30, 48, 40, 48);
        g.drawLine(30, 51, 40, 51);
        g.drawRect(44, 47, 8, 6);
        g.drawRect(44, 47, 8, 6);
        g.drawOval(56, 46, 10, 10);
        g.drawOval(56, 46, 10, 10);
        g.drawPolygon(new int[] {70, 80, 70}, new int[] {46, 46, 56}, 3);
        // An image turns the pixels over by its own: the XOR colour plays no part.
        g.drawImage(jpeg, 72, 68, this);
        g.drawImage(jpeg, 84, 68, this);
        g.drawImage(jpeg, 84, 68, this);
        g.setPaintMode();
    }

    private void drawClipped(Graphics g) {
        Graphics c = g.create();
        c.clipRect(2, 60, 10, 10);
        c.setColor(Color.blue);
        c.fillRect(0, 58, 30, 20);
        c.clipRect(6, 64, 20, 20);
        c.setColor(Color.red);
        c.fillRect(0, 58, 30, 20);
        c.setClip(20, 60, 5, 5);
        c.setColor(Color.green);
        c.fillRect(0, 58, 30, 20);
        c.setClip(30, 60, 20, 16);
        c.setColor(Color.black);
        c.setFont(new Font("Dialog", Font.PLAIN, 14));
        c.drawString("WWWWWWWW", 30, 74);
        c.setClip(52, 60, 8, 5);
        c.drawImage(jpeg, 52, 60, this);
        c.setClip(null);
        c.translate(64, 60);
        c.clipRect(0, 0, 6, 6);
        c.setColor(Color.blue);
        c.fillOval(-10, -10, 40, 40);
        c.dispose();
    }

    private void drawImages(Graphics g) {
        g.setColor(Color.blue);
        g.fillRect(0, 80, 16, 12);
        g.fillRect(28, 80, 16, 12);
        g.fillRect(0, 98, 16, 12);
        g.drawImage(gif, 2, 82, this);
        g.drawImage(jpeg, 18, 82, this);
        g.drawImage(gif, 43, 82, 30, 91, 0, 0, 13, 9, this);
        g.drawImage(gif, 2, 109, 15, 100, 0, 0, 13, 9, this);
        g.drawImage(gif, 46, 82, 26, -1, Color.green, this);
        g.copyArea(2, 22, 14, 4, 74, 60);
        g.drawImage(jpeg, 76, 90, 16, 16, this);
    }
}
