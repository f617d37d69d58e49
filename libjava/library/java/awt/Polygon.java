package java.awt;

/**
 * A closed polygon of integer vertices. A point is inside when a ray from it to the right
 * crosses the outline an odd number of times (the even-odd rule); a point on a left or top edge
 * counts as inside, one on a right or bottom edge as outside.
 */
public class Polygon implements Shape, java.io.Serializable {
    private static final long serialVersionUID = -6460061437900069969L;

    private static final int INITIAL_CAPACITY = 4;

    public int npoints;
    public int xpoints[];
    public int ypoints[];
    /** The bounds, or null until asked for; every change of the vertices forgets them. */
    protected Rectangle bounds;

    public Polygon() {
        xpoints = new int[INITIAL_CAPACITY];
        ypoints = new int[INITIAL_CAPACITY];
    }

    public Polygon(int xpoints[], int ypoints[], int npoints) {
        if (npoints < 0)
            throw new NegativeArraySizeException();
        if (npoints > xpoints.length || npoints > ypoints.length)
            throw new IndexOutOfBoundsException();
        this.npoints = npoints;
        this.xpoints = new int[npoints];
        this.ypoints = new int[npoints];
        System.arraycopy(xpoints, 0, this.xpoints, 0, npoints);
        System.arraycopy(ypoints, 0, this.ypoints, 0, npoints);
    }

    public void translate(int deltaX, int deltaY) {
        for (int i = 0; i < npoints; i++) {
            xpoints[i] += deltaX;
            ypoints[i] += deltaY;
        }
        if (bounds != null)
            bounds.translate(deltaX, deltaY);
    }

    public void addPoint(int x, int y) {
        if (npoints == xpoints.length || npoints == ypoints.length) {
            int capacity = Math.max(npoints * 2, INITIAL_CAPACITY);
            int[] xs = new int[capacity];
            int[] ys = new int[capacity];
            System.arraycopy(xpoints, 0, xs, 0, npoints);
            System.arraycopy(ypoints, 0, ys, 0, npoints);
            xpoints = xs;
            ypoints = ys;
        }
        xpoints[npoints] = x;
        ypoints[npoints] = y;
        npoints++;
        if (bounds != null)
            bounds.add(x, y);
    }

    public Rectangle getBounds() {
        return getBoundingBox();
    }

    public Rectangle getBoundingBox() {
        if (npoints == 0)
            return new Rectangle();
        if (bounds == null) {
            int minX = xpoints[0], maxX = xpoints[0], minY = ypoints[0], maxY = ypoints[0];
            for (int i = 1; i < npoints; i++) {
                minX = Math.min(minX, xpoints[i]);
                maxX = Math.max(maxX, xpoints[i]);
                minY = Math.min(minY, ypoints[i]);
                maxY = Math.max(maxY, ypoints[i]);
            }
            bounds = new Rectangle(minX, minY, maxX - minX, maxY - minY);
        }
        return bounds.getBounds();
    }

    public boolean contains(Point p) {
        return contains(p.x, p.y);
    }

    public boolean contains(int x, int y) {
        return inside(x, y);
    }

    public boolean inside(int x, int y) {
        if (npoints < 3 || !getBoundingBox().inside(x, y))
            return false;
        boolean inside = false;
        for (int i = 0, j = npoints - 1; i < npoints; j = i++) {
            int yi = ypoints[i], yj = ypoints[j];
            // An edge counts when y lies in its half-open span [low, high).
            if ((yi > y) != (yj > y)) {
                double crossX = xpoints[i]
                    + (double) (y - yi) * (xpoints[j] - xpoints[i]) / (yj - yi);
                if (x < crossX)
                    inside = !inside;
            }
        }
        return inside;
    }
}
