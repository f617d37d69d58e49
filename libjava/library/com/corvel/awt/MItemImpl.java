package com.corvel.awt;

import java.awt.MenuComponent;
import java.awt.MenuContainer;
import java.awt.MenuItem;
import java.awt.MenuShortcut;
import java.awt.event.ActionEvent;
import java.awt.peer.MenuItemPeer;

/** The peer of a menu item: an entry of its menu, chosen by its command id. */
public class MItemImpl extends MCImpl implements MenuItemPeer {
    MItemImpl(XrwToolkit toolkit, MenuItem target) {
        super(toolkit, target);
        MenuShortcut shortcut = target.getShortcut();
        build(menuPeerOf(target), target.getLabel(), target.isEnabled(),
                shortcut == null ? 0 : shortcut.getKey(), shortcut != null && shortcut.usesShiftModifier());
        created();
    }

    /** The peer of the menu that holds the item, or null. */
    static MenuImpl menuPeerOf(MenuComponent item) {
        MenuContainer parent = item.getParent();
        if (parent instanceof MenuComponent) {
            Object peer = ((MenuComponent) parent).getPeer();
            if (peer instanceof MenuImpl) {
                return (MenuImpl) peer;
            }
        }
        return null;
    }

    void build(MenuImpl menu, String label, boolean enabled, int key, boolean shift) {
        create(menu, label, enabled, key, shift);
    }

    public void setLabel(String label) {
        MenuShortcut shortcut = ((MenuItem) target).getShortcut();
        setLabel0(label, shortcut == null ? 0 : shortcut.getKey(),
                shortcut != null && shortcut.usesShiftModifier());
    }

    public void setEnabled(boolean enabled) {
        setEnabled0(enabled);
    }

    public void enable() {
        setEnabled(true);
    }

    public void disable() {
        setEnabled(false);
    }

    public void dispose() {
        forget();
        dispose0();
    }

    /** The item was chosen: its action goes to its listeners. */
    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId == XrwEvtQ.CTRL_MENU_SELECT) {
            MenuItem item = (MenuItem) target;
            toolkit.eventQueue().postEvent(new ActionEvent(item, ActionEvent.ACTION_PERFORMED,
                    item.getActionCommand(), modifiers));
        }
    }

    private native void create(MenuImpl menu, String label, boolean enabled, int key,
            boolean shift);

    private native void setLabel0(String label, int key, boolean shift);

    private native void setEnabled0(boolean enabled);

    private native void dispose0();

    protected native void finalize();
}
