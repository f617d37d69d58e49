package java.awt;

import java.awt.event.ActionEvent;
import java.awt.event.ActionListener;
import java.awt.event.KeyEvent;
import java.awt.peer.MenuItemPeer;
import java.util.Vector;

/** An item of a menu, with a label and perhaps a shortcut; choosing it sends an action event. */
public class MenuItem extends MenuComponent {
    private static final long serialVersionUID = -21757335363267194L;

    private static int nameCounter;

    boolean enabled = true;
    String label;
    String actionCommand;
    MenuShortcut shortcut;
    long eventMask;
    transient ActionListener actionListener;

    public MenuItem() {
        this("", null);
    }

    public MenuItem(String label) {
        this(label, null);
    }

    public MenuItem(String label, MenuShortcut s) {
        this.label = label;
        this.shortcut = s;
    }

    String constructComponentName() {
        synchronized (MenuItem.class) {
            return "menuitem" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = Toolkit.getDefaultToolkit().createMenuItem(this);
        }
    }

    public String getLabel() {
        return label;
    }

    public synchronized void setLabel(String label) {
        this.label = label;
        MenuItemPeer peer = (MenuItemPeer) this.peer;
        if (peer != null)
            peer.setLabel(label);
    }

    public boolean isEnabled() {
        return enabled;
    }

    public synchronized void setEnabled(boolean b) {
        enable(b);
    }

    /** @deprecated Use setEnabled. */
    public synchronized void enable() {
        enabled = true;
        MenuItemPeer peer = (MenuItemPeer) this.peer;
        if (peer != null)
            peer.setEnabled(true);
    }

    /** @deprecated Use setEnabled. */
    public void enable(boolean b) {
        if (b)
            enable();
        else
            disable();
    }

    /** @deprecated Use setEnabled. */
    public synchronized void disable() {
        enabled = false;
        MenuItemPeer peer = (MenuItemPeer) this.peer;
        if (peer != null)
            peer.setEnabled(false);
    }

    public MenuShortcut getShortcut() {
        return shortcut;
    }

    public void setShortcut(MenuShortcut s) {
        shortcut = s;
        MenuItemPeer peer = (MenuItemPeer) this.peer;
        if (peer != null)
            peer.setLabel(label);
    }

    public void deleteShortcut() {
        shortcut = null;
        MenuItemPeer peer = (MenuItemPeer) this.peer;
        if (peer != null)
            peer.setLabel(label);
    }

    void deleteShortcut(MenuShortcut s) {
        if (s.equals(shortcut))
            deleteShortcut();
    }

    /** Chooses this item when the key event is its shortcut; whether it was. */
    boolean handleShortcut(KeyEvent e) {
        MenuShortcut s = new MenuShortcut(e.getKeyCode(),
                                          (e.getModifiers() & KeyEvent.SHIFT_MASK) > 0);
        if (!s.equals(shortcut) || !enabled)
            return false;
        // Only the press chooses; the release is swallowed with it.
        if (e.getID() == KeyEvent.KEY_PRESSED)
            Component.postSystemEvent(new ActionEvent(this, ActionEvent.ACTION_PERFORMED,
                                                      getActionCommand(), e.getModifiers()));
        return true;
    }

    MenuItem getShortcutMenuItem(MenuShortcut s) {
        return s.equals(shortcut) ? this : null;
    }

    void shortcuts(Vector list) {
        if (shortcut != null)
            list.addElement(shortcut);
    }

    protected final void enableEvents(long eventsToEnable) {
        eventMask |= eventsToEnable;
        newEventsOnly = true;
    }

    protected final void disableEvents(long eventsToDisable) {
        eventMask &= ~eventsToDisable;
    }

    public void setActionCommand(String command) {
        actionCommand = command;
    }

    public String getActionCommand() {
        return actionCommand == null ? label : actionCommand;
    }

    public synchronized void addActionListener(ActionListener l) {
        if (l == null)
            return;
        actionListener = AWTEventMulticaster.add(actionListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeActionListener(ActionListener l) {
        actionListener = AWTEventMulticaster.remove(actionListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        if (e.id == ActionEvent.ACTION_PERFORMED)
            return (eventMask & AWTEvent.ACTION_EVENT_MASK) != 0 || actionListener != null;
        return super.eventEnabled(e);
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof ActionEvent)
            processActionEvent((ActionEvent) e);
    }

    protected void processActionEvent(ActionEvent e) {
        ActionListener listener = actionListener;
        if (listener != null)
            listener.actionPerformed(e);
    }

    public String paramString() {
        String str = ",label=" + label;
        if (shortcut != null)
            str += ",shortcut=" + shortcut;
        return super.paramString() + str;
    }
}
