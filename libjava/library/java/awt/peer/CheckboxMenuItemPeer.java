package java.awt.peer;

import java.awt.*;

/** A check box menu item's native side. */
public interface CheckboxMenuItemPeer extends MenuItemPeer {
    void setState(boolean t);
}
