package java.awt.event;

/** A ComponentListener whose methods do nothing, to be extended. */
public abstract class ComponentAdapter implements ComponentListener {
    public void componentResized(ComponentEvent e) {
    }

    public void componentMoved(ComponentEvent e) {
    }

    public void componentShown(ComponentEvent e) {
    }

    public void componentHidden(ComponentEvent e) {
    }
}
