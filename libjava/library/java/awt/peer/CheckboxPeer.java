package java.awt.peer;

import java.awt.*;

/** A check box's native side. */
public interface CheckboxPeer extends ComponentPeer {
    void setState(boolean state);
    void setCheckboxGroup(CheckboxGroup g);
    void setLabel(String label);
}
