import java.awt.BorderLayout;
import java.awt.Canvas;
import java.awt.CardLayout;
import java.awt.Component;
import java.awt.Container;
import java.awt.Dimension;
import java.awt.FlowLayout;
import java.awt.GridBagConstraints;
import java.awt.GridBagLayout;
import java.awt.GridLayout;
import java.awt.Insets;
import java.awt.LayoutManager;
import java.awt.Panel;
import java.awt.Rectangle;

/** Every layout manager places canvases of set sizes in panels as the published rules say. */
public class AwtLayouts {
    static Canvas box(int w, int h) {
        Canvas c = new Canvas();
        c.setSize(w, h);
        return c;
    }

    /** A panel with insets of its own, as a frame's border gives them. */
    static class Framed extends Panel {
        Framed(LayoutManager layout) {
            super(layout);
        }

        public Insets getInsets() {
            return new Insets(4, 3, 2, 1);
        }
    }

    static String size(Dimension d) {
        return d.width + "x" + d.height;
    }

    static String place(Component c) {
        Rectangle r = c.getBounds();
        return (c.isVisible() ? "" : "hidden ") + r.x + "," + r.y + " " + r.width + "x"
            + r.height;
    }

    /** The sizes the layout asks for, then the place of each child at the panel's size. */
    static void show(String title, Container p, int w, int h) {
        System.out.println(title + ": preferred " + size(p.getPreferredSize()) + " minimum "
                           + size(p.getMinimumSize()));
        p.setSize(w, h);
        p.doLayout();
        for (int i = 0; i < p.getComponentCount(); i++)
            System.out.println("  " + i + ": " + place(p.getComponent(i)));
    }

    static void flow() {
        int[] aligns = {FlowLayout.LEFT, FlowLayout.CENTER, FlowLayout.RIGHT};
        for (int a = 0; a < aligns.length; a++) {
            Panel p = new Framed(new FlowLayout(aligns[a], 4, 6));
            p.add(box(30, 10));
            p.add(box(50, 20));
            p.add(box(40, 16));
            p.add(box(70, 8));
            p.add(box(20, 30));
            show("flow " + p.getLayout(), p, 140, 100);
        }
        Panel p = new Panel();
        Component hidden = box(100, 100);
        p.add(box(10, 10));
        p.add(hidden);
        hidden.setVisible(false);
        p.add(box(200, 5));
        show("flow with a hidden and a too wide one", p, 60, 60);
        show("flow empty", new Panel(), 10, 10);
    }

    static void border() {
        Panel p = new Framed(new BorderLayout(3, 5));
        p.add("North", box(40, 10));
        p.add(box(10, 12), BorderLayout.SOUTH);
        p.add("East", box(15, 30));
        p.add("West", box(25, 20));
        p.add(box(30, 40));
        show("border " + p.getLayout(), p, 120, 90);
        Panel q = new Panel(new BorderLayout());
        q.add("Center", box(30, 30));
        q.add("East", box(10, 5));
        show("border centre and east", q, 50, 40);
        try {
            q.add(box(1, 1), "Middle");
        } catch (IllegalArgumentException e) {
            System.out.println("border: " + e.getMessage());
        }
    }

    static void grid() {
        Panel p = new Framed(new GridLayout(2, 0, 2, 3));
        for (int i = 0; i < 5; i++)
            p.add(box(10 + i * 5, 20 - i * 2));
        show("grid " + p.getLayout(), p, 95, 56);
        Panel q = new Panel(new GridLayout(0, 2));
        for (int i = 0; i < 3; i++)
            q.add(box(8, 6));
        show("grid two columns", q, 40, 20);
        try {
            new GridLayout(0, 0);
        } catch (IllegalArgumentException e) {
            System.out.println("grid: " + e.getMessage());
        }
    }

    static void card() {
        CardLayout cards = new CardLayout(2, 3);
        Panel p = new Framed(cards);
        p.add(box(20, 30), "one");
        p.add(box(40, 10), "two");
        p.add(box(10, 10), "three");
        show("card " + cards, p, 50, 40);
        cards.next(p);
        show("card next", p, 50, 40);
        cards.next(p);
        cards.next(p);
        show("card next twice more", p, 50, 40);
        cards.previous(p);
        show("card previous", p, 50, 40);
        cards.show(p, "two");
        cards.show(p, "none");
        show("card show two", p, 50, 40);
        cards.last(p);
        show("card last", p, 50, 40);
        cards.first(p);
        show("card first", p, 50, 40);
        try {
            cards.next(new Panel());
        } catch (IllegalArgumentException e) {
            System.out.println("card: " + e.getMessage());
        }
    }

    static GridBagConstraints constraints(int gridx, int gridy, int gridwidth, int gridheight,
                                          double weightx, double weighty, int fill, int anchor) {
        GridBagConstraints c = new GridBagConstraints();
        c.gridx = gridx;
        c.gridy = gridy;
        c.gridwidth = gridwidth;
        c.gridheight = gridheight;
        c.weightx = weightx;
        c.weighty = weighty;
        c.fill = fill;
        c.anchor = anchor;
        return c;
    }

    static void printGrid(GridBagLayout layout) {
        int[][] dims = layout.getLayoutDimensions();
        double[][] weights = layout.getLayoutWeights();
        StringBuffer sb = new StringBuffer("  columns");
        for (int i = 0; i < dims[0].length; i++)
            sb.append(" " + dims[0][i] + "/" + weights[0][i]);
        sb.append(" rows");
        for (int i = 0; i < dims[1].length; i++)
            sb.append(" " + dims[1][i] + "/" + weights[1][i]);
        System.out.println(sb + " origin " + layout.getLayoutOrigin());
    }

    static void gridBag() {
        // A form: labels at the left, fields that stretch, a tall list and buttons below.
        GridBagLayout layout = new GridBagLayout();
        Panel p = new Framed(layout);
        int NONE = GridBagConstraints.NONE;
        int BOTH = GridBagConstraints.BOTH;
        int HORIZONTAL = GridBagConstraints.HORIZONTAL;
        int REL = GridBagConstraints.RELATIVE;
        int REM = GridBagConstraints.REMAINDER;
        p.add(box(30, 10), constraints(REL, REL, 1, 1, 0, 0, NONE, GridBagConstraints.EAST));
        p.add(box(60, 12), constraints(REL, REL, REM, 1, 1, 0, HORIZONTAL,
                                       GridBagConstraints.CENTER));
        p.add(box(20, 10), constraints(REL, REL, 1, 1, 0, 0, NONE, GridBagConstraints.NORTH));
        p.add(box(50, 40), constraints(REL, REL, REL, 2, 2, 1, BOTH,
                                       GridBagConstraints.CENTER));
        p.add(box(15, 15), constraints(REL, REL, REM, 1, 0, 0, NONE,
                                       GridBagConstraints.SOUTHWEST));
        p.add(box(15, 15), constraints(REL, REL, REM, 1, 0, 0.5, NONE,
                                       GridBagConstraints.NORTHEAST));
        GridBagConstraints last = constraints(0, 3, REM, 1, 0, 0, NONE,
                                              GridBagConstraints.SOUTH);
        last.insets = new Insets(2, 4, 6, 8);
        last.ipadx = 3;
        last.ipady = 1;
        p.add(box(40, 10), last);
        show("gridbag form", p, 200, 150);
        printGrid(layout);
        System.out.println("  cell of (100, 50) " + layout.location(100, 50) + " of (500, 500) "
                           + layout.location(500, 500));
        GridBagConstraints got = layout.getConstraints(p.getComponent(6));
        System.out.println("  constraints " + got.gridx + " " + got.gridy + " " + got.gridwidth
                           + " " + got.insets + " " + got.ipadx);

        // Absolute cells, a span over weighted columns, and a program's least column widths.
        GridBagLayout grid = new GridBagLayout();
        Panel q = new Panel(grid);
        q.add(box(10, 10), constraints(0, 0, 1, 1, 1, 0, NONE, GridBagConstraints.CENTER));
        q.add(box(10, 10), constraints(2, 0, 1, 1, 3, 0, BOTH, GridBagConstraints.CENTER));
        q.add(box(70, 20), constraints(0, 1, 3, 1, 0, 1, NONE, GridBagConstraints.WEST));
        q.add(box(5, 5), constraints(1, 2, 1, 1, 0, 0, NONE, GridBagConstraints.CENTER));
        show("gridbag cells", q, 100, 60);
        printGrid(grid);
        grid.columnWidths = new int[] {20, 20, 20, 20};
        grid.rowWeights = new double[] {0, 0, 0, 1};
        show("gridbag with set columns", q, 100, 60);
        printGrid(grid);
        show("gridbag empty", new Panel(new GridBagLayout()), 30, 30);
    }

    static void nested() {
        // A panel's preferred size comes from its layout, as its parent's layout asks for it.
        Panel outer = new Panel(new BorderLayout());
        Panel row = new Panel(new FlowLayout(FlowLayout.LEFT, 2, 2));
        row.add(box(20, 10));
        row.add(box(30, 14));
        Panel side = new Panel(new GridLayout(3, 1, 0, 1));
        side.add(box(12, 8));
        side.add(box(16, 6));
        side.add(box(10, 4));
        outer.add("North", row);
        outer.add("West", side);
        outer.add("Center", box(40, 40));
        show("nested", outer, 100, 80);
        show("nested row", row, row.getSize().width, row.getSize().height);
        show("nested side", side, side.getSize().width, side.getSize().height);
    }

    public static void main(String[] args) {
        flow();
        border();
        grid();
        card();
        gridBag();
        nested();
    }
}
