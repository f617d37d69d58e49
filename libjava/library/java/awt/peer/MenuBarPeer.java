package java.awt.peer;

import java.awt.*;

/** A menu bar's native side. */
public interface MenuBarPeer extends MenuComponentPeer {
    void addMenu(Menu m);
    void delMenu(int index);
    void addHelpMenu(Menu m);
}
