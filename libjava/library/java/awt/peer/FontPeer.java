package java.awt.peer;

import java.awt.*;

/** A font's native side. */
public interface FontPeer {
}
