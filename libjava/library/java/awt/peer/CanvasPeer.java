package java.awt.peer;

import java.awt.*;

/** A canvas's native side. */
public interface CanvasPeer extends ComponentPeer {
}
