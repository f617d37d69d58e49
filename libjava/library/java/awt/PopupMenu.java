package java.awt;

import java.awt.peer.PopupMenuPeer;

/** A menu that a component shows at a point of itself or of a descendant. */
public class PopupMenu extends Menu {
    private static final long serialVersionUID = -4620452533522760060L;

    private static int nameCounter;

    public PopupMenu() {
        this("");
    }

    public PopupMenu(String label) {
        super(label);
    }

    String constructComponentName() {
        synchronized (PopupMenu.class) {
            return "popup" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = Toolkit.getDefaultToolkit().createPopupMenu(this);
            for (int i = 0; i < getItemCount(); i++) {
                MenuItem mi = getItem(i);
                mi.parent = this;
                mi.addNotify();
            }
        }
    }

    public void show(Component origin, int x, int y) {
        MenuContainer parent = this.parent;
        if (parent == null)
            throw new NullPointerException("parent is null");
        if (!(parent instanceof Component))
            throw new IllegalArgumentException(
                "PopupMenus with non-Component parents cannot be shown");
        Component compParent = (Component) parent;
        if (compParent != origin
            && !(compParent instanceof Container && ((Container) compParent).isAncestorOf(origin)))
            throw new IllegalArgumentException("origin not in parent's hierarchy");
        if (compParent.getPeer() == null || !compParent.isShowing())
            throw new RuntimeException("parent not showing on screen");
        if (peer == null)
            addNotify();
        ((PopupMenuPeer) peer).show(new Event(origin, 0, Event.MOUSE_DOWN, x, y, 0, 0));
    }
}
