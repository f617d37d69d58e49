package com.corvel.awt;

import java.awt.Dimension;
import java.awt.List;
import java.awt.event.ActionEvent;
import java.awt.event.ItemEvent;
import java.awt.peer.ListPeer;

/**
 * The peer of a list: the platform's list box, which holds the selection itself. A tap that
 * changes it and a double tap on an item come here and go to the list's listeners.
 */
public class ListImpl extends CompImpl implements ListPeer {
    ListImpl(XrwToolkit toolkit, List target) {
        super(toolkit, target);
        create(target.getItems(), target.isMultipleMode(), target.getSelectedIndexes(), parent,
                position(), siblingPeer(), target.isVisible(), target.isEnabled(),
                target.getLocation().x, target.getLocation().y, target.getSize().width,
                target.getSize().height, rgbOf(target.getForeground(), 0),
                rgbOf(target.getBackground(), getDefBk()), udata);
        created();
    }

    private native void create(Object[] items, boolean multiple, int[] selected,
            ContImpl parent, int position, CompImpl sibling, boolean visible, boolean enabled,
            int x, int y, int width, int height, int foreground, int background,
            int keyBinding);

    /** The background of a list whose component has none. */
    private native int getDefBk();

    public native void add(String item, int index);

    public native void delItems(int start, int end);

    public native void removeAll();

    public native void select(int index);

    public native void deselect(int index);

    public native void makeVisible(int index);

    public native void setMultipleMode(boolean multiple);

    public native int[] getSelectedIndexes();

    private native void getPreferredSize0(Dimension size, int rows);

    private native void getMinimumSize0(Dimension size, int rows);

    public Dimension getPreferredSize(int rows) {
        Dimension size = new Dimension();
        getPreferredSize0(size, rows);
        return size;
    }

    public Dimension getMinimumSize(int rows) {
        Dimension size = new Dimension();
        getMinimumSize0(size, rows);
        return size;
    }

    public void addItem(String item, int index) {
        add(item, index);
    }

    public void clear() {
        removeAll();
    }

    public void setMultipleSelections(boolean multiple) {
        setMultipleMode(multiple);
    }

    public Dimension preferredSize(int rows) {
        return getPreferredSize(rows);
    }

    public Dimension minimumSize(int rows) {
        return getMinimumSize(rows);
    }

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        List list = (List) target;
        if (data1 < 0 || data1 >= list.getItemCount()) {
            return;
        }
        if (eventId == XrwEvtQ.CTRL_ITEM_STATE) {
            toolkit.eventQueue().postEvent(new ItemEvent(list, ItemEvent.ITEM_STATE_CHANGED,
                    new Integer(data1), data2 != 0 ? ItemEvent.SELECTED : ItemEvent.DESELECTED));
        } else if (eventId == XrwEvtQ.CTRL_ACTION) {
            toolkit.eventQueue().postEvent(new ActionEvent(list, ActionEvent.ACTION_PERFORMED,
                    list.getItem(data1), modifiers));
        }
    }
}
