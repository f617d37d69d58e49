package java.awt;

/**
 * Places components in a grid of equal cells, row by row. One of rows and columns may be 0: it
 * follows from the other and the number of components. The pixels that do not divide evenly
 * stay at the right and bottom.
 */
public class GridLayout implements LayoutManager, java.io.Serializable {
    int hgap;
    int vgap;
    int rows;
    int cols;

    public GridLayout() {
        this(1, 0, 0, 0);
    }

    public GridLayout(int rows, int cols) {
        this(rows, cols, 0, 0);
    }

    public GridLayout(int rows, int cols, int hgap, int vgap) {
        if (rows == 0 && cols == 0)
            throw new IllegalArgumentException("rows and cols cannot both be zero");
        this.rows = rows;
        this.cols = cols;
        this.hgap = hgap;
        this.vgap = vgap;
    }

    public int getRows() {
        return rows;
    }

    public void setRows(int rows) {
        if (rows == 0 && cols == 0)
            throw new IllegalArgumentException("rows and cols cannot both be zero");
        this.rows = rows;
    }

    public int getColumns() {
        return cols;
    }

    public void setColumns(int cols) {
        if (rows == 0 && cols == 0)
            throw new IllegalArgumentException("rows and cols cannot both be zero");
        this.cols = cols;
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

    /** The rows and columns for n components: {rows, columns}. */
    private int[] gridFor(int n) {
        int nrows = rows;
        int ncols = cols;
        if (nrows > 0)
            ncols = (n + nrows - 1) / nrows;
        else
            nrows = (n + ncols - 1) / ncols;
        return new int[] {nrows, ncols};
    }

    public Dimension preferredLayoutSize(Container parent) {
        return layoutSize(parent, true);
    }

    public Dimension minimumLayoutSize(Container parent) {
        return layoutSize(parent, false);
    }

    /** Every cell as large as the largest component. */
    private Dimension layoutSize(Container parent, boolean preferred) {
        synchronized (parent.getTreeLock()) {
            Insets insets = parent.getInsets();
            int ncomponents = parent.getComponentCount();
            int[] grid = gridFor(ncomponents);
            int w = 0, h = 0;
            for (int i = 0; i < ncomponents; i++) {
                Component comp = parent.getComponent(i);
                Dimension d = preferred ? comp.getPreferredSize() : comp.getMinimumSize();
                w = Math.max(w, d.width);
                h = Math.max(h, d.height);
            }
            return new Dimension(insets.left + insets.right + grid[1] * w + (grid[1] - 1) * hgap,
                                 insets.top + insets.bottom + grid[0] * h + (grid[0] - 1) * vgap);
        }
    }

    public void layoutContainer(Container parent) {
        synchronized (parent.getTreeLock()) {
            Insets insets = parent.getInsets();
            int ncomponents = parent.getComponentCount();
            if (ncomponents == 0)
                return;
            int[] grid = gridFor(ncomponents);
            int nrows = grid[0], ncols = grid[1];
            int w = parent.width - (insets.left + insets.right);
            int h = parent.height - (insets.top + insets.bottom);
            w = (w - (ncols - 1) * hgap) / ncols;
            h = (h - (nrows - 1) * vgap) / nrows;
            for (int c = 0, x = insets.left; c < ncols; c++, x += w + hgap) {
                for (int r = 0, y = insets.top; r < nrows; r++, y += h + vgap) {
                    int i = r * ncols + c;
                    if (i < ncomponents)
                        parent.getComponent(i).setBounds(x, y, w, h);
                }
            }
        }
    }

    public String toString() {
        return getClass().getName() + "[hgap=" + hgap + ",vgap=" + vgap + ",rows=" + rows
            + ",cols=" + cols + "]";
    }
}
