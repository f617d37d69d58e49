package java.awt.peer;

import java.awt.*;

/** A pop-up menu's native side. */
public interface PopupMenuPeer extends MenuPeer {
    void show(Event e);
}
