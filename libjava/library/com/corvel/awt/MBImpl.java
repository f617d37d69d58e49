package com.corvel.awt;

import java.awt.Frame;
import java.awt.Menu;
import java.awt.MenuBar;
import java.awt.peer.MenuBarPeer;
import java.util.Vector;

/**
 * The peer of a menu bar: a row of menus that a frame's menu bar window draws at the foot of the
 * screen. Menus join their bar when they are made.
 */
public class MBImpl extends MCImpl implements MenuBarPeer {
    /**
     * The menus' peers in the bar's order, so that a removal names the menu that it removes. A
     * menu joins when its peer is made, as it joins the native bar: the help menu too, which
     * addMenu never sees.
     */
    private final Vector menus = new Vector();

    MBImpl(XrwToolkit toolkit, MenuBar target) {
        super(toolkit, target);
        create();
    }

    public void addMenu(Menu menu) {
        addMenu0(framePeer(), menuPeer(menu));
    }

    /** A menu of this bar was made, at its end. */
    void menuMade(MenuImpl menu) {
        menus.addElement(menu);
    }

    /** The menu's own peer may have gone first, and taken itself off the bar with it. */
    public void delMenu(int index) {
        MenuImpl menu = null;
        if (index >= 0 && index < menus.size()) {
            menu = (MenuImpl) menus.elementAt(index);
            menus.removeElementAt(index);
        }
        delMenu0(framePeer(), menu, index);
    }

    public void addHelpMenu(Menu menu) {
        addHelpMenu0(framePeer(), menuPeer(menu));
    }

    private FrmImpl framePeer() {
        Object parent = target.getParent();
        if (parent instanceof Frame && ((Frame) parent).getPeer() instanceof FrmImpl) {
            return (FrmImpl) ((Frame) parent).getPeer();
        }
        return null;
    }

    private static MenuImpl menuPeer(Menu menu) {
        return menu.getPeer() instanceof MenuImpl ? (MenuImpl) menu.getPeer() : null;
    }

    public native void dispose();

    private native void create();

    private native void addMenu0(FrmImpl frame, MenuImpl menu);

    private native void addHelpMenu0(FrmImpl frame, MenuImpl menu);

    private native void delMenu0(FrmImpl frame, MenuImpl menu, int index);

    protected native void finalize();
}
