package java.awt.peer;

import java.awt.*;

/** A button's native side. */
public interface ButtonPeer extends ComponentPeer {
    void setLabel(String label);
}
