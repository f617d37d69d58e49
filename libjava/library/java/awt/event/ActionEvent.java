package java.awt.event;

import java.awt.AWTEvent;
import java.awt.Event;

/** A button was pressed, a list item double-clicked, a menu item chosen or Enter typed. */
public class ActionEvent extends AWTEvent {
    public static final int SHIFT_MASK = Event.SHIFT_MASK;
    public static final int CTRL_MASK = Event.CTRL_MASK;
    public static final int META_MASK = Event.META_MASK;
    public static final int ALT_MASK = Event.ALT_MASK;
    public static final int ACTION_FIRST = 1001;
    public static final int ACTION_LAST = 1001;
    public static final int ACTION_PERFORMED = ACTION_FIRST;

    String actionCommand;
    int modifiers;

    public ActionEvent(Object source, int id, String command) {
        this(source, id, command, 0);
    }

    public ActionEvent(Object source, int id, String command, int modifiers) {
        super(source, id);
        this.actionCommand = command;
        this.modifiers = modifiers;
    }

    public String getActionCommand() {
        return actionCommand;
    }

    public int getModifiers() {
        return modifiers;
    }

    public String paramString() {
        String typeStr = id == ACTION_PERFORMED ? "ACTION_PERFORMED" : "unknown type";
        return typeStr + ",cmd=" + actionCommand;
    }
}
