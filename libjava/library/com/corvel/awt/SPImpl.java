package com.corvel.awt;

import java.awt.Adjustable;
import java.awt.ScrollPane;
import java.awt.peer.ScrollPanePeer;

/**
 * The peer of a scroll pane: a bordered window with the platform's scroll bars, which it sizes
 * from the child's size. The user's scrolling comes here and becomes the value of the pane's
 * adjustable, which moves the child.
 */
public class SPImpl extends ContImpl implements ScrollPanePeer {
    SPImpl(XrwToolkit toolkit, ScrollPane target) {
        super(toolkit, target);
        create(target.getScrollbarDisplayPolicy(), target.getHAdjustable().getUnitIncrement(),
                target.getVAdjustable().getUnitIncrement(), parent, position(), siblingPeer(),
                target.isVisible(), target.isEnabled(), target.getLocation().x,
                target.getLocation().y, target.getSize().width, target.getSize().height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), 0xFFFFFF), udata);
        created();
    }

    private native void create(int policy, int horizontalUnitIncrement,
            int verticalUnitIncrement, ContImpl parent, int position, CompImpl sibling,
            boolean visible, boolean enabled, int x, int y, int width, int height, int foreground,
            int background, int keyBinding);

    private native void setUnitIncrement0(int orientation, int increment);

    private native void setValue0(int orientation, int value);

    public native int getHScrollbarHeight();

    public native int getVScrollbarWidth();

    public native void setScrollPosition(int x, int y);

    public native void childResized(int width, int height);

    public void setUnitIncrement(Adjustable adj, int u) {
        setUnitIncrement0(orientationOf(adj), u);
    }

    public void setValue(Adjustable adj, int v) {
        setValue0(orientationOf(adj), v);
    }

    /** The native side's orientation: non-zero for the vertical bar. */
    private static int orientationOf(Adjustable adj) {
        return adj.getOrientation() == Adjustable.VERTICAL ? 1 : 0;
    }

    /** x says which bar: 1 the vertical, 0 the horizontal; data2 is its new position. */
    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId != XrwEvtQ.CTRL_ADJUSTMENT) {
            return;
        }
        ScrollPane pane = (ScrollPane) target;
        Adjustable adj = x != 0 ? pane.getVAdjustable() : pane.getHAdjustable();
        adj.setValue(data2);
    }
}
