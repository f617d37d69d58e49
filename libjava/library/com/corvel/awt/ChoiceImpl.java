package com.corvel.awt;

import java.awt.Choice;
import java.awt.event.ItemEvent;
import java.awt.peer.ChoicePeer;

/** The peer of a choice: the platform's drop-down list. The user's choice comes here. */
public class ChoiceImpl extends CompImpl implements ChoicePeer {
    ChoiceImpl(XrwToolkit toolkit, Choice target) {
        super(toolkit, target);
        create(itemsOf(target), target.getSelectedIndex(), parent, position(), siblingPeer(),
                target.isVisible(), target.isEnabled(), target.getLocation().x,
                target.getLocation().y, target.getSize().width, target.getSize().height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), getDefBk()),
                udata);
        created();
    }

    private static Object[] itemsOf(Choice choice) {
        Object[] items = new Object[choice.getItemCount()];
        for (int i = 0; i < items.length; i++) {
            items[i] = choice.getItem(i);
        }
        return items;
    }

    private native void create(Object[] items, int selected, ContImpl parent, int position,
            CompImpl sibling, boolean visible, boolean enabled, int x, int y, int width,
            int height, int foreground, int background, int keyBinding);

    /** The background of a choice whose component has none. */
    private native int getDefBk();

    public native void add(String item, int index);

    public native void remove(int index);

    public native void select(int index);

    public void addItem(String item, int index) {
        add(item, index);
    }

    // The user's choice becomes the component's selection, and its listeners hear of it.
    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        Choice choice = (Choice) target;
        if (eventId != XrwEvtQ.CTRL_ITEM_STATE || data1 < 0 || data1 >= choice.getItemCount()) {
            return;
        }
        choice.select(data1);
        toolkit.eventQueue().postEvent(new ItemEvent(choice, ItemEvent.ITEM_STATE_CHANGED,
                choice.getItem(data1), ItemEvent.SELECTED));
    }
}
