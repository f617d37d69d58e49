package java.awt.peer;

import java.awt.*;

/** A frame's native side. */
public interface FramePeer extends WindowPeer {
    void setTitle(String title);
    void setIconImage(Image im);
    void setMenuBar(MenuBar mb);
    void setResizable(boolean resizeable);
}
