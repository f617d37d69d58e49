package java.awt.event;

import java.awt.Component;

/** A key pressed or released (by its virtual key code), or a character typed. */
public class KeyEvent extends InputEvent {
    private static final long serialVersionUID = -2352130953028126954L;

    public static final int KEY_FIRST = 400;
    public static final int KEY_LAST = 402;
    public static final int KEY_TYPED = KEY_FIRST;
    public static final int KEY_PRESSED = 1 + KEY_FIRST;
    public static final int KEY_RELEASED = 2 + KEY_FIRST;

    public static final int VK_ENTER = 0x0A;
    public static final int VK_BACK_SPACE = 0x08;
    public static final int VK_TAB = 0x09;
    public static final int VK_CANCEL = 0x03;
    public static final int VK_CLEAR = 0x0C;
    public static final int VK_SHIFT = 0x10;
    public static final int VK_CONTROL = 0x11;
    public static final int VK_ALT = 0x12;
    public static final int VK_PAUSE = 0x13;
    public static final int VK_CAPS_LOCK = 0x14;
    public static final int VK_ESCAPE = 0x1B;
    public static final int VK_SPACE = 0x20;
    public static final int VK_PAGE_UP = 0x21;
    public static final int VK_PAGE_DOWN = 0x22;
    public static final int VK_END = 0x23;
    public static final int VK_HOME = 0x24;
    public static final int VK_LEFT = 0x25;
    public static final int VK_UP = 0x26;
    public static final int VK_RIGHT = 0x27;
    public static final int VK_DOWN = 0x28;
    public static final int VK_COMMA = 0x2C;
    public static final int VK_PERIOD = 0x2E;
    public static final int VK_SLASH = 0x2F;
    public static final int VK_0 = 0x30;
    public static final int VK_1 = 0x31;
    public static final int VK_2 = 0x32;
    public static final int VK_3 = 0x33;
    public static final int VK_4 = 0x34;
    public static final int VK_5 = 0x35;
    public static final int VK_6 = 0x36;
    public static final int VK_7 = 0x37;
    public static final int VK_8 = 0x38;
    public static final int VK_9 = 0x39;
    public static final int VK_SEMICOLON = 0x3B;
    public static final int VK_EQUALS = 0x3D;
    public static final int VK_A = 0x41;
    public static final int VK_B = 0x42;
    public static final int VK_C = 0x43;
    public static final int VK_D = 0x44;
    public static final int VK_E = 0x45;
    public static final int VK_F = 0x46;
    public static final int VK_G = 0x47;
    public static final int VK_H = 0x48;
    public static final int VK_I = 0x49;
    public static final int VK_J = 0x4A;
    public static final int VK_K = 0x4B;
    public static final int VK_L = 0x4C;
    public static final int VK_M = 0x4D;
    public static final int VK_N = 0x4E;
    public static final int VK_O = 0x4F;
    public static final int VK_P = 0x50;
    public static final int VK_Q = 0x51;
    public static final int VK_R = 0x52;
    public static final int VK_S = 0x53;
    public static final int VK_T = 0x54;
    public static final int VK_U = 0x55;
    public static final int VK_V = 0x56;
    public static final int VK_W = 0x57;
    public static final int VK_X = 0x58;
    public static final int VK_Y = 0x59;
    public static final int VK_Z = 0x5A;
    public static final int VK_OPEN_BRACKET = 0x5B;
    public static final int VK_BACK_SLASH = 0x5C;
    public static final int VK_CLOSE_BRACKET = 0x5D;
    public static final int VK_NUMPAD0 = 0x60;
    public static final int VK_NUMPAD1 = 0x61;
    public static final int VK_NUMPAD2 = 0x62;
    public static final int VK_NUMPAD3 = 0x63;
    public static final int VK_NUMPAD4 = 0x64;
    public static final int VK_NUMPAD5 = 0x65;
    public static final int VK_NUMPAD6 = 0x66;
    public static final int VK_NUMPAD7 = 0x67;
    public static final int VK_NUMPAD8 = 0x68;
    public static final int VK_NUMPAD9 = 0x69;
    public static final int VK_MULTIPLY = 0x6A;
    public static final int VK_ADD = 0x6B;
    public static final int VK_SEPARATER = 0x6C;
    public static final int VK_SUBTRACT = 0x6D;
    public static final int VK_DECIMAL = 0x6E;
    public static final int VK_DIVIDE = 0x6F;
    public static final int VK_F1 = 0x70;
    public static final int VK_F2 = 0x71;
    public static final int VK_F3 = 0x72;
    public static final int VK_F4 = 0x73;
    public static final int VK_F5 = 0x74;
    public static final int VK_F6 = 0x75;
    public static final int VK_F7 = 0x76;
    public static final int VK_F8 = 0x77;
    public static final int VK_F9 = 0x78;
    public static final int VK_F10 = 0x79;
    public static final int VK_F11 = 0x7A;
    public static final int VK_F12 = 0x7B;
    public static final int VK_DELETE = 0x7F;
    public static final int VK_NUM_LOCK = 0x90;
    public static final int VK_SCROLL_LOCK = 0x91;
    public static final int VK_PRINTSCREEN = 0x9A;
    public static final int VK_INSERT = 0x9B;
    public static final int VK_HELP = 0x9C;
    public static final int VK_META = 0x9D;
    public static final int VK_BACK_QUOTE = 0xC0;
    public static final int VK_QUOTE = 0xDE;
    public static final int VK_FINAL = 0x18;
    public static final int VK_CONVERT = 0x1C;
    public static final int VK_NONCONVERT = 0x1D;
    public static final int VK_ACCEPT = 0x1E;
    public static final int VK_MODECHANGE = 0x1F;
    public static final int VK_KANA = 0x15;
    public static final int VK_KANJI = 0x19;
    public static final int VK_UNDEFINED = 0x00;

    /** The key character of a press or release that types no character. */
    public static final char CHAR_UNDEFINED = 0;

    // The names that getKeyText gives the keys that are not a letter, digit or function key.
    private static final Object[][] KEY_TEXTS = {
        new Object[] {new Integer(VK_ENTER), "Enter"},
        new Object[] {new Integer(VK_BACK_SPACE), "Backspace"},
        new Object[] {new Integer(VK_TAB), "Tab"},
        new Object[] {new Integer(VK_CANCEL), "Cancel"},
        new Object[] {new Integer(VK_CLEAR), "Clear"},
        new Object[] {new Integer(VK_SHIFT), "Shift"},
        new Object[] {new Integer(VK_CONTROL), "Ctrl"},
        new Object[] {new Integer(VK_ALT), "Alt"},
        new Object[] {new Integer(VK_PAUSE), "Pause"},
        new Object[] {new Integer(VK_CAPS_LOCK), "Caps Lock"},
        new Object[] {new Integer(VK_ESCAPE), "Escape"},
        new Object[] {new Integer(VK_SPACE), "Space"},
        new Object[] {new Integer(VK_PAGE_UP), "Page Up"},
        new Object[] {new Integer(VK_PAGE_DOWN), "Page Down"},
        new Object[] {new Integer(VK_END), "End"},
        new Object[] {new Integer(VK_HOME), "Home"},
        new Object[] {new Integer(VK_LEFT), "Left"},
        new Object[] {new Integer(VK_UP), "Up"},
        new Object[] {new Integer(VK_RIGHT), "Right"},
        new Object[] {new Integer(VK_DOWN), "Down"},
        new Object[] {new Integer(VK_COMMA), "Comma"},
        new Object[] {new Integer(VK_PERIOD), "Period"},
        new Object[] {new Integer(VK_SLASH), "Slash"},
        new Object[] {new Integer(VK_SEMICOLON), "Semicolon"},
        new Object[] {new Integer(VK_EQUALS), "Equals"},
        new Object[] {new Integer(VK_OPEN_BRACKET), "Open Bracket"},
        new Object[] {new Integer(VK_BACK_SLASH), "Back Slash"},
        new Object[] {new Integer(VK_CLOSE_BRACKET), "Close Bracket"},
        new Object[] {new Integer(VK_MULTIPLY), "NumPad *"},
        new Object[] {new Integer(VK_ADD), "NumPad +"},
        new Object[] {new Integer(VK_SEPARATER), "NumPad ,"},
        new Object[] {new Integer(VK_SUBTRACT), "NumPad -"},
        new Object[] {new Integer(VK_DECIMAL), "NumPad ."},
        new Object[] {new Integer(VK_DIVIDE), "NumPad /"},
        new Object[] {new Integer(VK_DELETE), "Delete"},
        new Object[] {new Integer(VK_NUM_LOCK), "Num Lock"},
        new Object[] {new Integer(VK_SCROLL_LOCK), "Scroll Lock"},
        new Object[] {new Integer(VK_PRINTSCREEN), "Print Screen"},
        new Object[] {new Integer(VK_INSERT), "Insert"},
        new Object[] {new Integer(VK_HELP), "Help"},
        new Object[] {new Integer(VK_META), "Meta"},
        new Object[] {new Integer(VK_BACK_QUOTE), "Back Quote"},
        new Object[] {new Integer(VK_QUOTE), "Quote"},
        new Object[] {new Integer(VK_FINAL), "Final"},
        new Object[] {new Integer(VK_CONVERT), "Convert"},
        new Object[] {new Integer(VK_NONCONVERT), "No Convert"},
        new Object[] {new Integer(VK_ACCEPT), "Accept"},
        new Object[] {new Integer(VK_MODECHANGE), "Mode Change"},
        new Object[] {new Integer(VK_KANA), "Kana"},
        new Object[] {new Integer(VK_KANJI), "Kanji"},
    };

    int keyCode;
    char keyChar;

    public KeyEvent(Component source, int id, long when, int modifiers, int keyCode,
                    char keyChar) {
        super(source, id, when, modifiers);
        this.keyCode = keyCode;
        this.keyChar = keyChar;
    }

    public KeyEvent(Component source, int id, long when, int modifiers, int keyCode) {
        this(source, id, when, modifiers, keyCode, (char) keyCode);
    }

    public int getKeyCode() {
        return keyCode;
    }

    public void setKeyCode(int keyCode) {
        this.keyCode = keyCode;
    }

    public void setKeyChar(char keyChar) {
        this.keyChar = keyChar;
    }

    public void setModifiers(int modifiers) {
        this.modifiers = modifiers;
    }

    public char getKeyChar() {
        return keyChar;
    }

    public boolean isActionKey() {
        switch (keyCode) {
        case VK_HOME:
        case VK_END:
        case VK_PAGE_UP:
        case VK_PAGE_DOWN:
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_PRINTSCREEN:
        case VK_SCROLL_LOCK:
        case VK_CAPS_LOCK:
        case VK_NUM_LOCK:
        case VK_PAUSE:
        case VK_INSERT:
            return true;
        default:
            return keyCode >= VK_F1 && keyCode <= VK_F12;
        }
    }

    public static String getKeyText(int keyCode) {
        if ((keyCode >= VK_0 && keyCode <= VK_9) || (keyCode >= VK_A && keyCode <= VK_Z))
            return String.valueOf((char) keyCode);
        if (keyCode >= VK_NUMPAD0 && keyCode <= VK_NUMPAD9)
            return "NumPad-" + (char) (keyCode - VK_NUMPAD0 + '0');
        if (keyCode >= VK_F1 && keyCode <= VK_F12)
            return "F" + (keyCode - VK_F1 + 1);
        for (int i = 0; i < KEY_TEXTS.length; i++) {
            if (((Integer) KEY_TEXTS[i][0]).intValue() == keyCode)
                return (String) KEY_TEXTS[i][1];
        }
        return "Unknown keyCode: 0x" + Integer.toString(keyCode, 16);
    }

    public static String getKeyModifiersText(int modifiers) {
        StringBuffer buf = new StringBuffer();
        if ((modifiers & META_MASK) != 0)
            buf.append("Meta+");
        if ((modifiers & CTRL_MASK) != 0)
            buf.append("Ctrl+");
        if ((modifiers & ALT_MASK) != 0)
            buf.append("Alt+");
        if ((modifiers & SHIFT_MASK) != 0)
            buf.append("Shift+");
        if (buf.length() > 0)
            buf.setLength(buf.length() - 1);
        return buf.toString();
    }

    public String paramString() {
        String typeStr;
        switch (id) {
        case KEY_PRESSED:
            typeStr = "KEY_PRESSED";
            break;
        case KEY_RELEASED:
            typeStr = "KEY_RELEASED";
            break;
        case KEY_TYPED:
            typeStr = "KEY_TYPED";
            break;
        default:
            typeStr = "unknown type";
        }
        String str = typeStr + ",keyCode=" + keyCode;
        if (isActionKey() || keyCode == VK_ENTER || keyCode == VK_BACK_SPACE
            || keyCode == VK_TAB || keyCode == VK_ESCAPE || keyCode == VK_DELETE
            || (keyCode >= VK_NUMPAD0 && keyCode <= VK_NUMPAD9))
            str += "," + getKeyText(keyCode);
        else
            str += ",keyChar='" + keyChar + "'";
        if (modifiers > 0)
            str += ",modifiers=" + getKeyModifiersText(modifiers);
        return str;
    }
}
