package java.awt;

import java.awt.event.ItemEvent;
import java.awt.event.ItemListener;
import java.awt.peer.CheckboxPeer;

/** A box that is on or off, with a label; in a group it is a radio button. */
public class Checkbox extends Component implements ItemSelectable {
    private static final long serialVersionUID = 7270714317450821763L;

    private static int nameCounter;

    String label;
    boolean state;
    CheckboxGroup group;
    transient ItemListener itemListener;

    public Checkbox() {
        this("", false, null);
    }

    public Checkbox(String label) {
        this(label, false, null);
    }

    public Checkbox(String label, boolean state) {
        this(label, state, null);
    }

    public Checkbox(String label, boolean state, CheckboxGroup group) {
        this.label = label;
        this.state = state;
        this.group = group;
        if (state && group != null)
            group.setSelectedCheckbox(this);
    }

    public Checkbox(String label, CheckboxGroup group, boolean state) {
        this(label, state, group);
    }

    String constructComponentName() {
        synchronized (Checkbox.class) {
            return "checkbox" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createCheckbox(this);
            super.addNotify();
        }
    }

    public String getLabel() {
        return label;
    }

    public synchronized void setLabel(String label) {
        this.label = label;
        CheckboxPeer peer = (CheckboxPeer) this.peer;
        if (peer != null)
            peer.setLabel(label);
        invalidate();
    }

    public boolean getState() {
        return state;
    }

    /** Sets the state; the box that is on in a group stays on until another is turned on. */
    public void setState(boolean state) {
        CheckboxGroup group = this.group;
        if (group != null) {
            if (state)
                group.setSelectedCheckbox(this);
            else if (group.getSelectedCheckbox() == this)
                state = true;
        }
        setStateInternal(state);
    }

    void setStateInternal(boolean state) {
        this.state = state;
        CheckboxPeer peer = (CheckboxPeer) this.peer;
        if (peer != null)
            peer.setState(state);
    }

    public Object[] getSelectedObjects() {
        if (!state)
            return null;
        Object[] items = {label};
        return items;
    }

    public CheckboxGroup getCheckboxGroup() {
        return group;
    }

    public void setCheckboxGroup(CheckboxGroup g) {
        CheckboxGroup old = group;
        if (old != null && old.getSelectedCheckbox() == this)
            old.setSelectedCheckbox(null);
        group = g;
        CheckboxPeer peer = (CheckboxPeer) this.peer;
        if (peer != null)
            peer.setCheckboxGroup(g);
        if (g != null && state) {
            if (g.getSelectedCheckbox() == null)
                g.setSelectedCheckbox(this);
            else
                setStateInternal(false);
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
        return super.paramString() + ",label=" + label + ",state=" + state;
    }
}
