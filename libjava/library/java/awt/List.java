package java.awt;

import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.awt.peer.ListPeer;
import java.util.Vector;

/**
 * A scrolling list of strings, with one or, in multiple mode, any number selected. Double
 * clicking an item sends an action event; selecting one an item event.
 */
public class List extends Component implements ItemSelectable {
    private static final long serialVersionUID = -3304312411574666869L;

    /** The rows shown when none are asked for. */
    private static final int DEFAULT_VISIBLE_ROWS = 4;

    private static int nameCounter;

    Vector items = new Vector();
    int rows;
    boolean multipleMode;
    /** The selected indexes, in the order they were selected; kept while there is no peer. */
    int selected[] = new int[0];
    int visibleIndex = -1;
    transient ActionListener actionListener;
    transient ItemListener itemListener;

    public List() {
        this(0, false);
    }

    public List(int rows) {
        this(rows, false);
    }

    public List(int rows, boolean multipleMode) {
        this.rows = rows != 0 ? rows : DEFAULT_VISIBLE_ROWS;
        this.multipleMode = multipleMode;
    }

    String constructComponentName() {
        synchronized (List.class) {
            return "list" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createList(this);
            super.addNotify();
        }
    }

    /** Keeps the selection that the native list had. */
    public void removeNotify() {
        synchronized (getTreeLock()) {
            ListPeer peer = (ListPeer) this.peer;
            if (peer != null)
                selected = peer.getSelectedIndexes();
            super.removeNotify();
        }
    }

    public int getItemCount() {
        return countItems();
    }

    /** @deprecated Use getItemCount. */
    public int countItems() {
        return items.size();
    }

    public String getItem(int index) {
        return (String) items.elementAt(index);
    }

    public synchronized String[] getItems() {
        String itemCopies[] = new String[items.size()];
        items.copyInto(itemCopies);
        return itemCopies;
    }

    public void add(String item) {
        addItem(item);
    }

    public void addItem(String item) {
        addItem(item, -1);
    }

    public void add(String item, int index) {
        addItem(item, index);
    }

    /** Inserts at index; -1 or an index past the end appends. */
    public synchronized void addItem(String item, int index) {
        if (index < -1 || index >= items.size())
            index = -1;
        if (index == -1) {
            items.addElement(item);
        } else {
            items.insertElementAt(item, index);
            for (int i = 0; i < selected.length; i++) {
                if (selected[i] >= index)
                    selected[i]++;
            }
        }
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            peer.addItem(item, index);
    }

    public synchronized void replaceItem(String newValue, int index) {
        remove(index);
        add(newValue, index);
    }

    public void removeAll() {
        clear();
    }

    /** @deprecated Use removeAll. */
    public synchronized void clear() {
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            peer.clear();
        items = new Vector();
        selected = new int[0];
    }

    public synchronized void remove(String item) {
        int index = items.indexOf(item);
        if (index < 0)
            throw new IllegalArgumentException("item " + item + " not found in list");
        remove(index);
    }

    public void remove(int position) {
        delItem(position);
    }

    /** @deprecated Use remove. */
    public void delItem(int position) {
        delItems(position, position);
    }

    /** @deprecated Removes the items from start to end, both included. */
    public synchronized void delItems(int start, int end) {
        for (int i = end; i >= start; i--)
            items.removeElementAt(i);
        int kept = 0;
        int span = end - start + 1;
        int[] left = new int[selected.length];
        for (int i = 0; i < selected.length; i++) {
            int index = selected[i];
            if (index < start)
                left[kept++] = index;
            else if (index > end)
                left[kept++] = index - span;
        }
        selected = new int[kept];
        System.arraycopy(left, 0, selected, 0, kept);
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            peer.delItems(start, end);
    }

    /** The selected index, or -1 when none or more than one is selected. */
    public synchronized int getSelectedIndex() {
        int sel[] = getSelectedIndexes();
        return sel.length == 1 ? sel[0] : -1;
    }

    public synchronized int[] getSelectedIndexes() {
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            selected = peer.getSelectedIndexes();
        int copy[] = new int[selected.length];
        System.arraycopy(selected, 0, copy, 0, selected.length);
        return copy;
    }

    public synchronized String getSelectedItem() {
        int index = getSelectedIndex();
        return index < 0 ? null : getItem(index);
    }

    public synchronized String[] getSelectedItems() {
        int sel[] = getSelectedIndexes();
        String str[] = new String[sel.length];
        for (int i = 0; i < sel.length; i++)
            str[i] = getItem(sel[i]);
        return str;
    }

    public Object[] getSelectedObjects() {
        return getSelectedItems();
    }

    public synchronized void select(int index) {
        if (index < 0 || index >= items.size())
            return;
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            peer.select(index);
        if (!multipleMode) {
            selected = new int[] {index};
            return;
        }
        for (int i = 0; i < selected.length; i++) {
            if (selected[i] == index)
                return;
        }
        int newsel[] = new int[selected.length + 1];
        System.arraycopy(selected, 0, newsel, 0, selected.length);
        newsel[selected.length] = index;
        selected = newsel;
    }

    public synchronized void deselect(int index) {
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            peer.deselect(index);
        for (int i = 0; i < selected.length; i++) {
            if (selected[i] == index) {
                int newsel[] = new int[selected.length - 1];
                System.arraycopy(selected, 0, newsel, 0, i);
                System.arraycopy(selected, i + 1, newsel, i, selected.length - (i + 1));
                selected = newsel;
                return;
            }
        }
    }

    public boolean isIndexSelected(int index) {
        return isSelected(index);
    }

    /** @deprecated Use isIndexSelected. */
    public synchronized boolean isSelected(int index) {
        int sel[] = getSelectedIndexes();
        for (int i = 0; i < sel.length; i++) {
            if (sel[i] == index)
                return true;
        }
        return false;
    }

    public int getRows() {
        return rows;
    }

    public boolean isMultipleMode() {
        return allowsMultipleSelections();
    }

    /** @deprecated Use isMultipleMode. */
    public boolean allowsMultipleSelections() {
        return multipleMode;
    }

    public void setMultipleMode(boolean b) {
        setMultipleSelections(b);
    }

    /** @deprecated Use setMultipleMode. */
    public synchronized void setMultipleSelections(boolean b) {
        if (b == multipleMode)
            return;
        multipleMode = b;
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            peer.setMultipleMode(b);
    }

    public int getVisibleIndex() {
        return visibleIndex;
    }

    public synchronized void makeVisible(int index) {
        visibleIndex = index;
        ListPeer peer = (ListPeer) this.peer;
        if (peer != null)
            peer.makeVisible(index);
    }

    public Dimension getPreferredSize(int rows) {
        return preferredSize(rows);
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize(int rows) {
        synchronized (getTreeLock()) {
            ListPeer peer = (ListPeer) this.peer;
            return peer != null ? peer.getPreferredSize(rows) : super.preferredSize();
        }
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize() {
        synchronized (getTreeLock()) {
            return rows > 0 ? preferredSize(rows) : super.preferredSize();
        }
    }

    public Dimension getMinimumSize(int rows) {
        return minimumSize(rows);
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize(int rows) {
        synchronized (getTreeLock()) {
            ListPeer peer = (ListPeer) this.peer;
            return peer != null ? peer.getMinimumSize(rows) : super.minimumSize();
        }
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize() {
        synchronized (getTreeLock()) {
            return rows > 0 ? minimumSize(rows) : super.minimumSize();
        }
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

    public synchronized void addActionListener(ActionListener l) {
        if (l == null)
            return;
        actionListener = AWTEventMulticaster.add(actionListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeActionListener(ActionListener l) {
        actionListener = AWTEventMulticaster.remove(actionListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        switch (e.id) {
        case ActionEvent.ACTION_PERFORMED:
            return (eventMask & AWTEvent.ACTION_EVENT_MASK) != 0 || actionListener != null;
        case ItemEvent.ITEM_STATE_CHANGED:
            return (eventMask & AWTEvent.ITEM_EVENT_MASK) != 0 || itemListener != null;
        default:
            return super.eventEnabled(e);
        }
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof ItemEvent)
            processItemEvent((ItemEvent) e);
        else if (e instanceof ActionEvent)
            processActionEvent((ActionEvent) e);
        else
            super.processEvent(e);
    }

    protected void processItemEvent(ItemEvent e) {
        ItemListener listener = itemListener;
        if (listener != null)
            listener.itemStateChanged(e);
    }

    protected void processActionEvent(ActionEvent e) {
        ActionListener listener = actionListener;
        if (listener != null)
            listener.actionPerformed(e);
    }

    protected String paramString() {
        return super.paramString() + ",selected=" + getSelectedItem();
    }
}
