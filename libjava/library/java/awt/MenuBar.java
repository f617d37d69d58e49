package java.awt;

import java.awt.event.KeyEvent;
import java.awt.peer.MenuBarPeer;
import java.util.Enumeration;
import java.util.Vector;

/** The menus of a frame, with perhaps a help menu at the end. */
public class MenuBar extends MenuComponent implements MenuContainer {
    private static final long serialVersionUID = -4930327919388951260L;

    private static int nameCounter;

    Vector menus = new Vector();
    Menu helpMenu;

    public MenuBar() {
    }

    String constructComponentName() {
        synchronized (MenuBar.class) {
            return "menubar" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = Toolkit.getDefaultToolkit().createMenuBar(this);
            MenuBarPeer peer = (MenuBarPeer) this.peer;
            for (int i = 0; i < getMenuCount(); i++) {
                Menu m = getMenu(i);
                m.addNotify();
                if (m != helpMenu)
                    peer.addMenu(m);
            }
            if (helpMenu != null)
                peer.addHelpMenu(helpMenu);
        }
    }

    public void removeNotify() {
        synchronized (getTreeLock()) {
            for (int i = 0; i < getMenuCount(); i++)
                getMenu(i).removeNotify();
            super.removeNotify();
        }
    }

    public Menu getHelpMenu() {
        return helpMenu;
    }

    public void setHelpMenu(Menu m) {
        synchronized (getTreeLock()) {
            if (helpMenu == m)
                return;
            if (helpMenu != null)
                remove(helpMenu);
            if (m != null && m.parent != this)
                add(m);
            helpMenu = m;
            if (m != null) {
                m.isHelpMenu = true;
                MenuBarPeer peer = (MenuBarPeer) this.peer;
                if (peer != null)
                    peer.addHelpMenu(m);
            }
        }
    }

    public Menu add(Menu m) {
        synchronized (getTreeLock()) {
            if (m.parent != null)
                m.parent.remove(m);
            menus.addElement(m);
            m.parent = this;
            MenuBarPeer peer = (MenuBarPeer) this.peer;
            if (peer != null) {
                if (m.peer == null)
                    m.addNotify();
                peer.addMenu(m);
            }
            return m;
        }
    }

    public void remove(int index) {
        synchronized (getTreeLock()) {
            Menu m = getMenu(index);
            menus.removeElementAt(index);
            MenuBarPeer peer = (MenuBarPeer) this.peer;
            if (peer != null) {
                m.removeNotify();
                peer.delMenu(index);
            }
            m.parent = null;
            if (helpMenu == m) {
                helpMenu = null;
                m.isHelpMenu = false;
            }
        }
    }

    public void remove(MenuComponent m) {
        synchronized (getTreeLock()) {
            int index = menus.indexOf(m);
            if (index >= 0)
                remove(index);
        }
    }

    public int getMenuCount() {
        return countMenus();
    }

    /** @deprecated Use getMenuCount. */
    public int countMenus() {
        return menus.size();
    }

    public Menu getMenu(int i) {
        return (Menu) menus.elementAt(i);
    }

    public synchronized Enumeration shortcuts() {
        Vector shortcuts = new Vector();
        for (int i = 0; i < getMenuCount(); i++)
            getMenu(i).shortcuts(shortcuts);
        return shortcuts.elements();
    }

    public MenuItem getShortcutMenuItem(MenuShortcut s) {
        for (int i = 0; i < getMenuCount(); i++) {
            MenuItem mi = getMenu(i).getShortcutMenuItem(s);
            if (mi != null)
                return mi;
        }
        return null;
    }

    /** Chooses the enabled item whose shortcut the key event is; whether one was. */
    boolean handleShortcut(KeyEvent e) {
        int id = e.getID();
        if (id != KeyEvent.KEY_PRESSED && id != KeyEvent.KEY_RELEASED)
            return false;
        int accelKey = Toolkit.getDefaultToolkit().getMenuShortcutKeyMask();
        if ((e.getModifiers() & accelKey) == 0)
            return false;
        for (int i = 0; i < getMenuCount(); i++) {
            Menu m = getMenu(i);
            if (m.isEnabled() && m.handleShortcut(e))
                return true;
        }
        return false;
    }

    public void deleteShortcut(MenuShortcut s) {
        for (int i = 0; i < getMenuCount(); i++)
            getMenu(i).deleteShortcut(s);
    }
}
