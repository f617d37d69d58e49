package java.awt;

/**
 * Places up to five components: north and south across the whole width at their preferred
 * heights, east and west between them at their preferred widths, and the centre in what is left.
 */
public class BorderLayout implements LayoutManager2, java.io.Serializable {
    public static final String NORTH = "North";
    public static final String SOUTH = "South";
    public static final String EAST = "East";
    public static final String WEST = "West";
    public static final String CENTER = "Center";

    int hgap;
    int vgap;
    Component north;
    Component west;
    Component east;
    Component south;
    Component center;

    public BorderLayout() {
        this(0, 0);
    }

    public BorderLayout(int hgap, int vgap) {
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
            if (constraints != null && !(constraints instanceof String))
                throw new IllegalArgumentException(
                    "cannot add to layout: constraint must be a string (or null)");
            addLayoutComponent((String) constraints, comp);
        }
    }

    /** @deprecated Use addLayoutComponent(Component, Object). No name means the centre. */
    public void addLayoutComponent(String name, Component comp) {
        synchronized (comp.getTreeLock()) {
            if (name == null)
                name = CENTER;
            if (CENTER.equals(name))
                center = comp;
            else if (NORTH.equals(name))
                north = comp;
            else if (SOUTH.equals(name))
                south = comp;
            else if (EAST.equals(name))
                east = comp;
            else if (WEST.equals(name))
                west = comp;
            else
                throw new IllegalArgumentException("cannot add to layout: unknown constraint: "
                                                   + name);
        }
    }

    public void removeLayoutComponent(Component comp) {
        synchronized (comp.getTreeLock()) {
            if (comp == center)
                center = null;
            else if (comp == north)
                north = null;
            else if (comp == south)
                south = null;
            else if (comp == east)
                east = null;
            else if (comp == west)
                west = null;
        }
    }

    public Dimension minimumLayoutSize(Container target) {
        return layoutSize(target, false);
    }

    public Dimension preferredLayoutSize(Container target) {
        return layoutSize(target, true);
    }

    private static Dimension sizeOf(Component c, boolean preferred) {
        return preferred ? c.getPreferredSize() : c.getMinimumSize();
    }

    private Dimension layoutSize(Container target, boolean preferred) {
        synchronized (target.getTreeLock()) {
            Dimension dim = new Dimension(0, 0);
            if (east != null && east.visible) {
                Dimension d = sizeOf(east, preferred);
                dim.width += d.width + hgap;
                dim.height = Math.max(d.height, dim.height);
            }
            if (west != null && west.visible) {
                Dimension d = sizeOf(west, preferred);
                dim.width += d.width + hgap;
                dim.height = Math.max(d.height, dim.height);
            }
            if (center != null && center.visible) {
                Dimension d = sizeOf(center, preferred);
                dim.width += d.width;
                dim.height = Math.max(d.height, dim.height);
            }
            if (north != null && north.visible) {
                Dimension d = sizeOf(north, preferred);
                dim.width = Math.max(d.width, dim.width);
                dim.height += d.height + vgap;
            }
            if (south != null && south.visible) {
                Dimension d = sizeOf(south, preferred);
                dim.width = Math.max(d.width, dim.width);
                dim.height += d.height + vgap;
            }
            Insets insets = target.getInsets();
            dim.width += insets.left + insets.right;
            dim.height += insets.top + insets.bottom;
            return dim;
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

    public void layoutContainer(Container target) {
        synchronized (target.getTreeLock()) {
            Insets insets = target.getInsets();
            int top = insets.top;
            int bottom = target.height - insets.bottom;
            int left = insets.left;
            int right = target.width - insets.right;
            // Each border component is given the room across first, so that a component whose
            // preferred size follows its width can answer for it.
            if (north != null && north.visible) {
                north.setSize(right - left, north.height);
                Dimension d = north.getPreferredSize();
                north.setBounds(left, top, right - left, d.height);
                top += d.height + vgap;
            }
            if (south != null && south.visible) {
                south.setSize(right - left, south.height);
                Dimension d = south.getPreferredSize();
                south.setBounds(left, bottom - d.height, right - left, d.height);
                bottom -= d.height + vgap;
            }
            if (east != null && east.visible) {
                east.setSize(east.width, bottom - top);
                Dimension d = east.getPreferredSize();
                east.setBounds(right - d.width, top, d.width, bottom - top);
                right -= d.width + hgap;
            }
            if (west != null && west.visible) {
                west.setSize(west.width, bottom - top);
                Dimension d = west.getPreferredSize();
                west.setBounds(left, top, d.width, bottom - top);
                left += d.width + hgap;
            }
            if (center != null && center.visible)
                center.setBounds(left, top, right - left, bottom - top);
        }
    }

    public String toString() {
        return getClass().getName() + "[hgap=" + hgap + ",vgap=" + vgap + "]";
    }
}
