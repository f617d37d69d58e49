import java.awt.Color;
import java.awt.Cursor;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.Insets;
import java.awt.Point;
import java.awt.Polygon;
import java.awt.Rectangle;

/** Points, sizes, rectangles, polygons, colours and their HSB conversions, fonts and cursors. */
public class AwtGeometry {
    static void rectangles() {
        Rectangle a = new Rectangle(10, 20, 30, 40);
        Rectangle b = new Rectangle(25, 35, 30, 40);
        Rectangle far = new Rectangle(100, 100, 5, 5);
        System.out.println(a + " " + a.getLocation() + " " + a.getSize());
        System.out.println("union " + a.union(b) + " intersection " + a.intersection(b));
        System.out.println("intersects " + a.intersects(b) + " " + a.intersects(far) + " "
                           + far.intersects(a));
        // Edges: the right and bottom ones are outside.
        int[][] points = {{10, 20}, {39, 59}, {40, 30}, {20, 60}, {9, 25}};
        for (int i = 0; i < points.length; i++)
            System.out.print(a.contains(points[i][0], points[i][1]) ? "in " : "out ");
        System.out.println();
        Rectangle c = new Rectangle(a);
        c.add(0, 0);
        c.add(new Point(70, 5));
        System.out.println("add " + c);
        c.add(new Rectangle(-5, 90, 1, 1));
        System.out.println("add rect " + c);
        c.grow(2, -3);
        System.out.println("grow " + c);
        c.translate(-1, 1);
        c.setSize(new Dimension(7, 8));
        System.out.println("moved " + c + " empty " + c.isEmpty() + " "
                           + new Rectangle(5, 5, 0, 3).isEmpty() + " "
                           + new Rectangle(5, 5, -1, 3).isEmpty());
        System.out.println("equals " + a.equals(new Rectangle(10, 20, 30, 40)) + " "
                           + a.equals(b) + " " + a.equals("x"));
        System.out.println(new Rectangle(new Point(1, 2), new Dimension(3, 4)) + " "
                           + new Rectangle(5, 6) + " " + a.getBounds());
    }

    static void pointsAndSizes() {
        Point p = new Point(3, 4);
        p.translate(-5, 10);
        Point q = new Point(p);
        q.move(8, 9);
        System.out.println(p + " " + q + " " + p.equals(new Point(-2, 14)) + " " + p.equals(q));
        Dimension d = new Dimension(5, 6);
        Dimension e = new Dimension(d);
        e.setSize(7, 8);
        System.out.println(d + " " + e + " " + d.equals(new Dimension(5, 6)) + " "
                           + e.getSize());
        Insets i = new Insets(1, 2, 3, 4);
        Insets j = (Insets) i.clone();
        System.out.println(i + " " + i.equals(j) + " " + i.equals(new Insets(1, 2, 3, 5)));
    }

    static void polygons() {
        // A star drawn in one stroke: its centre is outside by the even-odd rule.
        Polygon star = new Polygon();
        int[][] vertices = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
        for (int i = 0; i < vertices.length; i++)
            star.addPoint(vertices[i][0], vertices[i][1]);
        System.out.println("star bounds " + star.getBounds() + " points " + star.npoints);
        int[][] probes = {{50, 50}, {50, 10}, {80, 40}, {15, 40}, {50, 80}, {0, 0}, {96, 36},
                          {50, 91}};
        for (int i = 0; i < probes.length; i++)
            System.out.print(star.contains(probes[i][0], probes[i][1]) ? "in " : "out ");
        System.out.println();
        int[] xs = {0, 10, 10, 0};
        int[] ys = {0, 0, 10, 10};
        Polygon square = new Polygon(xs, ys, 4);
        xs[0] = 99;
        System.out.println("copied " + square.xpoints[0] + " " + square.getBoundingBox());
        int[][] edges = {{0, 5}, {10, 5}, {5, 0}, {5, 10}, {5, 5}, {-1, 5}};
        for (int i = 0; i < edges.length; i++)
            System.out.print(square.inside(edges[i][0], edges[i][1]) ? "in " : "out ");
        System.out.println();
        square.translate(5, -5);
        System.out.println("translated " + square.getBounds() + " "
                           + square.contains(new Point(6, 0)));
        System.out.println("empty " + new Polygon().getBounds() + " "
                           + new Polygon().contains(0, 0));
    }

    static void colours() {
        Color c = new Color(120, 200, 40);
        System.out.println(c + " rgb " + Integer.toHexString(c.getRGB()));
        System.out.println("brighter " + c.brighter() + " darker " + c.darker());
        System.out.println("white " + Color.white.brighter() + " " + Color.white.darker());
        System.out.println(new Color(0x123456) + " " + new Color(0.5f, 0.25f, 1.0f) + " "
                           + Color.decode("#ff8000") + " " + Color.decode("0x10"));
        System.out.println("equals " + c.equals(new Color(120, 200, 40)) + " "
                           + c.equals(Color.red) + " " + (c.hashCode() == c.getRGB()));
        Color[] named = {Color.pink, Color.orange, Color.lightGray, Color.darkGray, Color.cyan,
                         Color.magenta, Color.gray};
        for (int i = 0; i < named.length; i++)
            System.out.print(Integer.toHexString(named[i].getRGB()) + " ");
        System.out.println();
        int[][] rgbs = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {120, 200, 40}, {10, 20, 30},
                        {200, 200, 200}, {0, 0, 0}, {255, 0, 128}, {128, 64, 255}};
        for (int i = 0; i < rgbs.length; i++) {
            float[] hsb = Color.RGBtoHSB(rgbs[i][0], rgbs[i][1], rgbs[i][2], null);
            int back = Color.HSBtoRGB(hsb[0], hsb[1], hsb[2]);
            System.out.println("hsb " + hsb[0] + " " + hsb[1] + " " + hsb[2] + " -> "
                               + Integer.toHexString(back));
        }
        float[][] hsbs = {{0.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.3f, 0.8f},
                          {1.25f, 1.0f, 1.0f}, {0.7f, 0.0f, 0.6f}};
        for (int i = 0; i < hsbs.length; i++)
            System.out.print(Color.getHSBColor(hsbs[i][0], hsbs[i][1], hsbs[i][2]) + " ");
        System.out.println();
    }

    static void fontsAndCursors() {
        Font f = new Font("Serif", Font.BOLD | Font.ITALIC, 14);
        System.out.println(f.getName() + " " + f.getStyle() + " " + f.getSize() + " "
                           + f.isBold() + " " + f.isItalic() + " " + f.isPlain());
        System.out.println(f.equals(new Font("Serif", Font.BOLD | Font.ITALIC, 14)) + " "
                           + f.equals(new Font("Serif", Font.BOLD, 14)));
        Font d = Font.decode("Monospaced-bold-18");
        System.out.println(d.getName() + " " + d.getStyle() + " " + d.getSize());
        System.out.println(Cursor.getPredefinedCursor(Cursor.HAND_CURSOR).getType() + " "
                           + (Cursor.getPredefinedCursor(Cursor.WAIT_CURSOR)
                              == Cursor.getPredefinedCursor(Cursor.WAIT_CURSOR))
                           + " " + Cursor.getDefaultCursor().getType());
        try {
            new Cursor(99);
        } catch (IllegalArgumentException e) {
            System.out.println("cursor 99: " + e.getMessage());
        }
    }

    public static void main(String[] args) {
        rectangles();
        pointsAndSizes();
        polygons();
        colours();
        fontsAndCursors();
    }
}
