package java.awt.peer;

import java.awt.*;

/** A menu item's native side. */
public interface MenuItemPeer extends MenuComponentPeer {
    void setLabel(String label);
    void setEnabled(boolean b);
    void enable();
    void disable();
}
