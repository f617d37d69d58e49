package java.awt.event;

import java.awt.Window;

/** A window opened, is closing, closed, was iconified or restored, or (de)activated. */
public class WindowEvent extends ComponentEvent {
    private static final long serialVersionUID = -1567959133147912127L;

    public static final int WINDOW_FIRST = 200;
    public static final int WINDOW_LAST = 206;
    public static final int WINDOW_OPENED = WINDOW_FIRST;
    public static final int WINDOW_CLOSING = 1 + WINDOW_FIRST;
    public static final int WINDOW_CLOSED = 2 + WINDOW_FIRST;
    public static final int WINDOW_ICONIFIED = 3 + WINDOW_FIRST;
    public static final int WINDOW_DEICONIFIED = 4 + WINDOW_FIRST;
    public static final int WINDOW_ACTIVATED = 5 + WINDOW_FIRST;
    public static final int WINDOW_DEACTIVATED = 6 + WINDOW_FIRST;

    private static final String[] NAMES = {
        "WINDOW_OPENED", "WINDOW_CLOSING", "WINDOW_CLOSED", "WINDOW_ICONIFIED",
        "WINDOW_DEICONIFIED", "WINDOW_ACTIVATED", "WINDOW_DEACTIVATED",
    };

    public WindowEvent(Window source, int id) {
        super(source, id);
    }

    public Window getWindow() {
        return (source instanceof Window) ? (Window) source : null;
    }

    public String paramString() {
        if (id < WINDOW_FIRST || id > WINDOW_LAST)
            return "unknown type";
        return NAMES[id - WINDOW_FIRST];
    }
}
