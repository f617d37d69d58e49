package java.awt;

import java.awt.event.AdjustmentEvent;
import java.awt.event.AdjustmentListener;
import java.awt.peer.ScrollbarPeer;

/**
 * A scroll bar: a value between the minimum and the maximum less the visible amount, moved by
 * the unit increment (arrows) or the block increment (the track).
 */
public class Scrollbar extends Component implements Adjustable {
    private static final long serialVersionUID = 8451667562882310543L;

    public static final int HORIZONTAL = 0;
    public static final int VERTICAL = 1;

    private static final int DEFAULT_VISIBLE = 10;
    private static final int DEFAULT_MAXIMUM = 100;
    private static final int DEFAULT_BLOCK_INCREMENT = 10;

    private static int nameCounter;

    int value;
    int maximum;
    int minimum;
    int visibleAmount;
    int orientation;
    int lineIncrement = 1;
    int pageIncrement = DEFAULT_BLOCK_INCREMENT;
    transient AdjustmentListener adjustmentListener;

    public Scrollbar() {
        this(VERTICAL);
    }

    public Scrollbar(int orientation) {
        this(orientation, 0, DEFAULT_VISIBLE, 0, DEFAULT_MAXIMUM);
    }

    public Scrollbar(int orientation, int value, int visible, int minimum, int maximum) {
        checkOrientation(orientation);
        this.orientation = orientation;
        setValues(value, visible, minimum, maximum);
    }

    private static void checkOrientation(int orientation) {
        if (orientation != HORIZONTAL && orientation != VERTICAL)
            throw new IllegalArgumentException("illegal scrollbar orientation");
    }

    String constructComponentName() {
        synchronized (Scrollbar.class) {
            return "scrollbar" + nameCounter++;
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createScrollbar(this);
            super.addNotify();
        }
    }

    public int getOrientation() {
        return orientation;
    }

    public synchronized void setOrientation(int orientation) {
        if (orientation == this.orientation)
            return;
        checkOrientation(orientation);
        this.orientation = orientation;
        // The native bar is made for one orientation: make it again.
        if (peer != null) {
            removeNotify();
            addNotify();
            invalidate();
        }
    }

    public int getValue() {
        return value;
    }

    public synchronized void setValue(int newValue) {
        setValues(newValue, visibleAmount, minimum, maximum);
    }

    public int getMinimum() {
        return minimum;
    }

    public synchronized void setMinimum(int newMinimum) {
        setValues(value, visibleAmount, newMinimum, maximum);
    }

    public int getMaximum() {
        return maximum;
    }

    public synchronized void setMaximum(int newMaximum) {
        setValues(value, visibleAmount, minimum, newMaximum);
    }

    public int getVisibleAmount() {
        return getVisible();
    }

    /** @deprecated Use getVisibleAmount. */
    public int getVisible() {
        return visibleAmount;
    }

    public synchronized void setVisibleAmount(int newAmount) {
        setValues(value, newAmount, minimum, maximum);
    }

    public synchronized void setUnitIncrement(int v) {
        setLineIncrement(v);
    }

    /** @deprecated Use setUnitIncrement. */
    public void setLineIncrement(int v) {
        lineIncrement = v;
        ScrollbarPeer peer = (ScrollbarPeer) this.peer;
        if (peer != null)
            peer.setLineIncrement(v);
    }

    public int getUnitIncrement() {
        return getLineIncrement();
    }

    /** @deprecated Use getUnitIncrement. */
    public int getLineIncrement() {
        return lineIncrement;
    }

    public synchronized void setBlockIncrement(int v) {
        setPageIncrement(v);
    }

    /** @deprecated Use setBlockIncrement. */
    public void setPageIncrement(int v) {
        pageIncrement = v;
        ScrollbarPeer peer = (ScrollbarPeer) this.peer;
        if (peer != null)
            peer.setPageIncrement(v);
    }

    public int getBlockIncrement() {
        return getPageIncrement();
    }

    /** @deprecated Use getBlockIncrement. */
    public int getPageIncrement() {
        return pageIncrement;
    }

    /**
     * Sets all four, made consistent: the maximum above the minimum, the visible amount between
     * 1 and their distance, the value between the minimum and the maximum less the visible
     * amount. A distance beyond the range of an int is cut to it.
     */
    public synchronized void setValues(int value, int visible, int minimum, int maximum) {
        if (minimum == Integer.MAX_VALUE)
            minimum = Integer.MAX_VALUE - 1;
        if (maximum <= minimum)
            maximum = minimum + 1;
        long span = (long) maximum - (long) minimum;
        if (span > Integer.MAX_VALUE) {
            span = Integer.MAX_VALUE;
            maximum = minimum + (int) span;
        }
        if (visible > (int) span)
            visible = (int) span;
        if (visible < 1)
            visible = 1;
        if (value < minimum)
            value = minimum;
        if (value > maximum - visible)
            value = maximum - visible;
        this.value = value;
        this.visibleAmount = visible;
        this.minimum = minimum;
        this.maximum = maximum;
        ScrollbarPeer peer = (ScrollbarPeer) this.peer;
        if (peer != null)
            peer.setValues(value, visibleAmount, minimum, maximum);
    }

    public synchronized void addAdjustmentListener(AdjustmentListener l) {
        if (l == null)
            return;
        adjustmentListener = AWTEventMulticaster.add(adjustmentListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeAdjustmentListener(AdjustmentListener l) {
        adjustmentListener = AWTEventMulticaster.remove(adjustmentListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        if (e.id == AdjustmentEvent.ADJUSTMENT_VALUE_CHANGED)
            return (eventMask & AWTEvent.ADJUSTMENT_EVENT_MASK) != 0
                || adjustmentListener != null;
        return super.eventEnabled(e);
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof AdjustmentEvent)
            processAdjustmentEvent((AdjustmentEvent) e);
        else
            super.processEvent(e);
    }

    protected void processAdjustmentEvent(AdjustmentEvent e) {
        AdjustmentListener listener = adjustmentListener;
        if (listener != null)
            listener.adjustmentValueChanged(e);
    }

    protected String paramString() {
        return super.paramString() + ",val=" + value + ",vis=" + visibleAmount + ",min="
            + minimum + ",max=" + maximum + (orientation == VERTICAL ? ",vert" : ",horz");
    }
}
