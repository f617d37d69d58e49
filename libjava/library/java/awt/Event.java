package java.awt;

import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;

/**
 * An event of the first release's model, handed to Component.handleEvent and up the parents by
 * postEvent. Events of the listener model are turned into these for components that use no
 * listener.
 */
public class Event implements java.io.Serializable {
    private static final long serialVersionUID = 5488922509400504703L;

    // Modifier keys, as the modifiers field holds them.
    public static final int SHIFT_MASK = 1;
    public static final int CTRL_MASK = 2;
    public static final int META_MASK = 4;
    public static final int ALT_MASK = 8;

    // The keys that type no character.
    public static final int HOME = 1000;
    public static final int END = 1001;
    public static final int PGUP = 1002;
    public static final int PGDN = 1003;
    public static final int UP = 1004;
    public static final int DOWN = 1005;
    public static final int LEFT = 1006;
    public static final int RIGHT = 1007;
    public static final int F1 = 1008;
    public static final int F2 = 1009;
    public static final int F3 = 1010;
    public static final int F4 = 1011;
    public static final int F5 = 1012;
    public static final int F6 = 1013;
    public static final int F7 = 1014;
    public static final int F8 = 1015;
    public static final int F9 = 1016;
    public static final int F10 = 1017;
    public static final int F11 = 1018;
    public static final int F12 = 1019;
    public static final int PRINT_SCREEN = 1020;
    public static final int SCROLL_LOCK = 1021;
    public static final int CAPS_LOCK = 1022;
    public static final int NUM_LOCK = 1023;
    public static final int PAUSE = 1024;
    public static final int INSERT = 1025;

    // The characters of some keys that do.
    public static final int ENTER = 10;
    public static final int BACK_SPACE = 8;
    public static final int TAB = 9;
    public static final int ESCAPE = 27;
    public static final int DELETE = 127;

    private static final int WINDOW_EVENT = 200;
    public static final int WINDOW_DESTROY = 201;
    public static final int WINDOW_EXPOSE = 202;
    public static final int WINDOW_ICONIFY = 203;
    public static final int WINDOW_DEICONIFY = 204;
    public static final int WINDOW_MOVED = 205;

    private static final int KEY_EVENT = 400;
    public static final int KEY_PRESS = 401;
    public static final int KEY_RELEASE = 402;
    public static final int KEY_ACTION = 403;
    public static final int KEY_ACTION_RELEASE = 404;

    private static final int MOUSE_EVENT = 500;
    public static final int MOUSE_DOWN = 501;
    public static final int MOUSE_UP = 502;
    public static final int MOUSE_MOVE = 503;
    public static final int MOUSE_ENTER = 504;
    public static final int MOUSE_EXIT = 505;
    public static final int MOUSE_DRAG = 506;

    private static final int SCROLL_EVENT = 600;
    public static final int SCROLL_LINE_UP = 601;
    public static final int SCROLL_LINE_DOWN = 602;
    public static final int SCROLL_PAGE_UP = 603;
    public static final int SCROLL_PAGE_DOWN = 604;
    public static final int SCROLL_ABSOLUTE = 605;
    public static final int SCROLL_BEGIN = 606;
    public static final int SCROLL_END = 607;

    private static final int LIST_EVENT = 700;
    public static final int LIST_SELECT = 701;
    public static final int LIST_DESELECT = 702;

    private static final int MISC_EVENT = 1000;
    public static final int ACTION_EVENT = 1001;
    public static final int LOAD_FILE = 1002;
    public static final int SAVE_FILE = 1003;
    public static final int GOT_FOCUS = 1004;
    public static final int LOST_FOCUS = 1005;

    // Key codes of the listener model and the old keys they stand for, in pairs.
    private static final int[] ACTION_KEYS = {
        KeyEvent.VK_HOME, HOME, KeyEvent.VK_END, END, KeyEvent.VK_PAGE_UP, PGUP,
        KeyEvent.VK_PAGE_DOWN, PGDN, KeyEvent.VK_UP, UP, KeyEvent.VK_DOWN, DOWN,
        KeyEvent.VK_LEFT, LEFT, KeyEvent.VK_RIGHT, RIGHT, KeyEvent.VK_F1, F1, KeyEvent.VK_F2, F2,
        KeyEvent.VK_F3, F3, KeyEvent.VK_F4, F4, KeyEvent.VK_F5, F5, KeyEvent.VK_F6, F6,
        KeyEvent.VK_F7, F7, KeyEvent.VK_F8, F8, KeyEvent.VK_F9, F9, KeyEvent.VK_F10, F10,
        KeyEvent.VK_F11, F11, KeyEvent.VK_F12, F12, KeyEvent.VK_PRINTSCREEN, PRINT_SCREEN,
        KeyEvent.VK_SCROLL_LOCK, SCROLL_LOCK, KeyEvent.VK_CAPS_LOCK, CAPS_LOCK,
        KeyEvent.VK_NUM_LOCK, NUM_LOCK, KeyEvent.VK_PAUSE, PAUSE, KeyEvent.VK_INSERT, INSERT,
    };

    public Object target;
    public long when;
    public int id;
    public int x;
    public int y;
    public int key;
    public int modifiers;
    public int clickCount;
    public Object arg;
    /** The next event of a list of events. */
    public Event evt;

    boolean consumed;

    public Event(Object target, long when, int id, int x, int y, int key, int modifiers,
                 Object arg) {
        this.target = target;
        this.when = when;
        this.id = id;
        this.x = x;
        this.y = y;
        this.key = key;
        this.modifiers = modifiers;
        this.arg = arg;
    }

    public Event(Object target, long when, int id, int x, int y, int key, int modifiers) {
        this(target, when, id, x, y, key, modifiers, null);
    }

    public Event(Object target, int id, Object arg) {
        this(target, 0, id, 0, 0, 0, 0, arg);
    }

    public void translate(int dx, int dy) {
        x += dx;
        y += dy;
    }

    public boolean shiftDown() {
        return (modifiers & SHIFT_MASK) != 0;
    }

    public boolean controlDown() {
        return (modifiers & CTRL_MASK) != 0;
    }

    public boolean metaDown() {
        return (modifiers & META_MASK) != 0;
    }

    void consume() {
        switch (id) {
        case KEY_PRESS:
        case KEY_RELEASE:
        case KEY_ACTION:
        case KEY_ACTION_RELEASE:
            consumed = true;
            break;
        default:
            // Only key events are consumed.
        }
    }

    boolean isConsumed() {
        return consumed;
    }

    /** The old key of an action key code, or 0 for a key that is none. */
    static int getOldEventKey(KeyEvent e) {
        int keyCode = e.getKeyCode();
        for (int i = 0; i < ACTION_KEYS.length; i += 2) {
            if (ACTION_KEYS[i] == keyCode)
                return ACTION_KEYS[i + 1];
        }
        return 0;
    }


    /** The modifiers without the first button, which the old model did not report. */
    static int oldModifiers(int modifiers) {
        return modifiers & ~InputEvent.BUTTON1_MASK;
    }

    protected String paramString() {
        String str = "id=" + id + ",x=" + x + ",y=" + y;
        if (key != 0)
            str += ",key=" + key;
        if (shiftDown())
            str += ",shift";
        if (controlDown())
            str += ",control";
        if (metaDown())
            str += ",meta";
        if (target != null)
            str += ",target=" + target;
        if (arg != null)
            str += ",arg=" + arg;
        return str;
    }

    public String toString() {
        return getClass().getName() + "[" + paramString() + "]";
    }
}
