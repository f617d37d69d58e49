package com.corvel.awt;

import java.awt.Component;
import java.awt.Event;
import java.awt.Point;
import java.awt.PopupMenu;
import java.awt.peer.PopupMenuPeer;

/** The peer of a popup menu: shown at a point of a component, from the start of the next slice. */
public class PMenuImpl extends MenuImpl implements PopupMenuPeer {
    PMenuImpl(XrwToolkit toolkit, PopupMenu target) {
        super(toolkit, target, true);
        create2(target.getLabel(), target.isEnabled());
    }

    /** Shows the menu at the event's point of its component, or of the nearest with a window. */
    public void show(Event event) {
        Component origin = (Component) event.target;
        int x = event.x;
        int y = event.y;
        while (origin != null && !(origin.getPeer() instanceof CompImpl)) {
            Point at = origin.getLocation();
            x += at.x;
            y += at.y;
            origin = origin.getParent();
        }
        showAt(origin == null ? null : (CompImpl) origin.getPeer(), x, y);
    }

    private native void showAt(CompImpl component, int x, int y);

    private native void create2(String label, boolean enabled);
}
