package java.awt;

/**
 * Places components at their preferred sizes in rows, left to right, starting a new row when
 * the next would not fit; each row is aligned left, centred or right, and its components are
 * centred on the row's height.
 */
public class FlowLayout implements LayoutManager, java.io.Serializable {
    public static final int LEFT = 0;
    public static final int CENTER = 1;
    public static final int RIGHT = 2;

    private static final int DEFAULT_GAP = 5;

    int align;
    int hgap;
    int vgap;

    public FlowLayout() {
        this(CENTER, DEFAULT_GAP, DEFAULT_GAP);
    }

    public FlowLayout(int align) {
        this(align, DEFAULT_GAP, DEFAULT_GAP);
    }

    public FlowLayout(int align, int hgap, int vgap) {
        this.align = align;
        this.hgap = hgap;
        this.vgap = vgap;
    }

    public int getAlignment() {
        return align;
    }

    public void setAlignment(int align) {
        this.align = align;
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

    public void addLayoutComponent(String name, Component comp) {
    }

    public void removeLayoutComponent(Component comp) {
    }

    public Dimension preferredLayoutSize(Container target) {
        return layoutSize(target, true);
    }

    public Dimension minimumLayoutSize(Container target) {
        return layoutSize(target, false);
    }

    /** All visible components in one row, with the gaps around and between them. */
    private Dimension layoutSize(Container target, boolean preferred) {
        synchronized (target.getTreeLock()) {
            Dimension dim = new Dimension(0, 0);
            int nmembers = target.getComponentCount();
            for (int i = 0; i < nmembers; i++) {
                Component m = target.getComponent(i);
                if (!m.visible)
                    continue;
                Dimension d = preferred ? m.getPreferredSize() : m.getMinimumSize();
                dim.height = Math.max(dim.height, d.height);
                if (i > 0)
                    dim.width += hgap;
                dim.width += d.width;
            }
            Insets insets = target.getInsets();
            dim.width += insets.left + insets.right + hgap * 2;
            dim.height += insets.top + insets.bottom + vgap * 2;
            return dim;
        }
    }

    /** Moves the components of one row into place, given the room left over on it. */
    private void moveComponents(Container target, int x, int y, int width, int height,
                                int rowStart, int rowEnd) {
        synchronized (target.getTreeLock()) {
            switch (align) {
            case CENTER:
                x += width / 2;
                break;
            case RIGHT:
                x += width;
                break;
            default:
                break;
            }
            for (int i = rowStart; i < rowEnd; i++) {
                Component m = target.getComponent(i);
                if (m.visible) {
                    m.setLocation(x, y + (height - m.height) / 2);
                    x += hgap + m.width;
                }
            }
        }
    }

    public void layoutContainer(Container target) {
        synchronized (target.getTreeLock()) {
            Insets insets = target.getInsets();
            int maxwidth = target.width - (insets.left + insets.right + hgap * 2);
            int nmembers = target.getComponentCount();
            int x = 0, y = insets.top + vgap;
            int rowh = 0, start = 0;
            for (int i = 0; i < nmembers; i++) {
                Component m = target.getComponent(i);
                if (!m.visible)
                    continue;
                Dimension d = m.getPreferredSize();
                m.setSize(d.width, d.height);
                if (x == 0 || x + d.width <= maxwidth) {
                    if (x > 0)
                        x += hgap;
                    x += d.width;
                    rowh = Math.max(rowh, d.height);
                } else {
                    moveComponents(target, insets.left + hgap, y, maxwidth - x, rowh, start, i);
                    x = d.width;
                    y += vgap + rowh;
                    rowh = d.height;
                    start = i;
                }
            }
            moveComponents(target, insets.left + hgap, y, maxwidth - x, rowh, start, nmembers);
        }
    }

    public String toString() {
        String str;
        switch (align) {
        case LEFT:
            str = ",align=left";
            break;
        case CENTER:
            str = ",align=center";
            break;
        case RIGHT:
            str = ",align=right";
            break;
        default:
            str = "";
        }
        return getClass().getName() + "[hgap=" + hgap + ",vgap=" + vgap + str + "]";
    }
}
