package java.awt;

import java.awt.event.ContainerEvent;
import java.awt.event.ContainerListener;
import java.awt.event.MouseEvent;
import java.awt.peer.ContainerPeer;
import java.io.PrintStream;
import java.io.PrintWriter;

/**
 * A component that holds others, in order, and places them with its layout manager when it is
 * validated. Children are painted above each other in reverse order: the first is on top.
 */
public abstract class Container extends Component {
    private static final long serialVersionUID = 4613797578919906343L;

    private static final int INITIAL_CAPACITY = 4;

    int ncomponents;
    Component component[] = new Component[INITIAL_CAPACITY];
    LayoutManager layoutMgr;
    transient ContainerListener containerListener;
    /** The lightweight child that had the mouse pressed on it, which gets the drag and release. */
    private transient Component mouseGrab;

    protected Container() {
    }

    public int getComponentCount() {
        return countComponents();
    }

    /** @deprecated Use getComponentCount. */
    public int countComponents() {
        return ncomponents;
    }

    public Component getComponent(int n) {
        synchronized (getTreeLock()) {
            if (n < 0 || n >= ncomponents)
                throw new ArrayIndexOutOfBoundsException("No such child: " + n);
            return component[n];
        }
    }

    public Component[] getComponents() {
        synchronized (getTreeLock()) {
            Component list[] = new Component[ncomponents];
            System.arraycopy(component, 0, list, 0, ncomponents);
            return list;
        }
    }

    public Insets getInsets() {
        return insets();
    }

    /** @deprecated Use getInsets. */
    public Insets insets() {
        if (peer instanceof ContainerPeer) {
            Insets i = ((ContainerPeer) peer).getInsets();
            if (i != null)
                return (Insets) i.clone();
        }
        return new Insets(0, 0, 0, 0);
    }

    public Component add(Component comp) {
        addImpl(comp, null, -1);
        return comp;
    }

    public Component add(String name, Component comp) {
        addImpl(comp, name, -1);
        return comp;
    }

    public Component add(Component comp, int index) {
        addImpl(comp, null, index);
        return comp;
    }

    public void add(Component comp, Object constraints) {
        addImpl(comp, constraints, -1);
    }

    public void add(Component comp, Object constraints, int index) {
        addImpl(comp, constraints, index);
    }

    /** Adds comp at index (-1: at the end), after taking it from any container it was in. */
    protected void addImpl(Component comp, Object constraints, int index) {
        synchronized (getTreeLock()) {
            if (index > ncomponents || (index < 0 && index != -1))
                throw new IllegalArgumentException("illegal component position");
            if (comp instanceof Container) {
                for (Container cn = this; cn != null; cn = cn.parent) {
                    if (cn == comp)
                        throw new IllegalArgumentException("adding container's parent to itself");
                }
            }
            if (comp instanceof Window)
                throw new IllegalArgumentException("adding a window to a container");
            if (comp.parent != null) {
                comp.parent.remove(comp);
                // Taking a child out of this very container may leave the index past the end.
                if (index > ncomponents)
                    throw new IllegalArgumentException("illegal component position");
            }
            if (ncomponents == component.length) {
                Component newcomponents[] = new Component[ncomponents * 2];
                System.arraycopy(component, 0, newcomponents, 0, ncomponents);
                component = newcomponents;
            }
            if (index == -1 || index == ncomponents) {
                component[ncomponents++] = comp;
            } else {
                System.arraycopy(component, index, component, index + 1, ncomponents - index);
                component[index] = comp;
                ncomponents++;
            }
            comp.parent = this;
            if (valid)
                invalidate();
            if (peer != null)
                comp.addNotify();
            if (layoutMgr != null) {
                if (layoutMgr instanceof LayoutManager2)
                    ((LayoutManager2) layoutMgr).addLayoutComponent(comp, constraints);
                else if (constraints == null || constraints instanceof String)
                    layoutMgr.addLayoutComponent((String) constraints, comp);
            }
            postContainerEvent(ContainerEvent.COMPONENT_ADDED, comp);
        }
    }

    private int indexOf(Component comp) {
        for (int i = 0; i < ncomponents; i++) {
            if (component[i] == comp)
                return i;
        }
        return -1;
    }

    private void postContainerEvent(int id, Component child) {
        if (containerListener != null || (eventMask & AWTEvent.CONTAINER_EVENT_MASK) != 0)
            postSystemEvent(new ContainerEvent(this, id, child));
    }

    public void remove(int index) {
        synchronized (getTreeLock()) {
            if (index < 0 || index >= ncomponents)
                throw new ArrayIndexOutOfBoundsException("No such child: " + index);
            Component comp = component[index];
            if (peer != null)
                comp.removeNotify();
            if (layoutMgr != null)
                layoutMgr.removeLayoutComponent(comp);
            comp.parent = null;
            System.arraycopy(component, index + 1, component, index, ncomponents - index - 1);
            component[--ncomponents] = null;
            if (mouseGrab == comp)
                mouseGrab = null;
            if (valid)
                invalidate();
            postContainerEvent(ContainerEvent.COMPONENT_REMOVED, comp);
        }
    }

    public void remove(Component comp) {
        synchronized (getTreeLock()) {
            if (comp.parent != this)
                return;
            int index = indexOf(comp);
            if (index >= 0)
                remove(index);
        }
    }

    public void removeAll() {
        synchronized (getTreeLock()) {
            while (ncomponents > 0) {
                Component comp = component[--ncomponents];
                component[ncomponents] = null;
                if (peer != null)
                    comp.removeNotify();
                if (layoutMgr != null)
                    layoutMgr.removeLayoutComponent(comp);
                comp.parent = null;
                postContainerEvent(ContainerEvent.COMPONENT_REMOVED, comp);
            }
            mouseGrab = null;
            if (valid)
                invalidate();
        }
    }

    public LayoutManager getLayout() {
        return layoutMgr;
    }

    public void setLayout(LayoutManager mgr) {
        layoutMgr = mgr;
        if (valid)
            invalidate();
    }

    public void doLayout() {
        layout();
    }

    /** @deprecated Use doLayout. */
    public void layout() {
        LayoutManager layoutMgr = this.layoutMgr;
        if (layoutMgr != null)
            layoutMgr.layoutContainer(this);
    }

    public void invalidate() {
        if (layoutMgr instanceof LayoutManager2)
            ((LayoutManager2) layoutMgr).invalidateLayout(this);
        super.invalidate();
    }

    /**
     * Lays out this container and then its children, down the tree, where any is invalid. The
     * native side is told, so that it can move all the windows at once.
     */
    public void validate() {
        if (valid)
            return;
        synchronized (getTreeLock()) {
            if (valid)
                return;
            ContainerPeer p = peer instanceof ContainerPeer ? (ContainerPeer) peer : null;
            if (p != null)
                p.beginValidate();
            try {
                validateTree();
            } finally {
                if (p != null)
                    p.endValidate();
            }
        }
    }

    protected void validateTree() {
        if (!valid) {
            doLayout();
            for (int i = 0; i < ncomponents; i++) {
                Component comp = component[i];
                if (comp instanceof Container && !(comp instanceof Window) && !comp.valid)
                    ((Container) comp).validateTree();
                else
                    comp.validate();
            }
        }
        valid = true;
    }

    public Dimension getPreferredSize() {
        return preferredSize();
    }

    /** @deprecated Use getPreferredSize. */
    public Dimension preferredSize() {
        Dimension dim = prefSize;
        if (dim != null && isValid())
            return dim;
        synchronized (getTreeLock()) {
            prefSize = layoutMgr != null ? layoutMgr.preferredLayoutSize(this)
                                         : super.preferredSize();
            return prefSize;
        }
    }

    public Dimension getMinimumSize() {
        return minimumSize();
    }

    /** @deprecated Use getMinimumSize. */
    public Dimension minimumSize() {
        Dimension dim = minSize;
        if (dim != null && isValid())
            return dim;
        synchronized (getTreeLock()) {
            minSize = layoutMgr != null ? layoutMgr.minimumLayoutSize(this)
                                        : super.minimumSize();
            return minSize;
        }
    }

    public Dimension getMaximumSize() {
        if (layoutMgr instanceof LayoutManager2)
            return ((LayoutManager2) layoutMgr).maximumLayoutSize(this);
        return super.getMaximumSize();
    }

    public float getAlignmentX() {
        if (layoutMgr instanceof LayoutManager2)
            return ((LayoutManager2) layoutMgr).getLayoutAlignmentX(this);
        return super.getAlignmentX();
    }

    public float getAlignmentY() {
        if (layoutMgr instanceof LayoutManager2)
            return ((LayoutManager2) layoutMgr).getLayoutAlignmentY(this);
        return super.getAlignmentY();
    }

    /** Paints the lightweight children, which have no window of their own to paint in. */
    public void paint(Graphics g) {
        if (isShowing())
            paintLightweights(g, false);
    }

    public void update(Graphics g) {
        if (isShowing()) {
            if (!isLightweightPeer())
                g.clearRect(0, 0, width, height);
            paint(g);
        }
    }

    public void print(Graphics g) {
        super.print(g);
        paintLightweights(g, true);
    }

    private void paintLightweights(Graphics g, boolean printing) {
        Rectangle clip = g.getClipBounds();
        // The last child is at the bottom: paint it first.
        for (int i = ncomponents - 1; i >= 0; i--) {
            Component comp = component[i];
            if (comp == null || !comp.visible || !comp.isLightweightPeer())
                continue;
            Rectangle cr = comp.getBounds();
            if (clip != null && !cr.intersects(clip))
                continue;
            Graphics cg = g.create(cr.x, cr.y, cr.width, cr.height);
            try {
                cg.setFont(comp.getFont());
                if (printing)
                    comp.print(cg);
                else
                    comp.paint(cg);
            } finally {
                cg.dispose();
            }
        }
    }

    public void paintComponents(Graphics g) {
        for (int i = ncomponents - 1; i >= 0; i--) {
            Component comp = component[i];
            if (comp == null)
                continue;
            Graphics cg = g.create(comp.x, comp.y, comp.width, comp.height);
            try {
                comp.paintAll(cg);
            } finally {
                cg.dispose();
            }
        }
    }

    public void printComponents(Graphics g) {
        for (int i = ncomponents - 1; i >= 0; i--) {
            Component comp = component[i];
            if (comp == null)
                continue;
            Graphics cg = g.create(comp.x, comp.y, comp.width, comp.height);
            try {
                comp.printAll(cg);
            } finally {
                cg.dispose();
            }
        }
    }

    public synchronized void addContainerListener(ContainerListener l) {
        if (l == null)
            return;
        containerListener = AWTEventMulticaster.add(containerListener, l);
        newEventsOnly = true;
    }

    public synchronized void removeContainerListener(ContainerListener l) {
        containerListener = AWTEventMulticaster.remove(containerListener, l);
    }

    boolean eventEnabled(AWTEvent e) {
        if (e.id == ContainerEvent.COMPONENT_ADDED || e.id == ContainerEvent.COMPONENT_REMOVED)
            return (eventMask & AWTEvent.CONTAINER_EVENT_MASK) != 0 || containerListener != null;
        return super.eventEnabled(e);
    }

    protected void processEvent(AWTEvent e) {
        if (e instanceof ContainerEvent)
            processContainerEvent((ContainerEvent) e);
        else
            super.processEvent(e);
    }

    protected void processContainerEvent(ContainerEvent e) {
        ContainerListener listener = containerListener;
        if (listener == null)
            return;
        if (e.getID() == ContainerEvent.COMPONENT_ADDED)
            listener.componentAdded(e);
        else if (e.getID() == ContainerEvent.COMPONENT_REMOVED)
            listener.componentRemoved(e);
    }

    /**
     * A native container hands a mouse event over a lightweight child to that child, in the
     * child's coordinates; a press holds the child until the release.
     */
    void dispatchEventImpl(AWTEvent e) {
        if (e instanceof MouseEvent && !isLightweightPeer() && peer != null
            && retargetMouseEvent((MouseEvent) e))
            return;
        super.dispatchEventImpl(e);
    }

    private boolean retargetMouseEvent(MouseEvent e) {
        int id = e.getID();
        Component target = mouseGrab;
        if (target == null || (id != MouseEvent.MOUSE_DRAGGED && id != MouseEvent.MOUSE_RELEASED
                               && id != MouseEvent.MOUSE_CLICKED))
            target = lightweightAt(this, e.getX(), e.getY());
        if (id == MouseEvent.MOUSE_PRESSED)
            mouseGrab = target;
        else if (id == MouseEvent.MOUSE_RELEASED)
            mouseGrab = null;
        if (target == null)
            return false;
        int dx = 0, dy = 0;
        for (Component c = target; c != this; c = c.parent) {
            dx += c.x;
            dy += c.y;
        }
        MouseEvent retargeted = new MouseEvent(target, id, e.getWhen(), e.getModifiers(),
                                               e.getX() - dx, e.getY() - dy,
                                               e.getClickCount(), e.isPopupTrigger());
        target.dispatchEvent(retargeted);
        if (retargeted.isConsumed())
            e.consume();
        return true;
    }

    /** The innermost visible lightweight component of c's tree at (x, y) of c, or null. */
    private static Component lightweightAt(Container c, int x, int y) {
        for (int i = 0; i < c.ncomponents; i++) {
            Component comp = c.component[i];
            if (comp == null || !comp.visible || !comp.isLightweightPeer()
                || !comp.contains(x - comp.x, y - comp.y))
                continue;
            if (comp instanceof Container) {
                Component inner = lightweightAt((Container) comp, x - comp.x, y - comp.y);
                if (inner != null)
                    return inner;
            }
            return comp;
        }
        return null;
    }

    /** @deprecated Use dispatchEvent. Hands the event to the child under it. */
    public void deliverEvent(Event e) {
        Component comp = getComponentAt(e.x, e.y);
        if (comp != null && comp != this) {
            e.translate(-comp.x, -comp.y);
            comp.deliverEvent(e);
        } else {
            postEvent(e);
        }
    }

    public Component getComponentAt(int x, int y) {
        return locate(x, y);
    }

    /** @deprecated Use getComponentAt. The first child that holds the point, else this. */
    public Component locate(int x, int y) {
        if (!contains(x, y))
            return null;
        synchronized (getTreeLock()) {
            for (int i = 0; i < ncomponents; i++) {
                Component comp = component[i];
                if (comp != null && comp.contains(x - comp.x, y - comp.y))
                    return comp;
            }
        }
        return this;
    }

    public Component getComponentAt(Point p) {
        return getComponentAt(p.x, p.y);
    }

    public void addNotify() {
        synchronized (getTreeLock()) {
            super.addNotify();
            for (int i = 0; i < ncomponents; i++)
                component[i].addNotify();
        }
    }

    public void removeNotify() {
        synchronized (getTreeLock()) {
            for (int i = ncomponents - 1; i >= 0; i--)
                component[i].removeNotify();
            mouseGrab = null;
            super.removeNotify();
        }
    }

    public boolean isAncestorOf(Component c) {
        if (c == null)
            return false;
        for (Container p = c.getParent(); p != null; p = p.getParent()) {
            if (p == this)
                return true;
        }
        return false;
    }

    /**
     * Gives the focus to the component after base in the order of the tree that can take it,
     * going round within the nearest window.
     */
    void transferFocus(Component base) {
        Component next = nextFocusable(base);
        if (next != null)
            next.requestFocus();
    }

    private Component nextFocusable(Component base) {
        Container root = this;
        while (!(root instanceof Window) && root.parent != null)
            root = root.parent;
        Component[] order = new Component[countFocusCandidates(root)];
        fillFocusCandidates(root, order, 0);
        int at = -1;
        for (int i = 0; i < order.length; i++) {
            if (order[i] == base)
                at = i;
        }
        for (int step = 1; step <= order.length; step++) {
            Component c = order[(at + step + order.length) % order.length];
            if (c != base && c.isFocusTraversable() && c.isShowing() && c.isEnabled())
                return c;
        }
        return null;
    }

    private static int countFocusCandidates(Container c) {
        int count = 0;
        for (int i = 0; i < c.ncomponents; i++) {
            Component comp = c.component[i];
            count++;
            if (comp instanceof Container)
                count += countFocusCandidates((Container) comp);
        }
        return count;
    }

    private static int fillFocusCandidates(Container c, Component[] order, int at) {
        for (int i = 0; i < c.ncomponents; i++) {
            Component comp = c.component[i];
            order[at++] = comp;
            if (comp instanceof Container)
                at = fillFocusCandidates((Container) comp, order, at);
        }
        return at;
    }

    protected String paramString() {
        String str = super.paramString();
        LayoutManager layoutMgr = this.layoutMgr;
        if (layoutMgr != null)
            str += ",layout=" + layoutMgr.getClass().getName();
        return str;
    }

    public void list(PrintStream out, int indent) {
        super.list(out, indent);
        for (int i = 0; i < ncomponents; i++) {
            Component comp = component[i];
            if (comp != null)
                comp.list(out, indent + 1);
        }
    }

    public void list(PrintWriter out, int indent) {
        super.list(out, indent);
        for (int i = 0; i < ncomponents; i++) {
            Component comp = component[i];
            if (comp != null)
                comp.list(out, indent + 1);
        }
    }
}
