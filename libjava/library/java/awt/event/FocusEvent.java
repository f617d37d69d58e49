package java.awt.event;

import java.awt.Component;

/** A component gained or lost the keyboard focus; a temporary change comes back by itself. */
public class FocusEvent extends ComponentEvent {
    public static final int FOCUS_FIRST = 1004;
    public static final int FOCUS_LAST = 1005;
    public static final int FOCUS_GAINED = FOCUS_FIRST;
    public static final int FOCUS_LOST = 1 + FOCUS_FIRST;

    boolean temporary;

    public FocusEvent(Component source, int id, boolean temporary) {
        super(source, id);
        this.temporary = temporary;
    }

    public FocusEvent(Component source, int id) {
        this(source, id, false);
    }

    public boolean isTemporary() {
        return temporary;
    }

    public String paramString() {
        String typeStr;
        switch (id) {
        case FOCUS_GAINED:
            typeStr = "FOCUS_GAINED";
            break;
        case FOCUS_LOST:
            typeStr = "FOCUS_LOST";
            break;
        default:
            typeStr = "unknown type";
        }
        return typeStr + (temporary ? ",temporary" : ",permanent");
    }
}
