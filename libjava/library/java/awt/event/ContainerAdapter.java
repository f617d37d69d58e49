package java.awt.event;

/** A ContainerListener whose methods do nothing, to be extended. */
public abstract class ContainerAdapter implements ContainerListener {
    public void componentAdded(ContainerEvent e) {
    }

    public void componentRemoved(ContainerEvent e) {
    }
}
