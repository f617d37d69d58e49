package java.awt;

import java.awt.peer.ScrollPanePeer;

/**
 * A container of one child, shown through a viewport that scroll bars move. The child gets its
 * preferred size, at least the viewport's; the pane places it itself.
 */
public class ScrollPane extends Container {
    private static final long serialVersionUID = 7956609840827222915L;

    public static final int SCROLLBARS_AS_NEEDED = 0;
    public static final int SCROLLBARS_ALWAYS = 1;
    public static final int SCROLLBARS_NEVER = 2;

    /** The size of a new pane. */
    private static final int DEFAULT_SIZE = 100;

    private static int nameCounter;

    private int scrollbarDisplayPolicy;
    private ScrollPaneAdjustable vAdjustable;
    private ScrollPaneAdjustable hAdjustable;

    public ScrollPane() {
        this(SCROLLBARS_AS_NEEDED);
    }

    public ScrollPane(int scrollbarDisplayPolicy) {
        switch (scrollbarDisplayPolicy) {
        case SCROLLBARS_NEVER:
        case SCROLLBARS_AS_NEEDED:
        case SCROLLBARS_ALWAYS:
            this.scrollbarDisplayPolicy = scrollbarDisplayPolicy;
            break;
        default:
            throw new IllegalArgumentException("illegal scrollbar display policy");
        }
        vAdjustable = new ScrollPaneAdjustable(this, Adjustable.VERTICAL);
        hAdjustable = new ScrollPaneAdjustable(this, Adjustable.HORIZONTAL);
        setSize(DEFAULT_SIZE, DEFAULT_SIZE);
    }

    String constructComponentName() {
        synchronized (ScrollPane.class) {
            return "scrollpane" + nameCounter++;
        }
    }

    /** Holds one child: adding another replaces it. */
    protected final void addImpl(Component comp, Object constraints, int index) {
        synchronized (getTreeLock()) {
            if (getComponentCount() > 0 && getComponent(0) != comp)
                remove(0);
            if (index > 0)
                throw new IllegalArgumentException("position greater than 0");
            super.addImpl(comp, constraints, index);
        }
    }

    public int getScrollbarDisplayPolicy() {
        return scrollbarDisplayPolicy;
    }

    public Dimension getViewportSize() {
        Insets i = getInsets();
        return new Dimension(width - i.right - i.left, height - i.top - i.bottom);
    }

    public int getHScrollbarHeight() {
        ScrollPanePeer peer = (ScrollPanePeer) this.peer;
        return peer != null && scrollbarDisplayPolicy != SCROLLBARS_NEVER
            ? peer.getHScrollbarHeight()
            : 0;
    }

    public int getVScrollbarWidth() {
        ScrollPanePeer peer = (ScrollPanePeer) this.peer;
        return peer != null && scrollbarDisplayPolicy != SCROLLBARS_NEVER
            ? peer.getVScrollbarWidth()
            : 0;
    }

    public Adjustable getVAdjustable() {
        return vAdjustable;
    }

    public Adjustable getHAdjustable() {
        return hAdjustable;
    }

    /** Scrolls the child to (x, y), each brought within what the child and viewport allow. */
    public void setScrollPosition(int x, int y) {
        synchronized (getTreeLock()) {
            if (ncomponents <= 0)
                throw new NullPointerException("child is null");
            hAdjustable.setValue(x);
            vAdjustable.setValue(y);
        }
    }

    public void setScrollPosition(Point p) {
        setScrollPosition(p.x, p.y);
    }

    public Point getScrollPosition() {
        if (ncomponents <= 0)
            throw new NullPointerException("child is null");
        return new Point(hAdjustable.getValue(), vAdjustable.getValue());
    }

    /** The pane places its child itself. */
    public final void setLayout(LayoutManager mgr) {
        throw new AWTError("ScrollPane controls layout");
    }

    public void doLayout() {
        layout();
    }

    /** @deprecated Use doLayout. */
    public void layout() {
        if (ncomponents == 0)
            return;
        Insets before = getInsets();
        placeChild();
        // The bars that the peer shows for the child's size change the viewport.
        if (!getInsets().equals(before))
            placeChild();
    }

    private void placeChild() {
        Component c = getComponent(0);
        Dimension vs = getViewportSize();
        Dimension cs = c.getPreferredSize();
        cs.width = Math.max(cs.width, vs.width);
        cs.height = Math.max(cs.height, vs.height);
        hAdjustable.setSpan(0, cs.width, vs.width);
        vAdjustable.setSpan(0, cs.height, vs.height);
        Insets i = getInsets();
        c.setBounds(i.left - hAdjustable.getValue(), i.top - vAdjustable.getValue(), cs.width,
                    cs.height);
        ScrollPanePeer peer = (ScrollPanePeer) this.peer;
        if (peer != null)
            peer.childResized(cs.width, cs.height);
    }

    /** Moves the child to follow an adjustable; called by the adjustables. */
    void scrolledTo(ScrollPaneAdjustable adj) {
        if (ncomponents == 0)
            return;
        ScrollPanePeer peer = (ScrollPanePeer) this.peer;
        if (peer != null)
            peer.setValue(adj, adj.getValue());
        Component c = getComponent(0);
        Insets i = getInsets();
        c.setLocation(i.left - hAdjustable.getValue(), i.top - vAdjustable.getValue());
    }

    /** Tells the peer how far a line step of the adjustable goes; called by the adjustables. */
    void unitIncrementChanged(ScrollPaneAdjustable adj) {
        ScrollPanePeer peer = (ScrollPanePeer) this.peer;
        if (peer != null)
            peer.setUnitIncrement(adj, adj.getUnitIncrement());
    }

    public void printComponents(Graphics g) {
        if (ncomponents == 0)
            return;
        Component c = component[0];
        Point p = c.getLocation();
        Dimension vs = getViewportSize();
        Insets i = getInsets();
        Graphics cg = g.create();
        try {
            cg.clipRect(i.left, i.top, vs.width, vs.height);
            cg.translate(p.x, p.y);
            c.printAll(cg);
        } finally {
            cg.dispose();
        }
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            if (peer == null)
                peer = getToolkit().createScrollPane(this);
            super.addNotify();
        }
    }

    public String paramString() {
        String sdpStr;
        switch (scrollbarDisplayPolicy) {
        case SCROLLBARS_AS_NEEDED:
            sdpStr = "as-needed";
            break;
        case SCROLLBARS_ALWAYS:
            sdpStr = "always";
            break;
        default:
            sdpStr = "never";
        }
        Point p = ncomponents > 0 ? getScrollPosition() : new Point(0, 0);
        Insets i = getInsets();
        return super.paramString() + ",ScrollPosition=(" + p.x + "," + p.y + ")"
            + ",Insets=(" + i.top + "," + i.left + "," + i.bottom + "," + i.right + ")"
            + ",ScrollbarDisplayPolicy=" + sdpStr;
    }
}
