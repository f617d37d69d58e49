package java.awt.peer;

import java.awt.*;

/** A label's native side. */
public interface LabelPeer extends ComponentPeer {
    void setText(String label);
    void setAlignment(int alignment);
}
