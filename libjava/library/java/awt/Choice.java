package java.awt;

import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.awt.peer.ChoicePeer;
import java.util.Vector;

/** A pop-up list of strings of which one is chosen; the first item added is chosen at first. */
public class Choice extends Component implements ItemSelectable {
    private static final long serialVersionUID = -4075310674757313071L;

    private static int nameCounter;

    Vector pItems = new Vector();
    int selectedIndex = -1;
    transient ItemListener itemListener;

    public Choice() {
    }

    String constructComponentName() {
        synchronized (Choice.class) {
            return "choice" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createChoice(this);
            super.addNotify();
        }
    }

    public int getItemCount() {
        return countItems();
    }

    /** @deprecated Use getItemCount. */
    public int countItems() {
        return pItems.size();
    }

    public String getItem(int index) {
        return (String) pItems.elementAt(index);
    }

    public void add(String item) {
        addItem(item);
    }

    public synchronized void addItem(String item) {
        insert(item, pItems.size());
    }

    public synchronized void insert(String item, int index) {
        if (item == null)
            throw new NullPointerException("cannot add null item to Choice");
        if (index < 0)
            throw new IllegalArgumentException("index less than zero.");
        index = Math.min(index, pItems.size());
        pItems.insertElementAt(item, index);
        ChoicePeer peer = (ChoicePeer) this.peer;
        if (peer != null)
            peer.addItem(item, index);
        if (selectedIndex < 0 || selectedIndex >= index)
            select(0);
    }

    public synchronized void remove(String item) {
        int index = pItems.indexOf(item);
        if (index < 0)
            throw new IllegalArgumentException("item " + item + " not found in choice");
        remove(index);
    }

    /** Removes an item; the chosen one stays chosen, or the first is chosen when it went. */
    public synchronized void remove(int position) {
        pItems.removeElementAt(position);
        ChoicePeer peer = (ChoicePeer) this.peer;
        if (peer != null)
            peer.remove(position);
        if (pItems.size() == 0)
            selectedIndex = -1;
        else if (selectedIndex == position)
            select(0);
        else if (selectedIndex > position)
            select(selectedIndex - 1);
    }

    public synchronized void removeAll() {
        for (int i = pItems.size() - 1; i >= 0; i--)
            remove(i);
    }

    public synchronized String getSelectedItem() {
        return selectedIndex >= 0 ? getItem(selectedIndex) : null;
    }

    public synchronized Object[] getSelectedObjects() {
        if (selectedIndex < 0)
            return null;
        Object[] items = {getItem(selectedIndex)};
        return items;
    }

    public int getSelectedIndex() {
        return selectedIndex;
    }

    public synchronized void select(int pos) {
        if (pos >= pItems.size() || pos < 0)
            throw new IllegalArgumentException("illegal Choice item position: " + pos);
        selectedIndex = pos;
        ChoicePeer peer = (ChoicePeer) this.peer;
        if (peer != null)
            peer.select(pos);
    }

    public synchronized void select(String str) {
        int index = pItems.indexOf(str);
        if (index >= 0)
            select(index);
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

    protected String paramString() {
        return super.paramString() + ",current=" + getSelectedItem();
    }
}
