package java.awt;

/** The grid that one pass of a grid bag layout worked out: its size, cells and weights. */
class GridBagLayoutInfo implements java.io.Serializable {
    int width;
    int height;
    int startx;
    int starty;
    int minWidth[] = new int[GridBagLayout.MAXGRIDSIZE];
    int minHeight[] = new int[GridBagLayout.MAXGRIDSIZE];
    double weightX[] = new double[GridBagLayout.MAXGRIDSIZE];
    double weightY[] = new double[GridBagLayout.MAXGRIDSIZE];
}
