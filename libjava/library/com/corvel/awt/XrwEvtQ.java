package com.corvel.awt;

import java.awt.AWTEvent;
import java.awt.Component;
import java.awt.Dialog;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Window;
import java.awt.event.FocusEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import java.awt.event.PaintEvent;
import java.awt.event.WindowEvent;
import java.util.Hashtable;

/**
 * The system event queue: the events that the native windows post, and those that Java posts.
 * The event thread takes both from getNextEvent; a native event becomes an AWT event for the
 * component whose peer it names, and an event for a peer that is not registered (one that was
 * disposed, say) is dropped.
 */
public class XrwEvtQ extends EventQueue {
    // The codes of native events, as the native queue posts them.
    static final int NEVT_MOUSE_PRESS = 101;
    static final int NEVT_MOUSE_RELEASE = 102;
    static final int NEVT_MOUSE_MOVE = 103;
    static final int NEVT_MOUSE_DRAG = 104;
    static final int NEVT_MOUSE_ENTER = 105;
    static final int NEVT_MOUSE_EXIT = 106;
    static final int NEVT_MOUSE_CLICK = 107;
    static final int NEVT_KEY_PRESS = 201;
    static final int NEVT_KEY_RELEASE = 202;
    static final int NEVT_KEY_TYPE = 203;
    static final int NEVT_FOCUS_GAINED = 303;
    static final int NEVT_FOCUS_LOST = 304;
    static final int NEVT_PAINT = 305;
    static final int NEVT_UPDATE = 306;
    static final int NEVT_WINDOW_ACTIVATE = 401;
    static final int NEVT_WINDOW_RESIZE = 402;
    static final int NEVT_WINDOW_MOVE = 403;
    static final int NEVT_WINDOW_DEACTIVATE = 404;
    static final int NEVT_WINDOW_ICONIFY = 405;
    static final int NEVT_WINDOW_DEICONIFY = 406;
    static final int NEVT_WINDOW_CLOSE = 409;

    public static final int CTRL_ACTION = 501;
    public static final int CTRL_ITEM_STATE = 502;
    public static final int CTRL_ADJUSTMENT = 503;
    public static final int CTRL_TXT_CHANGED = 504;
    public static final int CTRL_MENU_SELECT = 505;
    public static final int DIALOG_FINISHED = 506;
    public static final int SYSTEM_EVENT_START = 600;
    public static final int APPLET_EVENT_START = 600;
    public static final int APPLET_NEW = 601;
    public static final int APPLET_KILL = 602;
    public static final int APPLET_START = 603;
    public static final int APPLET_STOP = 604;
    public static final int APPLET_GOTFOCUS = 605;
    public static final int APPLET_URL = 606;
    public static final int APPLET_SIZE = 607;
    public static final int APPLET_EVENT_END = 608;
    public static final int LOW_MEMORY = 610;

    /** The queue whose monitor the native side's waking thread notifies. */
    private static XrwEvtQ systemQueue;

    private final XrwToolkit toolkit;
    /**
     * Peer ids to their GuiObj: the peers whose events are delivered. Made on first use, since the
     * event thread starts before this constructor runs.
     */
    private Hashtable peers;

    XrwEvtQ(XrwToolkit toolkit) {
        this.toolkit = toolkit;
        systemQueue = this;
    }

    private Hashtable peers() {
        if (peers == null) {
            peers = new Hashtable();
        }
        return peers;
    }

    /** Delivers the native events of the peer with this id to `peer`. */
    public synchronized void register(int id, GuiObj peer) {
        if (id != 0) {
            peers().put(new Integer(id), peer);
        }
    }

    /** Drops the native events of this id from now on. */
    public synchronized void unregister(int id) {
        peers().remove(new Integer(id));
    }

    /** The peer registered for an id, or null. */
    public synchronized GuiObj peerOf(int id) {
        return (GuiObj) peers().get(new Integer(id));
    }

    /**
     * Native events first, then those that Java posted; a post of either kind ends the wait. A
     * native event is taken and handled without the queue's monitor: its handlers reach the
     * components' tree lock, and a thread that holds that lock may be posting an event or
     * registering a peer; and while a container is laid out the event thread is parked in
     * nextNEvt, and the thread that lays it out may post events meanwhile.
     */
    public AWTEvent getNextEvent() throws InterruptedException {
        for (;;) {
            NEvt taken = takeNEvt();
            if (taken != null) {
                AWTEvent event = getAWTEvent(taken);
                if (event != null) {
                    return event;
                }
                continue;
            }
            synchronized (this) {
                if (super.peekEvent() != null) {
                    return super.getNextEvent();
                }
                int wait = hasNEvt();
                if (wait < 0) {
                    wait();
                } else if (wait > 0) {
                    wait(wait);
                }
            }
        }
    }

    /**
     * The next native event, or null when none is waiting. Each is a record of its own. Only the
     * event thread takes them, so the monitor is not needed, and must not be held while it is
     * parked.
     */
    private NEvt takeNEvt() {
        NEvt taken = new NEvt();
        return nextNEvt(taken) != 0 ? taken : null;
    }

    public synchronized AWTEvent peekEvent() {
        // Native events come out first, as getNextEvent takes them.
        NEvt peeked = new NEvt();
        if (peekNEvt(peeked, 0) != 0 && peeked.id != 0) {
            AWTEvent event = eventFor(peeked);
            if (event != null) {
                return event;
            }
        }
        return super.peekEvent();
    }

    /** Called on a thread of its own when a native event arrives while the event thread waits. */
    static void eventThreadNotify() {
        XrwEvtQ queue = systemQueue;
        if (queue != null) {
            synchronized (queue) {
                queue.notifyAll();
            }
        }
    }

    /**
     * What a taken native event becomes: an AWT event for the component of its peer, or null when
     * it was handled here (controls, windows' moves and sizes, applet events) or is for no peer.
     */
    AWTEvent getAWTEvent(NEvt e) {
        if (e.id >= SYSTEM_EVENT_START) {
            toolkit.systemEvent(e.id, e.x, e.y, e.data1);
            return null;
        }
        GuiObj peer = peerOf(e.wnd);
        if (peer == null) {
            return null;
        }
        if (e.id >= CTRL_ACTION && e.id <= DIALOG_FINISHED) {
            peer.peerEvent(e.id, e.x, e.y, e.data1, e.data2, e.modifiers);
            return null;
        }
        if (e.id == NEVT_WINDOW_RESIZE || e.id == NEVT_WINDOW_MOVE) {
            placeWindow(peer, e);
            return null;
        }
        return eventFor(e);
    }

    /** The AWT event of a native event for a component, or null for another kind. */
    private AWTEvent eventFor(NEvt e) {
        GuiObj peer = peerOf(e.wnd);
        if (!(peer instanceof CompImpl)) {
            return null;
        }
        Component target = ((CompImpl) peer).target;
        long when = System.currentTimeMillis();
        switch (e.id) {
        case NEVT_MOUSE_PRESS:
            return new MouseEvent(target, MouseEvent.MOUSE_PRESSED, when, e.modifiers, e.x, e.y,
                    e.data1, e.data2 != 0);
        case NEVT_MOUSE_RELEASE:
            return mouse(target, MouseEvent.MOUSE_RELEASED, when, e);
        case NEVT_MOUSE_MOVE:
            return mouse(target, MouseEvent.MOUSE_MOVED, when, e);
        case NEVT_MOUSE_DRAG:
            return mouse(target, MouseEvent.MOUSE_DRAGGED, when, e);
        case NEVT_MOUSE_ENTER:
            return mouse(target, MouseEvent.MOUSE_ENTERED, when, e);
        case NEVT_MOUSE_EXIT:
            return mouse(target, MouseEvent.MOUSE_EXITED, when, e);
        case NEVT_MOUSE_CLICK:
            return mouse(target, MouseEvent.MOUSE_CLICKED, when, e);
        case NEVT_KEY_PRESS:
            return key(target, KeyEvent.KEY_PRESSED, when, e.keycode, e);
        case NEVT_KEY_RELEASE:
            return key(target, KeyEvent.KEY_RELEASED, when, e.keycode, e);
        case NEVT_KEY_TYPE:
            return key(target, KeyEvent.KEY_TYPED, when, KeyEvent.VK_UNDEFINED, e);
        case NEVT_FOCUS_GAINED:
            return new FocusEvent(target, FocusEvent.FOCUS_GAINED);
        case NEVT_FOCUS_LOST:
            return new FocusEvent(target, FocusEvent.FOCUS_LOST);
        case NEVT_PAINT:
            return new PaintEvent(target, PaintEvent.PAINT, area(e));
        case NEVT_UPDATE:
            return new PaintEvent(target, PaintEvent.UPDATE, area(e));
        case NEVT_WINDOW_ACTIVATE:
            return window(target, WindowEvent.WINDOW_ACTIVATED);
        case NEVT_WINDOW_DEACTIVATE:
            return window(target, WindowEvent.WINDOW_DEACTIVATED);
        case NEVT_WINDOW_ICONIFY:
            return window(target, WindowEvent.WINDOW_ICONIFIED);
        case NEVT_WINDOW_DEICONIFY:
            return window(target, WindowEvent.WINDOW_DEICONIFIED);
        case NEVT_WINDOW_CLOSE:
            return window(target, WindowEvent.WINDOW_CLOSING);
        default:
            return null;
        }
    }

    private static MouseEvent mouse(Component target, int id, long when, NEvt e) {
        return new MouseEvent(target, id, when, e.modifiers, e.x, e.y, e.data1, false);
    }

    private static KeyEvent key(Component target, int id, long when, int keyCode, NEvt e) {
        char keyChar = e.keychar < 0 ? KeyEvent.CHAR_UNDEFINED : (char) e.keychar;
        return new KeyEvent(target, id, when, e.modifiers, keyCode, keyChar);
    }

    // The native side gives the area's right and bottom edges.
    private static Rectangle area(NEvt e) {
        return new Rectangle(e.x, e.y, e.data1 - e.x, e.data2 - e.y);
    }

    private static WindowEvent window(Component target, int id) {
        return target instanceof Window ? new WindowEvent((Window) target, id) : null;
    }

    // A window that the user moved or sized follows on the Java side.
    private static void placeWindow(GuiObj peer, NEvt e) {
        if (!(peer instanceof CompImpl) || !(((CompImpl) peer).target instanceof Window)) {
            return;
        }
        Window target = (Window) ((CompImpl) peer).target;
        if (e.id == NEVT_WINDOW_MOVE) {
            Point at = target.getLocation();
            if (at.x != e.x || at.y != e.y) {
                target.setLocation(e.x, e.y);
            }
            return;
        }
        if (isResizable(target)) {
            target.setSize(e.data1, e.data2);
            target.validate();
        }
    }

    private static boolean isResizable(Window window) {
        if (window instanceof Frame) {
            return ((Frame) window).isResizable();
        }
        if (window instanceof Dialog) {
            return ((Dialog) window).isResizable();
        }
        return false;
    }

    private native int nextNEvt(NEvt event);

    private native int peekNEvt(NEvt event, int code);

    private native int hasNEvt();
}
