package java.awt.peer;

import java.awt.*;

/** A menu component's native side. */
public interface MenuComponentPeer {
    void dispose();
}
