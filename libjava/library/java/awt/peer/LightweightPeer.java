package java.awt.peer;

import java.awt.*;

/** The peer of a component that draws in its native container's window. */
public interface LightweightPeer extends ComponentPeer {
}
