package java.awt;

import java.awt.event.KeyEvent;

/** The key that chooses a menu item together with the toolkit's shortcut modifier. */
public class MenuShortcut implements java.io.Serializable {
    private static final long serialVersionUID = 143448358473180225L;

    int key;
    boolean usesShift;

    public MenuShortcut(int key) {
        this(key, false);
    }

    public MenuShortcut(int key, boolean useShiftModifier) {
        this.key = key;
        this.usesShift = useShiftModifier;
    }

    public int getKey() {
        return key;
    }

    public boolean usesShiftModifier() {
        return usesShift;
    }

    public boolean equals(MenuShortcut s) {
        return s != null && s.key == key && s.usesShift == usesShift;
    }

    public boolean equals(Object obj) {
        return obj instanceof MenuShortcut && equals((MenuShortcut) obj);
    }

    public int hashCode() {
        return usesShift ? ~key : key;
    }

    public String toString() {
        Toolkit toolkit = Toolkit.getToolkitIfAny();
        int modifiers = toolkit != null ? toolkit.getMenuShortcutKeyMask() : Event.CTRL_MASK;
        if (usesShift)
            modifiers |= Event.SHIFT_MASK;
        return KeyEvent.getKeyModifiersText(modifiers) + "+" + KeyEvent.getKeyText(key);
    }

    protected String paramString() {
        String str = "key=" + key;
        if (usesShift)
            str += ",usesShiftModifier";
        return str;
    }
}
