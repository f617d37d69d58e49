package java.awt;

import java.awt.image.ColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.peer.LightweightPeer;

/**
 * The peer of a lightweight component: it has no window, so sizes, colours and fonts are the
 * component's own, and graphics and images come from its native container.
 */
class LightweightPeerImpl implements LightweightPeer {
    private final Component target;

    LightweightPeerImpl(Component target) {
        this.target = target;
    }

    public void setVisible(boolean b) {
    }

    public void setEnabled(boolean b) {
    }

    public void paint(Graphics g) {
    }

    public void repaint(long tm, int x, int y, int width, int height) {
        Container parent = target.getParent();
        if (parent != null)
            parent.repaint(tm, target.x + x, target.y + y, width, height);
    }

    public void print(Graphics g) {
    }

    public void setBounds(int x, int y, int width, int height) {
    }

    public void handleEvent(AWTEvent e) {
    }

    public Point getLocationOnScreen() {
        Container parent = target.getParent();
        Point p = parent != null ? parent.getLocationOnScreen() : new Point();
        p.translate(target.x, target.y);
        return p;
    }

    public Dimension getPreferredSize() {
        return new Dimension(1, 1);
    }

    public Dimension getMinimumSize() {
        return new Dimension(1, 1);
    }

    public ColorModel getColorModel() {
        return target.getToolkit().getColorModel();
    }

    public Toolkit getToolkit() {
        return Toolkit.getDefaultToolkit();
    }

    public Graphics getGraphics() {
        Container parent = target.getParent();
        if (parent == null)
            return null;
        Graphics g = parent.getGraphics();
        if (g == null)
            return null;
        g.translate(target.x, target.y);
        g.clipRect(0, 0, target.width, target.height);
        return g;
    }

    public FontMetrics getFontMetrics(Font font) {
        return getToolkit().getFontMetrics(font);
    }

    public void dispose() {
    }

    public void setForeground(Color c) {
    }

    public void setBackground(Color c) {
    }

    public void setFont(Font f) {
    }

    public void setCursor(Cursor cursor) {
    }

    public void requestFocus() {
    }

    public boolean isFocusTraversable() {
        return false;
    }

    public Image createImage(ImageProducer producer) {
        return getToolkit().createImage(producer);
    }

    public Image createImage(int width, int height) {
        Container parent = target.getParent();
        return parent != null ? parent.createImage(width, height) : null;
    }

    public boolean prepareImage(Image img, int w, int h, ImageObserver o) {
        return getToolkit().prepareImage(img, w, h, o);
    }

    public int checkImage(Image img, int w, int h, ImageObserver o) {
        return getToolkit().checkImage(img, w, h, o);
    }

    public Dimension preferredSize() {
        return getPreferredSize();
    }

    public Dimension minimumSize() {
        return getMinimumSize();
    }

    public void show() {
    }

    public void hide() {
    }

    public void enable() {
    }

    public void disable() {
    }

    public void reshape(int x, int y, int width, int height) {
    }
}
