package java.awt.event;

/** A MouseMotionListener whose methods do nothing, to be extended. */
public abstract class MouseMotionAdapter implements MouseMotionListener {
    public void mouseDragged(MouseEvent e) {
    }

    public void mouseMoved(MouseEvent e) {
    }
}
