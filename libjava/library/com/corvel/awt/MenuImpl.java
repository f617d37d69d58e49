package com.corvel.awt;

import java.awt.Menu;
import java.awt.MenuBar;
import java.awt.MenuContainer;
import java.awt.MenuItem;
import java.awt.peer.MenuPeer;

/** The peer of a menu: in a menu bar, or a submenu of another menu. */
public class MenuImpl extends MCImpl implements MenuPeer {
    /** A peer whose subclass makes the node. */
    MenuImpl(XrwToolkit toolkit, Menu target, boolean subclassCreates) {
        super(toolkit, target);
    }

    MenuImpl(XrwToolkit toolkit, Menu target) {
        super(toolkit, target);
        MenuContainer parent = target.getParent();
        if (parent instanceof MenuBar && ((MenuBar) parent).getPeer() instanceof MBImpl) {
            MBImpl bar = (MBImpl) ((MenuBar) parent).getPeer();
            create1(bar, target.getLabel(), target.isEnabled());
            bar.menuMade(this);
        } else if (MItemImpl.menuPeerOf(target) != null) {
            create0(MItemImpl.menuPeerOf(target), target.getLabel(), target.isEnabled());
        } else {
            create2(target.getLabel(), target.isEnabled());
        }
    }

    public void addItem(MenuItem item) {
        if (item.getPeer() instanceof MItemImpl) {
            addItem0((MItemImpl) item.getPeer());
        }
    }

    public void enable() {
        setEnabled(true);
    }

    public void disable() {
        setEnabled(false);
    }

    public native void setEnabled(boolean enabled);

    public native void addSeparator();

    public native void delItem(int index);

    public native void setLabel(String label);

    private native void addItem0(MItemImpl item);

    private native void create0(MenuImpl parent, String label, boolean enabled);

    private native void create1(MBImpl bar, String label, boolean enabled);

    private native void create2(String label, boolean enabled);

    /** Menus get no events of their own: nothing was registered. */
    public native void dispose();

    protected native void finalize();
}
