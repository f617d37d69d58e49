package com.corvel.awt;

import java.awt.Scrollbar;
import java.awt.event.AdjustmentEvent;
import java.awt.peer.ScrollbarPeer;

/**
 * The peer of a scrollbar: the platform's scroll bar, which moves only when its value is set. The
 * user's scrolling comes here, becomes the scrollbar's value and goes to its listeners.
 */
public class SBImpl extends CompImpl implements ScrollbarPeer {
    /** The adjustment types of the native events, in the order of their codes. */
    private static final int[] ADJUSTMENT_TYPES = {AdjustmentEvent.UNIT_DECREMENT,
            AdjustmentEvent.UNIT_INCREMENT, AdjustmentEvent.BLOCK_DECREMENT,
            AdjustmentEvent.BLOCK_INCREMENT, AdjustmentEvent.TRACK};

    SBImpl(XrwToolkit toolkit, Scrollbar target) {
        super(toolkit, target);
        create(target.getOrientation(), target.getValue(), target.getVisibleAmount(),
                target.getMinimum(), target.getMaximum(), target.getUnitIncrement(),
                target.getBlockIncrement(), parent, position(), siblingPeer(),
                target.isVisible(), target.isEnabled(), target.getLocation().x,
                target.getLocation().y, target.getSize().width, target.getSize().height,
                rgbOf(target.getForeground(), 0), rgbOf(target.getBackground(), 0xFFFFFF), udata);
        created();
    }

    private native void create(int orientation, int value, int visible, int minimum,
            int maximum, int lineIncrement, int pageIncrement, ContImpl parent, int position,
            CompImpl sibling, boolean visibleComponent, boolean enabled, int x, int y, int width,
            int height, int foreground, int background, int keyBinding);

    public native void setValues(int value, int visible, int minimum, int maximum);

    public native void setLineIncrement(int increment);

    public native void setPageIncrement(int increment);

    public void peerEvent(int eventId, int x, int y, int data1, int data2, int modifiers) {
        if (eventId != XrwEvtQ.CTRL_ADJUSTMENT || data1 < 0 || data1 >= ADJUSTMENT_TYPES.length) {
            return;
        }
        Scrollbar bar = (Scrollbar) target;
        bar.setValue(data2);
        toolkit.eventQueue().postEvent(new AdjustmentEvent(bar,
                AdjustmentEvent.ADJUSTMENT_VALUE_CHANGED, ADJUSTMENT_TYPES[data1],
                bar.getValue()));
    }
}
