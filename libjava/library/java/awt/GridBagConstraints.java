package java.awt;

/** Where a component goes in a grid bag layout: its cells, weights, anchor, fill and padding. */
public class GridBagConstraints implements Cloneable, java.io.Serializable {
    /** After the previous component (gridx, gridy), or the next to last (gridwidth, gridheight). */
    public static final int RELATIVE = -1;
    /** The last component of its row or column. */
    public static final int REMAINDER = 0;

    public static final int NONE = 0;
    public static final int BOTH = 1;
    public static final int HORIZONTAL = 2;
    public static final int VERTICAL = 3;

    public static final int CENTER = 10;
    public static final int NORTH = 11;
    public static final int NORTHEAST = 12;
    public static final int EAST = 13;
    public static final int SOUTHEAST = 14;
    public static final int SOUTH = 15;
    public static final int SOUTHWEST = 16;
    public static final int WEST = 17;
    public static final int NORTHWEST = 18;

    public int gridx = RELATIVE;
    public int gridy = RELATIVE;
    public int gridwidth = 1;
    public int gridheight = 1;
    public double weightx;
    public double weighty;
    public int anchor = CENTER;
    public int fill = NONE;
    public Insets insets = new Insets(0, 0, 0, 0);
    public int ipadx;
    public int ipady;

    // Where the layout put the component, and the size it measured, during one layout.
    int tempX;
    int tempY;
    int tempWidth;
    int tempHeight;
    int minWidth;
    int minHeight;

    public GridBagConstraints() {
    }

    public Object clone() {
        try {
            GridBagConstraints c = (GridBagConstraints) super.clone();
            c.insets = (Insets) insets.clone();
            return c;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }
}
