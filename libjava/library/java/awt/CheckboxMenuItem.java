package java.awt;

import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.awt.peer.CheckboxMenuItemPeer;

/** A menu item that is on or off; choosing it sends an item event. */
public class CheckboxMenuItem extends MenuItem implements ItemSelectable {
    private static final long serialVersionUID = 6190621106981774043L;

    private static int nameCounter;

    boolean state;
    transient ItemListener itemListener;

    public CheckboxMenuItem() {
        this("", false);
    }

    public CheckboxMenuItem(String label) {
        this(label, false);
    }

    public CheckboxMenuItem(String label, boolean state) {
        super(label);
        this.state = state;
    }

    String constructComponentName() {
        synchronized (CheckboxMenuItem.class) {
            return "chkmenuitem" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = Toolkit.getDefaultToolkit().createCheckboxMenuItem(this);
            super.addNotify();
        }
    }

    public boolean getState() {
        return state;
    }

    public synchronized void setState(boolean b) {
        state = b;
        CheckboxMenuItemPeer peer = (CheckboxMenuItemPeer) this.peer;
        if (peer != null)
            peer.setState(b);
    }

    public synchronized Object[] getSelectedObjects() {
        if (!state)
            return null;
        Object[] items = {label};
        return items;
    }

    public synchronized void addItemListener(ItemListener l) {
        if (l == null)
            return;
        itemListener = AWTEventMulticaster.add(itemListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeItemListener(ItemListener l) {
        itemListener = AWTEventMulticaster.remove(itemListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        if (e.id == ItemEvent.ITEM_STATE_CHANGED)
            return (eventMask & AWTEvent.ITEM_EVENT_MASK) != 0 || itemListener != null;
        return super.eventEnabled(e);
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof ItemEvent)
            processItemEvent((ItemEvent) e);
        else
            super.processEvent(e);
    }

    protected void processItemEvent(ItemEvent e) {
        ItemListener listener = itemListener;
        if (listener != null)
            listener.itemStateChanged(e);
    }

    public String paramString() {
        return super.paramString() + ",state=" + state;
    }
}
