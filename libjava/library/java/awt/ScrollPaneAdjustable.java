package java.awt;

import java.awt.event.AdjustmentEvent;
import java.awt.event.AdjustmentListener;

/**
 * One scroll bar of a scroll pane. The pane sets its range and visible amount from the child
 * and the viewport; a program sets only the value and the increments.
 */
class ScrollPaneAdjustable implements Adjustable, java.io.Serializable {
    private final ScrollPane sp;
    private final int orientation;
    private int value;
    private int minimum;
    private int maximum;
    private int visibleAmount;
    private int unitIncrement = 1;
    private int blockIncrement = 1;
    private AdjustmentListener adjustmentListener;

    ScrollPaneAdjustable(ScrollPane sp, int orientation) {
        this.sp = sp;
        this.orientation = orientation;
    }

    void setSpan(int min, int max, int visible) {
        minimum = min;
        maximum = Math.max(max, min + 1);
        visibleAmount = Math.max(Math.min(visible, maximum - minimum), 1);
        blockIncrement = Math.max((int) (visible * .90), 1);
        setValue(value);
    }

    public int getOrientation() {
        return orientation;
    }

    public void setMinimum(int min) {
        throw new AWTError("Can be set by scrollpane only");
    }

    public int getMinimum() {
        return minimum;
    }

    public void setMaximum(int max) {
        throw new AWTError("Can be set by scrollpane only");
    }

    public int getMaximum() {
        return maximum;
    }

    public synchronized void setUnitIncrement(int u) {
        unitIncrement = u;
        sp.unitIncrementChanged(this);
    }

    public int getUnitIncrement() {
        return unitIncrement;
    }

    public synchronized void setBlockIncrement(int b) {
        blockIncrement = b;
    }

    public int getBlockIncrement() {
        return blockIncrement;
    }

    public void setVisibleAmount(int v) {
        throw new AWTError("Can be set by scrollpane only");
    }

    public int getVisibleAmount() {
        return visibleAmount;
    }

    /** Sets the value within [minimum, maximum - visible amount] and tells the listeners. */
    public void setValue(int v) {
        v = Math.max(minimum, Math.min(v, maximum - visibleAmount));
        if (v == value)
            return;
        value = v;
        sp.scrolledTo(this);
        AdjustmentListener listener = adjustmentListener;
        if (listener != null)
            listener.adjustmentValueChanged(new AdjustmentEvent(
                this, AdjustmentEvent.ADJUSTMENT_VALUE_CHANGED, AdjustmentEvent.TRACK, value));
    }

    public int getValue() {
        return value;
    }

    public synchronized void addAdjustmentListener(AdjustmentListener l) {
        adjustmentListener = AWTEventMulticaster.add(adjustmentListener, l);
    }

    public synchronized void removeAdjustmentListener(AdjustmentListener l) {
        adjustmentListener = AWTEventMulticaster.remove(adjustmentListener, l);
    }

    public String toString() {
        return getClass().getName() + "[" + paramString() + "]";
    }

    public String paramString() {
        return (orientation == Adjustable.VERTICAL ? "vertical," : "horizontal,") + "[0.."
            + maximum + "],val=" + value + ",vis=" + visibleAmount + ",unit=" + unitIncrement
            + ",block=" + blockIncrement;
    }
}
