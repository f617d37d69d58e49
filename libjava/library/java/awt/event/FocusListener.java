package java.awt.event;

import java.util.EventListener;

/** Receives FocusEvents. */
public interface FocusListener extends EventListener {
    void focusGained(FocusEvent e);
    void focusLost(FocusEvent e);
}
