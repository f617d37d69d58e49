package java.awt.peer;

import java.awt.*;

/** A scroll bar's native side. */
public interface ScrollbarPeer extends ComponentPeer {
    void setValues(int value, int visible, int minimum, int maximum);
    void setLineIncrement(int l);
    void setPageIncrement(int l);
}
