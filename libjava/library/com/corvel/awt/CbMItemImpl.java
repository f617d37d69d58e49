package com.corvel.awt;

import java.awt.CheckboxMenuItem;
import java.awt.event.ItemEvent;
import java.awt.peer.CheckboxMenuItemPeer;

/** The peer of a check-box menu item: choosing it turns its check over. */
public class CbMItemImpl extends MItemImpl implements CheckboxMenuItemPeer {
    CbMItemImpl(XrwToolkit toolkit, CheckboxMenuItem target) {
        super(toolkit, target);
        setState(target.getState());
    }

    void build(MenuImpl menu, String label, boolean enabled, int key, boolean shift) {
        create(menu, label, enabled, key, shift);
    }

    public native void setState(boolean state);

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId == XrwEvtQ.CTRL_MENU_SELECT) {
            CheckboxMenuItem item = (CheckboxMenuItem) target;
            boolean state = !item.getState();
            item.setState(state);
            toolkit.eventQueue().postEvent(new ItemEvent(item, ItemEvent.ITEM_STATE_CHANGED,
                    item.getLabel(), state ? ItemEvent.SELECTED : ItemEvent.DESELECTED));
        }
    }

    private native void create(MenuImpl menu, String label, boolean enabled, int key,
            boolean shift);
}
