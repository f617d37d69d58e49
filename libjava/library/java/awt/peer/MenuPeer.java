package java.awt.peer;

import java.awt.*;

/** A menu's native side. */
public interface MenuPeer extends MenuItemPeer {
    void addSeparator();
    void addItem(MenuItem item);
    void delItem(int index);
}
