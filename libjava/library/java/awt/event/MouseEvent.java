package java.awt.event;

import java.awt.Component;
import java.awt.Point;

/** A press, release, click, move, drag, entry or exit of the mouse, in the source's coordinates. */
public class MouseEvent extends InputEvent {
    public static final int MOUSE_FIRST = 500;
    public static final int MOUSE_LAST = 506;
    public static final int MOUSE_CLICKED = MOUSE_FIRST;
    public static final int MOUSE_PRESSED = 1 + MOUSE_FIRST;
    public static final int MOUSE_RELEASED = 2 + MOUSE_FIRST;
    public static final int MOUSE_MOVED = 3 + MOUSE_FIRST;
    public static final int MOUSE_ENTERED = 4 + MOUSE_FIRST;
    public static final int MOUSE_EXITED = 5 + MOUSE_FIRST;
    public static final int MOUSE_DRAGGED = 6 + MOUSE_FIRST;

    int x;
    int y;
    int clickCount;
    boolean popupTrigger;

    public MouseEvent(Component source, int id, long when, int modifiers, int x, int y,
                      int clickCount, boolean popupTrigger) {
        super(source, id, when, modifiers);
        this.x = x;
        this.y = y;
        this.clickCount = clickCount;
        this.popupTrigger = popupTrigger;
    }

    public int getX() {
        return x;
    }

    public int getY() {
        return y;
    }

    public Point getPoint() {
        return new Point(x, y);
    }

    public synchronized void translatePoint(int x, int y) {
        this.x += x;
        this.y += y;
    }

    public int getClickCount() {
        return clickCount;
    }

    public boolean isPopupTrigger() {
        return popupTrigger;
    }

    public String paramString() {
        String typeStr;
        switch (id) {
        case MOUSE_PRESSED:
            typeStr = "MOUSE_PRESSED";
            break;
        case MOUSE_RELEASED:
            typeStr = "MOUSE_RELEASED";
            break;
        case MOUSE_CLICKED:
            typeStr = "MOUSE_CLICKED";
            break;
        case MOUSE_ENTERED:
            typeStr = "MOUSE_ENTERED";
            break;
        case MOUSE_EXITED:
            typeStr = "MOUSE_EXITED";
            break;
        case MOUSE_MOVED:
            typeStr = "MOUSE_MOVED";
            break;
        case MOUSE_DRAGGED:
            typeStr = "MOUSE_DRAGGED";
            break;
        default:
            typeStr = "unknown type";
        }
        return typeStr + ",(" + x + "," + y + "),mods=" + getModifiers() + ",clickCount="
            + clickCount;
    }
}
