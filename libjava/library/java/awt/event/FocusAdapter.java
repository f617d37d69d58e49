package java.awt.event;

/** A FocusListener whose methods do nothing, to be extended. */
public abstract class FocusAdapter implements FocusListener {
    public void focusGained(FocusEvent e) {
    }

    public void focusLost(FocusEvent e) {
    }
}
