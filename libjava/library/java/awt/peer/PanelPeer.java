package java.awt.peer;

import java.awt.*;

/** A panel's native side. */
public interface PanelPeer extends ContainerPeer {
}
