package java.awt;

import java.awt.event.ComponentEvent;
import java.awt.event.ComponentListener;
import java.awt.event.FocusEvent;
import java.awt.event.FocusListener;
import java.awt.event.KeyEvent;
import java.awt.event.KeyListener;
import java.awt.event.MouseEvent;
import java.awt.event.MouseListener;
import java.awt.event.MouseMotionListener;
import java.awt.peer.ComponentPeer;
import java.util.EventListener;

/**
 * How a component's events travel: from dispatchEvent to its listeners through processEvent, or,
 * for a component that never asked for listeners, in the first release's form through
 * handleEvent and up its parents. Component's methods of those names call these, so that what a
 * subclass overrides is still what runs.
 */
final class ComponentEvents {
    private ComponentEvents() {
    }

    /** Whether an event of a kind goes to processEvent: the mask has the kind, or one listens. */
    private static boolean wanted(long eventMask, long kindMask, EventListener listener) {
        return (eventMask & kindMask) != 0 || listener != null;
    }

    static void dispatch(Component c, AWTEvent e) {
        if (e.id == FocusEvent.FOCUS_GAINED) {
            Window w = c.getWindowAncestor();
            if (w != null)
                w.setFocusOwner(c);
        }
        if (e instanceof KeyEvent && handleMenuShortcut(c, (KeyEvent) e))
            return;
        if (c.newEventsOnly) {
            if (c.eventEnabled(e))
                c.processEvent(e);
        } else {
            deliverOld(c, e);
        }
        ComponentPeer peer = c.peer;
        if (peer != null)
            peer.handleEvent(e);
    }

    /** Chooses the menu item of the frame's menu bar whose shortcut the key is; whether one was. */
    private static boolean handleMenuShortcut(Component c, KeyEvent e) {
        Window w = c.getWindowAncestor();
        if (!(w instanceof Frame))
            return false;
        MenuBar mb = ((Frame) w).getMenuBar();
        if (mb == null || !mb.handleShortcut(e))
            return false;
        e.consume();
        return true;
    }

    /**
     * Hands an event to postEvent in the first release's form; what the handlers consumed, or the
     * key they changed, comes back to the event.
     */
    private static void deliverOld(Component c, AWTEvent e) {
        Event olde = e.convertToOld();
        if (olde == null)
            return;
        int key = olde.key;
        int modifiers = olde.modifiers;
        c.postEvent(olde);
        if (olde.isConsumed())
            e.consume();
        if (e instanceof KeyEvent) {
            KeyEvent ke = (KeyEvent) e;
            if (olde.key != key && (olde.id == Event.KEY_PRESS || olde.id == Event.KEY_RELEASE))
                ke.setKeyChar((char) olde.key);
            if (olde.modifiers != modifiers)
                ke.setModifiers(olde.modifiers);
        }
    }

    /** Whether the component's mask or listeners ask for an event of e's kind. */
    static boolean enabled(Component c, AWTEvent e) {
        long mask = c.eventMask;
        switch (e.id) {
        case ComponentEvent.COMPONENT_MOVED:
        case ComponentEvent.COMPONENT_RESIZED:
        case ComponentEvent.COMPONENT_SHOWN:
        case ComponentEvent.COMPONENT_HIDDEN:
            return wanted(mask, AWTEvent.COMPONENT_EVENT_MASK, c.componentListener);
        case FocusEvent.FOCUS_GAINED:
        case FocusEvent.FOCUS_LOST:
            return wanted(mask, AWTEvent.FOCUS_EVENT_MASK, c.focusListener);
        case KeyEvent.KEY_PRESSED:
        case KeyEvent.KEY_RELEASED:
        case KeyEvent.KEY_TYPED:
            return wanted(mask, AWTEvent.KEY_EVENT_MASK, c.keyListener);
        case MouseEvent.MOUSE_PRESSED:
        case MouseEvent.MOUSE_RELEASED:
        case MouseEvent.MOUSE_ENTERED:
        case MouseEvent.MOUSE_EXITED:
        case MouseEvent.MOUSE_CLICKED:
            return wanted(mask, AWTEvent.MOUSE_EVENT_MASK, c.mouseListener);
        case MouseEvent.MOUSE_MOVED:
        case MouseEvent.MOUSE_DRAGGED:
            return wanted(mask, AWTEvent.MOUSE_MOTION_EVENT_MASK, c.mouseMotionListener);
        default:
            // A program's own kinds of event always reach it.
            return e.id > AWTEvent.RESERVED_ID_MAX;
        }
    }

    /** Hands a component's event to the process method of its class. */
    static void route(Component c, AWTEvent e) {
        if (e instanceof FocusEvent) {
            c.processFocusEvent((FocusEvent) e);
        } else if (e instanceof MouseEvent) {
            switch (e.getID()) {
            case MouseEvent.MOUSE_MOVED:
            case MouseEvent.MOUSE_DRAGGED:
                c.processMouseMotionEvent((MouseEvent) e);
                break;
            default:
                c.processMouseEvent((MouseEvent) e);
            }
        } else if (e instanceof KeyEvent) {
            c.processKeyEvent((KeyEvent) e);
        } else if (e instanceof ComponentEvent) {
            c.processComponentEvent((ComponentEvent) e);
        }
    }

    static void toComponentListener(ComponentListener listener, ComponentEvent e) {
        if (listener == null)
            return;
        switch (e.getID()) {
        case ComponentEvent.COMPONENT_RESIZED:
            listener.componentResized(e);
            break;
        case ComponentEvent.COMPONENT_MOVED:
            listener.componentMoved(e);
            break;
        case ComponentEvent.COMPONENT_SHOWN:
            listener.componentShown(e);
            break;
        case ComponentEvent.COMPONENT_HIDDEN:
            listener.componentHidden(e);
            break;
        default:
            break;
        }
    }

    static void toFocusListener(FocusListener listener, FocusEvent e) {
        if (listener == null)
            return;
        if (e.getID() == FocusEvent.FOCUS_GAINED)
            listener.focusGained(e);
        else if (e.getID() == FocusEvent.FOCUS_LOST)
            listener.focusLost(e);
    }

    static void toKeyListener(KeyListener listener, KeyEvent e) {
        if (listener == null)
            return;
        switch (e.getID()) {
        case KeyEvent.KEY_TYPED:
            listener.keyTyped(e);
            break;
        case KeyEvent.KEY_PRESSED:
            listener.keyPressed(e);
            break;
        case KeyEvent.KEY_RELEASED:
            listener.keyReleased(e);
            break;
        default:
            break;
        }
    }

    static void toMouseListener(MouseListener listener, MouseEvent e) {
        if (listener == null)
            return;
        switch (e.getID()) {
        case MouseEvent.MOUSE_PRESSED:
            listener.mousePressed(e);
            break;
        case MouseEvent.MOUSE_RELEASED:
            listener.mouseReleased(e);
            break;
        case MouseEvent.MOUSE_CLICKED:
            listener.mouseClicked(e);
            break;
        case MouseEvent.MOUSE_EXITED:
            listener.mouseExited(e);
            break;
        case MouseEvent.MOUSE_ENTERED:
            listener.mouseEntered(e);
            break;
        default:
            break;
        }
    }

    static void toMouseMotionListener(MouseMotionListener listener, MouseEvent e) {
        if (listener == null)
            return;
        if (e.getID() == MouseEvent.MOUSE_MOVED)
            listener.mouseMoved(e);
        else if (e.getID() == MouseEvent.MOUSE_DRAGGED)
            listener.mouseDragged(e);
    }

    /**
     * Offers a first-release event to the component's handleEvent and then, where it is not
     * handled, to its parents, its position moved into each parent's; whether one handled it.
     */
    static boolean postOld(Component c, Event e) {
        if (c.handleEvent(e)) {
            e.consume();
            return true;
        }
        Component parent = c.parent;
        int eventx = e.x;
        int eventy = e.y;
        if (parent != null) {
            e.translate(c.x, c.y);
            if (parent.postEvent(e)) {
                e.consume();
                return true;
            }
            e.x = eventx;
            e.y = eventy;
        }
        return false;
    }

    /** Hands a first-release event to the component's method of its kind. */
    static boolean handleOld(Component c, Event evt) {
        switch (evt.id) {
        case Event.MOUSE_ENTER:
            return c.mouseEnter(evt, evt.x, evt.y);
        case Event.MOUSE_EXIT:
            return c.mouseExit(evt, evt.x, evt.y);
        case Event.MOUSE_MOVE:
            return c.mouseMove(evt, evt.x, evt.y);
        case Event.MOUSE_DOWN:
            return c.mouseDown(evt, evt.x, evt.y);
        case Event.MOUSE_DRAG:
            return c.mouseDrag(evt, evt.x, evt.y);
        case Event.MOUSE_UP:
            return c.mouseUp(evt, evt.x, evt.y);
        case Event.KEY_PRESS:
        case Event.KEY_ACTION:
            return c.keyDown(evt, evt.key);
        case Event.KEY_RELEASE:
        case Event.KEY_ACTION_RELEASE:
            return c.keyUp(evt, evt.key);
        case Event.ACTION_EVENT:
            return c.action(evt, evt.arg);
        case Event.GOT_FOCUS:
            return c.gotFocus(evt, evt.arg);
        case Event.LOST_FOCUS:
            return c.lostFocus(evt, evt.arg);
        default:
            return false;
        }
    }
}
