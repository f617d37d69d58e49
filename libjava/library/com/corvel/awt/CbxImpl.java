package com.corvel.awt;

import java.awt.Checkbox;
import java.awt.CheckboxGroup;
import java.awt.event.ItemEvent;
import java.awt.peer.CheckboxPeer;

/**
 * The peer of a check box: the platform's check box, or its radio button when the box is in a
 * group. A tap does not change the check: it comes here, and the component's new state goes back
 * to the window.
 */
public class CbxImpl extends CompImpl implements CheckboxPeer {
    CbxImpl(XrwToolkit toolkit, Checkbox target) {
        super(toolkit, target);
        create(target.getLabel(), target.getState(), target.getCheckboxGroup() == null ? 0 : 1,
                parent, position(), siblingPeer(), target.isVisible(), target.isEnabled(),
                target.getLocation().x, target.getLocation().y, target.getSize().width,
                target.getSize().height, rgbOf(target.getForeground(), 0),
                rgbOf(target.getBackground(), 0xFFFFFF), udata);
        created();
    }

    private native void create(String label, boolean state, int group, ContImpl parent,
            int position, CompImpl sibling, boolean visible, boolean enabled, int x, int y,
            int width, int height, int foreground, int background, int keyBinding);

    public native void setLabel(String label);

    public native void setState(boolean state);

    /** A box that joins a group shows as a radio button, and one that leaves it as a box. */
    public void setCheckboxGroup(CheckboxGroup group) {
        setGrouped(group != null);
    }

    private native void setGrouped(boolean grouped);

    // A box of a group that is already on stays on, and says nothing.
    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId != XrwEvtQ.CTRL_ACTION) {
            return;
        }
        Checkbox box = (Checkbox) target;
        boolean grouped = box.getCheckboxGroup() != null;
        if (grouped && box.getState()) {
            return;
        }
        boolean state = grouped || !box.getState();
        box.setState(state);
        toolkit.eventQueue().postEvent(new ItemEvent(box, ItemEvent.ITEM_STATE_CHANGED,
                box.getLabel(), state ? ItemEvent.SELECTED : ItemEvent.DESELECTED));
    }
}
