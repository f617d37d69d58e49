package java.awt.peer;

import java.awt.*;

/** A list's native side. */
public interface ListPeer extends ComponentPeer {
    int[] getSelectedIndexes();
    void add(String item, int index);
    void delItems(int start, int end);
    void removeAll();
    void select(int index);
    void deselect(int index);
    void makeVisible(int index);
    void setMultipleMode(boolean b);
    Dimension getPreferredSize(int rows);
    Dimension getMinimumSize(int rows);
    void addItem(String item, int index);
    void clear();
    void setMultipleSelections(boolean v);
    Dimension preferredSize(int v);
    Dimension minimumSize(int v);
}
