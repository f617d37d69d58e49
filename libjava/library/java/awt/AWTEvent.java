package java.awt;

import java.awt.event.*;
import java.util.EventObject;

/** The root of the events of the listener model; each kind carries its own range of ids. */
public abstract class AWTEvent extends EventObject {
    private static final long serialVersionUID = -1825314779160409405L;

    protected int id;
    protected boolean consumed;
    /** Never set here; it stays for the serialized form. */
    private byte[] bdata;

    public static final long COMPONENT_EVENT_MASK = 0x01;
    public static final long CONTAINER_EVENT_MASK = 0x02;
    public static final long FOCUS_EVENT_MASK = 0x04;
    public static final long KEY_EVENT_MASK = 0x08;
    public static final long MOUSE_EVENT_MASK = 0x10;
    public static final long MOUSE_MOTION_EVENT_MASK = 0x20;
    public static final long WINDOW_EVENT_MASK = 0x40;
    public static final long ACTION_EVENT_MASK = 0x80;
    public static final long ADJUSTMENT_EVENT_MASK = 0x100;
    public static final long ITEM_EVENT_MASK = 0x200;
    public static final long TEXT_EVENT_MASK = 0x400;

    /** Ids up to this one belong to the toolkit's own event kinds. */
    public static final int RESERVED_ID_MAX = 1999;

    /** The old-model event this one was made from, if any, to give back to old-model handlers. */
    transient Event oldEvent;

    public AWTEvent(Event event) {
        this(event.target, event.id);
        oldEvent = event;
    }

    public AWTEvent(Object source, int id) {
        super(source);
        this.id = id;
        // Semantic events start consumed, as their serialized form shows: none is consumed later.
        switch (id) {
        case ActionEvent.ACTION_PERFORMED:
        case ItemEvent.ITEM_STATE_CHANGED:
        case AdjustmentEvent.ADJUSTMENT_VALUE_CHANGED:
        case TextEvent.TEXT_VALUE_CHANGED:
            consumed = true;
            break;
        default:
            break;
        }
    }

    public int getID() {
        return id;
    }

    public String toString() {
        String srcName = null;
        if (source instanceof Component)
            srcName = ((Component) source).getName();
        else if (source instanceof MenuComponent)
            srcName = ((MenuComponent) source).getName();
        return getClass().getName() + "[" + paramString() + "] on "
            + (srcName != null ? srcName : String.valueOf(source));
    }

    public String paramString() {
        return "";
    }

    protected void consume() {
        switch (id) {
        case KeyEvent.KEY_PRESSED:
        case KeyEvent.KEY_RELEASED:
        case MouseEvent.MOUSE_PRESSED:
        case MouseEvent.MOUSE_RELEASED:
        case MouseEvent.MOUSE_MOVED:
        case MouseEvent.MOUSE_DRAGGED:
        case MouseEvent.MOUSE_ENTERED:
        case MouseEvent.MOUSE_EXITED:
            consumed = true;
            break;
        default:
            // Only input events can be consumed.
        }
    }

    protected boolean isConsumed() {
        return consumed;
    }

    /** This event in the first release's form, or null for a kind that had none. */
    Event convertToOld() {
        Object src = getSource();
        switch (id) {
        case KeyEvent.KEY_PRESSED:
        case KeyEvent.KEY_RELEASED: {
            KeyEvent ke = (KeyEvent) this;
            int modifiers = Event.oldModifiers(ke.getModifiers());
            if (ke.isActionKey()) {
                int oldId = id == KeyEvent.KEY_PRESSED ? Event.KEY_ACTION
                                                       : Event.KEY_ACTION_RELEASE;
                return new Event(src, ke.getWhen(), oldId, 0, 0, Event.getOldEventKey(ke),
                                 modifiers);
            }
            int oldId = id == KeyEvent.KEY_PRESSED ? Event.KEY_PRESS : Event.KEY_RELEASE;
            return new Event(src, ke.getWhen(), oldId, 0, 0, ke.getKeyChar(), modifiers);
        }
        case MouseEvent.MOUSE_PRESSED:
        case MouseEvent.MOUSE_RELEASED:
        case MouseEvent.MOUSE_MOVED:
        case MouseEvent.MOUSE_DRAGGED:
        case MouseEvent.MOUSE_ENTERED:
        case MouseEvent.MOUSE_EXITED: {
            MouseEvent me = (MouseEvent) this;
            Event olde = new Event(src, me.getWhen(), oldMouseId(id), me.getX(), me.getY(), 0,
                                   Event.oldModifiers(me.getModifiers()));
            olde.clickCount = me.getClickCount();
            return olde;
        }
        case FocusEvent.FOCUS_GAINED:
            return new Event(src, Event.GOT_FOCUS, null);
        case FocusEvent.FOCUS_LOST:
            return new Event(src, Event.LOST_FOCUS, null);
        case WindowEvent.WINDOW_CLOSING:
            return new Event(src, Event.WINDOW_DESTROY, null);
        case WindowEvent.WINDOW_ICONIFIED:
            return new Event(src, Event.WINDOW_ICONIFY, null);
        case WindowEvent.WINDOW_DEICONIFIED:
            return new Event(src, Event.WINDOW_DEICONIFY, null);
        case ComponentEvent.COMPONENT_MOVED:
            if (src instanceof Frame || src instanceof Dialog) {
                Point p = ((Component) src).getLocation();
                return new Event(src, 0, Event.WINDOW_MOVED, p.x, p.y, 0, 0);
            }
            return null;
        case ActionEvent.ACTION_PERFORMED: {
            ActionEvent ae = (ActionEvent) this;
            String cmd;
            if (src instanceof Button)
                cmd = ((Button) src).getLabel();
            else if (src instanceof MenuItem)
                cmd = ((MenuItem) src).getLabel();
            else
                cmd = ae.getActionCommand();
            return new Event(src, 0, Event.ACTION_EVENT, 0, 0, 0, ae.getModifiers(), cmd);
        }
        case ItemEvent.ITEM_STATE_CHANGED: {
            ItemEvent ie = (ItemEvent) this;
            if (src instanceof List) {
                int oldId = ie.getStateChange() == ItemEvent.SELECTED ? Event.LIST_SELECT
                                                                      : Event.LIST_DESELECT;
                return new Event(src, oldId, ie.getItem());
            }
            Object arg;
            if (src instanceof Choice)
                arg = ie.getItem();
            else
                arg = new Boolean(ie.getStateChange() == ItemEvent.SELECTED);
            return new Event(src, Event.ACTION_EVENT, arg);
        }
        case AdjustmentEvent.ADJUSTMENT_VALUE_CHANGED: {
            AdjustmentEvent ae = (AdjustmentEvent) this;
            int oldId = oldScrollId(ae.getAdjustmentType());
            return oldId == 0 ? null : new Event(src, oldId, new Integer(ae.getValue()));
        }
        default:
            return null;
        }
    }

    private static int oldMouseId(int id) {
        switch (id) {
        case MouseEvent.MOUSE_PRESSED:
            return Event.MOUSE_DOWN;
        case MouseEvent.MOUSE_RELEASED:
            return Event.MOUSE_UP;
        case MouseEvent.MOUSE_MOVED:
            return Event.MOUSE_MOVE;
        case MouseEvent.MOUSE_DRAGGED:
            return Event.MOUSE_DRAG;
        case MouseEvent.MOUSE_ENTERED:
            return Event.MOUSE_ENTER;
        default:
            return Event.MOUSE_EXIT;
        }
    }

    private static int oldScrollId(int adjustmentType) {
        switch (adjustmentType) {
        case AdjustmentEvent.UNIT_INCREMENT:
            return Event.SCROLL_LINE_DOWN;
        case AdjustmentEvent.UNIT_DECREMENT:
            return Event.SCROLL_LINE_UP;
        case AdjustmentEvent.BLOCK_INCREMENT:
            return Event.SCROLL_PAGE_DOWN;
        case AdjustmentEvent.BLOCK_DECREMENT:
            return Event.SCROLL_PAGE_UP;
        case AdjustmentEvent.TRACK:
            return Event.SCROLL_ABSOLUTE;
        default:
            return 0;
        }
    }
}
