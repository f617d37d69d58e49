package java.awt.event;

import java.awt.AWTEvent;
import java.awt.ItemSelectable;

/** An item of a check box, choice or list was selected or deselected. */
public class ItemEvent extends AWTEvent {
    public static final int ITEM_FIRST = 701;
    public static final int ITEM_LAST = 701;
    public static final int ITEM_STATE_CHANGED = ITEM_FIRST;
    public static final int SELECTED = 1;
    public static final int DESELECTED = 2;

    Object item;
    int stateChange;

    public ItemEvent(ItemSelectable source, int id, Object item, int stateChange) {
        super(source, id);
        this.item = item;
        this.stateChange = stateChange;
    }

    public ItemSelectable getItemSelectable() {
        return (ItemSelectable) source;
    }

    public Object getItem() {
        return item;
    }

    public int getStateChange() {
        return stateChange;
    }

    public String paramString() {
        String typeStr = id == ITEM_STATE_CHANGED ? "ITEM_STATE_CHANGED" : "unknown type";
        String stateStr;
        switch (stateChange) {
        case SELECTED:
            stateStr = "SELECTED";
            break;
        case DESELECTED:
            stateStr = "DESELECTED";
            break;
        default:
            stateStr = "unknown type";
        }
        return typeStr + ",item=" + item + ",stateChange=" + stateStr;
    }
}
