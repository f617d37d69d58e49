package java.awt.peer;

import java.awt.*;

/** A top-level window's native side. */
public interface WindowPeer extends ContainerPeer {
    void toFront();
    void toBack();
}
