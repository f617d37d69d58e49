package java.awt.peer;

import java.awt.*;

/** A dialog's native side. */
public interface DialogPeer extends WindowPeer {
    void setTitle(String title);
    void setResizable(boolean resizeable);
}
