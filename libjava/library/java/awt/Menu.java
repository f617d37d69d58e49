package java.awt;

import java.awt.event.KeyEvent;
import java.awt.peer.MenuPeer;
import java.util.Vector;

/** A pull-down menu of items, in a menu bar or another menu. A "-" item is a separator. */
public class Menu extends MenuItem implements MenuContainer {
    private static final long serialVersionUID = -8809584163345499784L;

    private static int nameCounter;

    Vector items = new Vector();
    boolean tearOff;
    boolean isHelpMenu;

    public Menu() {
        this("", false);
    }

    public Menu(String label) {
        this(label, false);
    }

    public Menu(String label, boolean tearOff) {
        super(label);
        this.tearOff = tearOff;
    }

    String constructComponentName() {
        synchronized (Menu.class) {
            return "menu" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = Toolkit.getDefaultToolkit().createMenu(this);
            for (int i = 0; i < getItemCount(); i++) {
                MenuItem mi = getItem(i);
                mi.parent = this;
                mi.addNotify();
            }
        }
    }

    public void removeNotify() {
        synchronized (getTreeLock()) {
            for (int i = 0; i < getItemCount(); i++)
                getItem(i).removeNotify();
            super.removeNotify();
        }
    }

    public boolean isTearOff() {
        return tearOff;
    }

    public int getItemCount() {
        return countItems();
    }

    /** @deprecated Use getItemCount. */
    public int countItems() {
        return items.size();
    }

    public MenuItem getItem(int index) {
        return (MenuItem) items.elementAt(index);
    }

    public MenuItem add(MenuItem mi) {
        synchronized (getTreeLock()) {
            if (mi.parent != null)
                mi.parent.remove(mi);
            items.addElement(mi);
            mi.parent = this;
            MenuPeer peer = (MenuPeer) this.peer;
            if (peer != null) {
                mi.addNotify();
                peer.addItem(mi);
            }
            return mi;
        }
    }

    public void add(String label) {
        add(new MenuItem(label));
    }

    /** Inserts at index; the native menu is rebuilt from that index on. */
    public void insert(MenuItem menuitem, int index) {
        synchronized (getTreeLock()) {
            if (index < 0)
                throw new IllegalArgumentException("index less than zero.");
            int nitems = getItemCount();
            Vector tail = new Vector();
            for (int i = index; i < nitems; i++) {
                tail.addElement(getItem(index));
                remove(index);
            }
            add(menuitem);
            for (int i = 0; i < tail.size(); i++)
                add((MenuItem) tail.elementAt(i));
        }
    }

    public void insert(String label, int index) {
        insert(new MenuItem(label), index);
    }

    public void addSeparator() {
        add("-");
    }

    public void insertSeparator(int index) {
        insert("-", index);
    }

    public void remove(int index) {
        synchronized (getTreeLock()) {
            MenuItem mi = getItem(index);
            items.removeElementAt(index);
            MenuPeer peer = (MenuPeer) this.peer;
            if (peer != null) {
                mi.removeNotify();
                peer.delItem(index);
            }
            mi.parent = null;
        }
    }

    public void remove(MenuComponent item) {
        synchronized (getTreeLock()) {
            int index = items.indexOf(item);
            if (index >= 0)
                remove(index);
        }
    }

    public void removeAll() {
        synchronized (getTreeLock()) {
            for (int i = getItemCount() - 1; i >= 0; i--)
                remove(i);
        }
    }

    boolean handleShortcut(KeyEvent e) {
        for (int i = 0; i < getItemCount(); i++) {
            if (getItem(i).handleShortcut(e))
                return true;
        }
        return false;
    }

    MenuItem getShortcutMenuItem(MenuShortcut s) {
        for (int i = 0; i < getItemCount(); i++) {
            MenuItem mi = getItem(i).getShortcutMenuItem(s);
            if (mi != null)
                return mi;
        }
        return null;
    }

    void shortcuts(Vector list) {
        for (int i = 0; i < getItemCount(); i++)
            getItem(i).shortcuts(list);
    }

    void deleteShortcut(MenuShortcut s) {
        for (int i = 0; i < getItemCount(); i++)
            getItem(i).deleteShortcut(s);
    }

    public String paramString() {
        String str = ",tearOff=" + tearOff + ",isHelpMenu=" + isHelpMenu;
        return super.paramString() + str;
    }
}
