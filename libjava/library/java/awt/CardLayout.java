package java.awt;

import java.util.Enumeration;
import java.util.Hashtable;

/**
 * Shows one component at a time, like a stack of cards, each filling the container less the
 * gaps. The first added is shown; first, last, next, previous and show turn the cards.
 */
public class CardLayout implements LayoutManager2, java.io.Serializable {
    /** The cards by the names they were added under. */
    Hashtable tab = new Hashtable();
    int hgap;
    int vgap;

    public CardLayout() {
        this(0, 0);
    }

    public CardLayout(int hgap, int vgap) {
        this.hgap = hgap;
        this.vgap = vgap;
    }

    public int getHgap() {
        return hgap;
    }

    public void setHgap(int hgap) {
        this.hgap = hgap;
    }

    public int getVgap() {
        return vgap;
    }

    public void setVgap(int vgap) {
        this.vgap = vgap;
    }

    public void addLayoutComponent(Component comp, Object constraints) {
        synchronized (comp.getTreeLock()) {
            if (!(constraints instanceof String))
                throw new IllegalArgumentException(
                    "cannot add to layout: constraint must be a string");
            addLayoutComponent((String) constraints, comp);
        }
    }

    /** @deprecated Use addLayoutComponent(Component, Object). Every card but the first hides. */
    public void addLayoutComponent(String name, Component comp) {
        synchronized (comp.getTreeLock()) {
            if (!tab.isEmpty())
                comp.hide();
            tab.put(name, comp);
        }
    }

    public void removeLayoutComponent(Component comp) {
        synchronized (comp.getTreeLock()) {
            for (Enumeration e = tab.keys(); e.hasMoreElements();) {
                Object key = e.nextElement();
                if (tab.get(key) == comp) {
                    tab.remove(key);
                    return;
                }
            }
        }
    }

    public Dimension preferredLayoutSize(Container parent) {
        return layoutSize(parent, true);
    }

    public Dimension minimumLayoutSize(Container parent) {
        return layoutSize(parent, false);
    }

    /** The largest card, with the gaps and the insets. */
    private Dimension layoutSize(Container parent, boolean preferred) {
        synchronized (parent.getTreeLock()) {
            Insets insets = parent.getInsets();
            int ncomponents = parent.getComponentCount();
            int w = 0, h = 0;
            for (int i = 0; i < ncomponents; i++) {
                Component comp = parent.getComponent(i);
                Dimension d = preferred ? comp.getPreferredSize() : comp.getMinimumSize();
                w = Math.max(w, d.width);
                h = Math.max(h, d.height);
            }
            return new Dimension(insets.left + insets.right + w + hgap * 2,
                                 insets.top + insets.bottom + h + vgap * 2);
        }
    }

    public Dimension maximumLayoutSize(Container target) {
        return new Dimension(Integer.MAX_VALUE, Integer.MAX_VALUE);
    }

    public float getLayoutAlignmentX(Container parent) {
        return 0.5f;
    }

    public float getLayoutAlignmentY(Container parent) {
        return 0.5f;
    }

    public void invalidateLayout(Container target) {
    }

    public void layoutContainer(Container parent) {
        synchronized (parent.getTreeLock()) {
            Insets insets = parent.getInsets();
            int ncomponents = parent.getComponentCount();
            for (int i = 0; i < ncomponents; i++) {
                parent.getComponent(i).setBounds(
                    hgap + insets.left, vgap + insets.top,
                    parent.width - (hgap * 2 + insets.left + insets.right),
                    parent.height - (vgap * 2 + insets.top + insets.bottom));
            }
        }
    }

    void checkLayout(Container parent) {
        if (parent.getLayout() != this)
            throw new IllegalArgumentException("wrong parent for CardLayout");
    }

    /** The index of the card shown, or -1 when none is. */
    private static int visibleCard(Container parent) {
        int ncomponents = parent.getComponentCount();
        for (int i = 0; i < ncomponents; i++) {
            if (parent.getComponent(i).visible)
                return i;
        }
        return -1;
    }

    /** Hides the card shown and shows the one at index. */
    private static void turnTo(Container parent, int index) {
        int shown = visibleCard(parent);
        if (shown >= 0)
            parent.getComponent(shown).hide();
        parent.getComponent(index).show();
        parent.validate();
    }

    public void first(Container parent) {
        synchronized (parent.getTreeLock()) {
            checkLayout(parent);
            if (parent.getComponentCount() > 0)
                turnTo(parent, 0);
        }
    }

    /** Shows the card after the one shown, going round from the last to the first. */
    public void next(Container parent) {
        synchronized (parent.getTreeLock()) {
            checkLayout(parent);
            int ncomponents = parent.getComponentCount();
            int shown = visibleCard(parent);
            if (ncomponents > 0)
                turnTo(parent, shown + 1 < ncomponents ? shown + 1 : 0);
        }
    }

    /** Shows the card before the one shown, going round from the first to the last. */
    public void previous(Container parent) {
        synchronized (parent.getTreeLock()) {
            checkLayout(parent);
            int ncomponents = parent.getComponentCount();
            int shown = visibleCard(parent);
            if (ncomponents > 0)
                turnTo(parent, shown > 0 ? shown - 1 : ncomponents - 1);
        }
    }

    public void last(Container parent) {
        synchronized (parent.getTreeLock()) {
            checkLayout(parent);
            int ncomponents = parent.getComponentCount();
            if (ncomponents > 0)
                turnTo(parent, ncomponents - 1);
        }
    }

    /** Shows the card added under name; an unknown name changes nothing. */
    public void show(Container parent, String name) {
        synchronized (parent.getTreeLock()) {
            checkLayout(parent);
            Component next = (Component) tab.get(name);
            if (next == null || next.visible)
                return;
            int shown = visibleCard(parent);
            if (shown >= 0)
                parent.getComponent(shown).hide();
            next.show();
            parent.validate();
        }
    }

    public String toString() {
        return getClass().getName() + "[hgap=" + hgap + ",vgap=" + vgap + "]";
    }
}
