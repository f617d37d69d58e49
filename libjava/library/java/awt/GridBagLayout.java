package java.awt;

import java.util.Hashtable;

/**
 * Places components in a grid of cells of varying sizes, each component over one or more cells
 * as its constraints say. Columns are as wide as their widest component needs, rows as high as
 * their highest; the room left over, or missing, is shared by the weights of the columns and
 * rows, which come from the largest weight of a component in them.
 */
public class GridBagLayout implements LayoutManager2, java.io.Serializable {
    /** The most rows and columns of a grid. */
    protected static final int MAXGRIDSIZE = 512;
    /** Which size of the components a pass measures. */
    protected static final int MINSIZE = 1;
    protected static final int PREFERREDSIZE = 2;

    protected Hashtable comptable = new Hashtable();
    protected GridBagConstraints defaultConstraints = new GridBagConstraints();
    protected GridBagLayoutInfo layoutInfo;

    /** Least column widths and row heights, and column and row weights, that a program sets. */
    public int columnWidths[];
    public int rowHeights[];
    public double columnWeights[];
    public double rowWeights[];

    public GridBagLayout() {
    }

    public void setConstraints(Component comp, GridBagConstraints constraints) {
        comptable.put(comp, constraints.clone());
    }

    public GridBagConstraints getConstraints(Component comp) {
        return (GridBagConstraints) lookupConstraints(comp).clone();
    }

    protected GridBagConstraints lookupConstraints(Component comp) {
        GridBagConstraints constraints = (GridBagConstraints) comptable.get(comp);
        if (constraints == null) {
            setConstraints(comp, defaultConstraints);
            constraints = (GridBagConstraints) comptable.get(comp);
        }
        return constraints;
    }

    /** Where the grid starts in the container, as the last layout placed it. */
    public Point getLayoutOrigin() {
        Point origin = new Point(0, 0);
        if (layoutInfo != null) {
            origin.x = layoutInfo.startx;
            origin.y = layoutInfo.starty;
        }
        return origin;
    }

    /** The column widths and row heights of the last layout. */
    public int[][] getLayoutDimensions() {
        if (layoutInfo == null)
            return new int[2][0];
        int dim[][] = new int[2][];
        dim[0] = new int[layoutInfo.width];
        dim[1] = new int[layoutInfo.height];
        System.arraycopy(layoutInfo.minWidth, 0, dim[0], 0, layoutInfo.width);
        System.arraycopy(layoutInfo.minHeight, 0, dim[1], 0, layoutInfo.height);
        return dim;
    }

    /** The column and row weights of the last layout. */
    public double[][] getLayoutWeights() {
        if (layoutInfo == null)
            return new double[2][0];
        double weights[][] = new double[2][];
        weights[0] = new double[layoutInfo.width];
        weights[1] = new double[layoutInfo.height];
        System.arraycopy(layoutInfo.weightX, 0, weights[0], 0, layoutInfo.width);
        System.arraycopy(layoutInfo.weightY, 0, weights[1], 0, layoutInfo.height);
        return weights;
    }

    /** The cell (column, row) that holds the point; past the grid, one beyond its last. */
    public Point location(int x, int y) {
        Point loc = new Point(0, 0);
        if (layoutInfo == null)
            return loc;
        int i;
        int d = layoutInfo.startx;
        for (i = 0; i < layoutInfo.width; i++) {
            d += layoutInfo.minWidth[i];
            if (d > x)
                break;
        }
        loc.x = i;
        d = layoutInfo.starty;
        for (i = 0; i < layoutInfo.height; i++) {
            d += layoutInfo.minHeight[i];
            if (d > y)
                break;
        }
        loc.y = i;
        return loc;
    }

    public void addLayoutComponent(String name, Component comp) {
    }

    public void addLayoutComponent(Component comp, Object constraints) {
        if (constraints instanceof GridBagConstraints)
            setConstraints(comp, (GridBagConstraints) constraints);
        else if (constraints != null)
            throw new IllegalArgumentException(
                "cannot add to layout: constraint must be a GridBagConstraint");
    }

    public void removeLayoutComponent(Component comp) {
        comptable.remove(comp);
    }

    public Dimension preferredLayoutSize(Container parent) {
        return GetMinSize(parent, GetLayoutInfo(parent, PREFERREDSIZE));
    }

    public Dimension minimumLayoutSize(Container parent) {
        return GetMinSize(parent, GetLayoutInfo(parent, MINSIZE));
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
        ArrangeGrid(parent);
    }

    public String toString() {
        return getClass().getName();
    }

    /**
     * Works out the grid in three passes: the number of columns and rows; the cells of each
     * component, placing relative ones after those before them; then the column widths, row
     * heights and weights, taking components by the number of cells they span, fewest first.
     */
    protected GridBagLayoutInfo GetLayoutInfo(Container parent, int sizeflag) {
        synchronized (parent.getTreeLock()) {
            GridBagLayoutInfo r = new GridBagLayoutInfo();
            Component components[] = parent.getComponents();
            measureGrid(r, components, sizeflag);
            if (columnWidths != null && r.width < columnWidths.length)
                r.width = columnWidths.length;
            if (rowHeights != null && r.height < rowHeights.length)
                r.height = rowHeights.length;
            placeCells(r, components);
            if (columnWidths != null)
                System.arraycopy(columnWidths, 0, r.minWidth, 0, columnWidths.length);
            if (rowHeights != null)
                System.arraycopy(rowHeights, 0, r.minHeight, 0, rowHeights.length);
            if (columnWeights != null)
                System.arraycopy(columnWeights, 0, r.weightX, 0, columnWeights.length);
            if (rowWeights != null)
                System.arraycopy(rowWeights, 0, r.weightY, 0, rowWeights.length);
            distributeSizes(r, components);
            return r;
        }
    }

    /** Pass 1: the grid's width and height, and each component's size of the kind asked. */
    private void measureGrid(GridBagLayoutInfo r, Component components[], int sizeflag) {
        int curRow = -1, curCol = -1;
        int xMax[] = new int[MAXGRIDSIZE];
        int yMax[] = new int[MAXGRIDSIZE];
        for (int compindex = 0; compindex < components.length; compindex++) {
            Component comp = components[compindex];
            if (!comp.isVisible())
                continue;
            GridBagConstraints constraints = lookupConstraints(comp);
            int curX = constraints.gridx;
            int curY = constraints.gridy;
            int curWidth = Math.max(constraints.gridwidth, 1);
            int curHeight = Math.max(constraints.gridheight, 1);
            if (curX < 0 && curY < 0) {
                if (curRow >= 0)
                    curY = curRow;
                else if (curCol >= 0)
                    curX = curCol;
                else
                    curY = 0;
            }
            if (curX < 0) {
                int px = 0;
                for (int i = curY; i < curY + curHeight; i++)
                    px = Math.max(px, xMax[i]);
                curX = Math.max(px - curX - 1, 0);
            } else if (curY < 0) {
                int py = 0;
                for (int i = curX; i < curX + curWidth; i++)
                    py = Math.max(py, yMax[i]);
                curY = Math.max(py - curY - 1, 0);
            }
            int px = curX + curWidth;
            int py = curY + curHeight;
            r.width = Math.max(r.width, px);
            r.height = Math.max(r.height, py);
            for (int i = curX; i < curX + curWidth; i++)
                yMax[i] = py;
            for (int i = curY; i < curY + curHeight; i++)
                xMax[i] = px;
            Dimension d = sizeflag == PREFERREDSIZE ? comp.getPreferredSize()
                                                    : comp.getMinimumSize();
            constraints.minWidth = d.width;
            constraints.minHeight = d.height;
            // A remainder in both directions ends the row and column; in one, starts the next.
            if (constraints.gridheight == 0 && constraints.gridwidth == 0)
                curRow = curCol = -1;
            if (constraints.gridheight == 0 && curRow < 0)
                curCol = curX + curWidth;
            else if (constraints.gridwidth == 0 && curCol < 0)
                curRow = curY + curHeight;
        }
    }

    /** Pass 2: the cells of each component, remainders stretched to the grid's edge. */
    private void placeCells(GridBagLayoutInfo r, Component components[]) {
        int curRow = -1, curCol = -1;
        int xMax[] = new int[MAXGRIDSIZE];
        int yMax[] = new int[MAXGRIDSIZE];
        for (int compindex = 0; compindex < components.length; compindex++) {
            Component comp = components[compindex];
            if (!comp.isVisible())
                continue;
            GridBagConstraints constraints = lookupConstraints(comp);
            int curX = constraints.gridx;
            int curY = constraints.gridy;
            int curWidth = constraints.gridwidth;
            int curHeight = constraints.gridheight;
            if (curX < 0 && curY < 0) {
                if (curRow >= 0)
                    curY = curRow;
                else if (curCol >= 0)
                    curX = curCol;
                else
                    curY = 0;
            }
            if (curX < 0) {
                if (curHeight <= 0)
                    curHeight = Math.max(curHeight + r.height - curY, 1);
                int px = 0;
                for (int i = curY; i < curY + curHeight; i++)
                    px = Math.max(px, xMax[i]);
                curX = Math.max(px - curX - 1, 0);
            } else if (curY < 0) {
                if (curWidth <= 0)
                    curWidth = Math.max(curWidth + r.width - curX, 1);
                int py = 0;
                for (int i = curX; i < curX + curWidth; i++)
                    py = Math.max(py, yMax[i]);
                curY = Math.max(py - curY - 1, 0);
            }
            if (curWidth <= 0)
                curWidth = Math.max(curWidth + r.width - curX, 1);
            if (curHeight <= 0)
                curHeight = Math.max(curHeight + r.height - curY, 1);
            int px = curX + curWidth;
            int py = curY + curHeight;
            for (int i = curX; i < curX + curWidth; i++)
                yMax[i] = py;
            for (int i = curY; i < curY + curHeight; i++)
                xMax[i] = px;
            if (constraints.gridheight == 0 && constraints.gridwidth == 0)
                curRow = curCol = -1;
            if (constraints.gridheight == 0 && curRow < 0)
                curCol = curX + curWidth;
            else if (constraints.gridwidth == 0 && curCol < 0)
                curRow = curY + curHeight;
            constraints.tempX = curX;
            constraints.tempY = curY;
            constraints.tempWidth = curWidth;
            constraints.tempHeight = curHeight;
        }
    }

    /**
     * Pass 3: weights and least sizes of the columns and rows. A component's weight beyond
     * what its columns already have is shared by their weights, the rest to the last one; the
     * pixels it needs beyond their widths likewise, by weight.
     */
    private void distributeSizes(GridBagLayoutInfo r, Component components[]) {
        int nextSize;
        for (int span = 1; span != Integer.MAX_VALUE; span = nextSize) {
            nextSize = Integer.MAX_VALUE;
            for (int compindex = 0; compindex < components.length; compindex++) {
                Component comp = components[compindex];
                if (!comp.isVisible())
                    continue;
                GridBagConstraints c = lookupConstraints(comp);
                if (c.tempWidth == span) {
                    shareWeight(r.weightX, c.tempX, c.tempWidth, c.weightx);
                    sharePixels(r.minWidth, r.weightX, c.tempX, c.tempWidth,
                                c.minWidth + c.ipadx + c.insets.left + c.insets.right);
                } else if (c.tempWidth > span && c.tempWidth < nextSize) {
                    nextSize = c.tempWidth;
                }
                if (c.tempHeight == span) {
                    shareWeight(r.weightY, c.tempY, c.tempHeight, c.weighty);
                    sharePixels(r.minHeight, r.weightY, c.tempY, c.tempHeight,
                                c.minHeight + c.ipady + c.insets.top + c.insets.bottom);
                } else if (c.tempHeight > span && c.tempHeight < nextSize) {
                    nextSize = c.tempHeight;
                }
            }
        }
    }

    private static void shareWeight(double weights[], int first, int count, double want) {
        int end = first + count;
        double diff = want;
        for (int k = first; k < end; k++)
            diff -= weights[k];
        if (diff <= 0.0)
            return;
        double weight = 0.0;
        for (int k = first; k < end; k++)
            weight += weights[k];
        for (int k = first; weight > 0.0 && k < end; k++) {
            double wt = weights[k];
            double dx = (wt * diff) / weight;
            weights[k] += dx;
            diff -= dx;
            weight -= wt;
        }
        weights[end - 1] += diff;
    }

    private static void sharePixels(int sizes[], double weights[], int first, int count,
                                    int want) {
        int end = first + count;
        int diff = want;
        for (int k = first; k < end; k++)
            diff -= sizes[k];
        if (diff <= 0)
            return;
        double weight = 0.0;
        for (int k = first; k < end; k++)
            weight += weights[k];
        for (int k = first; weight > 0.0 && k < end; k++) {
            double wt = weights[k];
            int dx = (int) ((wt * ((double) diff)) / weight);
            sizes[k] += dx;
            diff -= dx;
            weight -= wt;
        }
        sizes[end - 1] += diff;
    }

    /** Shrinks the cell rectangle r by the insets, then to the component's size as anchored. */
    protected void AdjustForGravity(GridBagConstraints constraints, Rectangle r) {
        r.x += constraints.insets.left;
        r.width -= constraints.insets.left + constraints.insets.right;
        r.y += constraints.insets.top;
        r.height -= constraints.insets.top + constraints.insets.bottom;
        int diffx = 0;
        boolean fillsX = constraints.fill == GridBagConstraints.HORIZONTAL
            || constraints.fill == GridBagConstraints.BOTH;
        if (!fillsX && r.width > constraints.minWidth + constraints.ipadx) {
            diffx = r.width - (constraints.minWidth + constraints.ipadx);
            r.width = constraints.minWidth + constraints.ipadx;
        }
        int diffy = 0;
        boolean fillsY = constraints.fill == GridBagConstraints.VERTICAL
            || constraints.fill == GridBagConstraints.BOTH;
        if (!fillsY && r.height > constraints.minHeight + constraints.ipady) {
            diffy = r.height - (constraints.minHeight + constraints.ipady);
            r.height = constraints.minHeight + constraints.ipady;
        }
        switch (constraints.anchor) {
        case GridBagConstraints.CENTER:
            r.x += diffx / 2;
            r.y += diffy / 2;
            break;
        case GridBagConstraints.NORTH:
            r.x += diffx / 2;
            break;
        case GridBagConstraints.NORTHEAST:
            r.x += diffx;
            break;
        case GridBagConstraints.EAST:
            r.x += diffx;
            r.y += diffy / 2;
            break;
        case GridBagConstraints.SOUTHEAST:
            r.x += diffx;
            r.y += diffy;
            break;
        case GridBagConstraints.SOUTH:
            r.x += diffx / 2;
            r.y += diffy;
            break;
        case GridBagConstraints.SOUTHWEST:
            r.y += diffy;
            break;
        case GridBagConstraints.WEST:
            r.y += diffy / 2;
            break;
        case GridBagConstraints.NORTHWEST:
            break;
        default:
            throw new IllegalArgumentException("illegal anchor value");
        }
    }

    /** The size of the grid's cells with the container's insets. */
    protected Dimension GetMinSize(Container parent, GridBagLayoutInfo info) {
        synchronized (parent.getTreeLock()) {
            Dimension d = new Dimension();
            Insets insets = parent.getInsets();
            int t = 0;
            for (int i = 0; i < info.width; i++)
                t += info.minWidth[i];
            d.width = t + insets.left + insets.right;
            t = 0;
            for (int i = 0; i < info.height; i++)
                t += info.minHeight[i];
            d.height = t + insets.top + insets.bottom;
            return d;
        }
    }

    /**
     * Lays out at the preferred sizes, or the minimum ones when those do not fit; shares what
     * the container has more or less by the weights; centres what no weight takes.
     */
    protected void ArrangeGrid(Container parent) {
        synchronized (parent.getTreeLock()) {
            Insets insets = parent.getInsets();
            Component components[] = parent.getComponents();
            if (components.length == 0 && (columnWidths == null || columnWidths.length == 0)
                && (rowHeights == null || rowHeights.length == 0))
                return;
            GridBagLayoutInfo info = GetLayoutInfo(parent, PREFERREDSIZE);
            Dimension d = GetMinSize(parent, info);
            if (parent.width < d.width || parent.height < d.height) {
                info = GetLayoutInfo(parent, MINSIZE);
                d = GetMinSize(parent, info);
            }
            layoutInfo = info;
            int diffw = parent.width - d.width;
            if (diffw != 0)
                diffw = shareSpace(info.minWidth, info.weightX, info.width, diffw);
            int diffh = parent.height - d.height;
            if (diffh != 0)
                diffh = shareSpace(info.minHeight, info.weightY, info.height, diffh);
            info.startx = diffw / 2 + insets.left;
            info.starty = diffh / 2 + insets.top;
            Rectangle r = new Rectangle();
            for (int compindex = 0; compindex < components.length; compindex++) {
                Component comp = components[compindex];
                if (!comp.isVisible())
                    continue;
                GridBagConstraints constraints = lookupConstraints(comp);
                r.x = info.startx;
                for (int i = 0; i < constraints.tempX; i++)
                    r.x += info.minWidth[i];
                r.y = info.starty;
                for (int i = 0; i < constraints.tempY; i++)
                    r.y += info.minHeight[i];
                r.width = 0;
                for (int i = constraints.tempX; i < constraints.tempX + constraints.tempWidth; i++)
                    r.width += info.minWidth[i];
                r.height = 0;
                for (int i = constraints.tempY; i < constraints.tempY + constraints.tempHeight;
                     i++)
                    r.height += info.minHeight[i];
                AdjustForGravity(constraints, r);
                // A component left with no room is put out of sight.
                if (r.width <= 0 || r.height <= 0)
                    comp.setBounds(0, 0, 0, 0);
                else if (comp.x != r.x || comp.y != r.y || comp.width != r.width
                         || comp.height != r.height)
                    comp.setBounds(r.x, r.y, r.width, r.height);
            }
        }
    }

    /** Shares diff pixels over the cells by weight; what remains unshared. */
    private static int shareSpace(int sizes[], double weights[], int count, int diff) {
        double weight = 0.0;
        for (int i = 0; i < count; i++)
            weight += weights[i];
        if (weight <= 0.0)
            return diff;
        int used = 0;
        for (int i = 0; i < count; i++) {
            int dx = (int) ((((double) diff) * weights[i]) / weight);
            sizes[i] += dx;
            used += dx;
            if (sizes[i] < 0) {
                used -= sizes[i];
                sizes[i] = 0;
            }
        }
        return diff - used;
    }
}
