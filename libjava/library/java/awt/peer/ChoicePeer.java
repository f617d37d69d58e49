package java.awt.peer;

import java.awt.*;

/** A choice's native side. */
public interface ChoicePeer extends ComponentPeer {
    void add(String item, int index);
    void remove(int index);
    void select(int index);
    void addItem(String item, int index);
}
