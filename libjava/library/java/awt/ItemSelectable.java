package java.awt;

import java.awt.event.ItemListener;

/** Something whose items the user selects: a check box, choice or list. */
public interface ItemSelectable {
    Object[] getSelectedObjects();
    void addItemListener(ItemListener l);
    void removeItemListener(ItemListener l);
}
