package java.awt;

/**
 * An area of integer coordinates: its top-left corner and its size. A width or height of 0 or
 * less makes it empty; union, intersection and add take the corners as they stand, so an empty
 * rectangle still counts with its position.
 */
public class Rectangle implements Shape, java.io.Serializable {
    public int x;
    public int y;
    public int width;
    public int height;

    public Rectangle() {
        this(0, 0, 0, 0);
    }

    public Rectangle(Rectangle r) {
        this(r.x, r.y, r.width, r.height);
    }

    public Rectangle(int x, int y, int width, int height) {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
    }

    public Rectangle(int width, int height) {
        this(0, 0, width, height);
    }

    public Rectangle(Point p, Dimension d) {
        this(p.x, p.y, d.width, d.height);
    }

    public Rectangle(Point p) {
        this(p.x, p.y, 0, 0);
    }

    public Rectangle(Dimension d) {
        this(0, 0, d.width, d.height);
    }

    public Rectangle getBounds() {
        return new Rectangle(x, y, width, height);
    }

    public void setBounds(Rectangle r) {
        setBounds(r.x, r.y, r.width, r.height);
    }

    public void setBounds(int x, int y, int width, int height) {
        reshape(x, y, width, height);
    }

    public void reshape(int x, int y, int width, int height) {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
    }

    public Point getLocation() {
        return new Point(x, y);
    }

    public void setLocation(Point p) {
        setLocation(p.x, p.y);
    }

    public void setLocation(int x, int y) {
        move(x, y);
    }

    public void move(int x, int y) {
        this.x = x;
        this.y = y;
    }

    public void translate(int x, int y) {
        this.x += x;
        this.y += y;
    }

    public Dimension getSize() {
        return new Dimension(width, height);
    }

    public void setSize(Dimension d) {
        setSize(d.width, d.height);
    }

    public void setSize(int width, int height) {
        resize(width, height);
    }

    public void resize(int width, int height) {
        this.width = width;
        this.height = height;
    }

    public boolean contains(Point p) {
        return contains(p.x, p.y);
    }

    public boolean contains(int x, int y) {
        return inside(x, y);
    }

    public boolean inside(int x, int y) {
        return x >= this.x && x - this.x < width && y >= this.y && y - this.y < height;
    }

    public boolean intersects(Rectangle r) {
        return !(r.x + r.width <= x || r.y + r.height <= y || r.x >= x + width
                 || r.y >= y + height);
    }

    public Rectangle intersection(Rectangle r) {
        int x1 = Math.max(x, r.x);
        int x2 = Math.min(x + width, r.x + r.width);
        int y1 = Math.max(y, r.y);
        int y2 = Math.min(y + height, r.y + r.height);
        return new Rectangle(x1, y1, x2 - x1, y2 - y1);
    }

    public Rectangle union(Rectangle r) {
        int x1 = Math.min(x, r.x);
        int x2 = Math.max(x + width, r.x + r.width);
        int y1 = Math.min(y, r.y);
        int y2 = Math.max(y + height, r.y + r.height);
        return new Rectangle(x1, y1, x2 - x1, y2 - y1);
    }

    public void add(int newx, int newy) {
        int x1 = Math.min(x, newx);
        int x2 = Math.max(x + width, newx);
        int y1 = Math.min(y, newy);
        int y2 = Math.max(y + height, newy);
        reshape(x1, y1, x2 - x1, y2 - y1);
    }

    public void add(Point pt) {
        add(pt.x, pt.y);
    }

    public void add(Rectangle r) {
        Rectangle u = union(r);
        reshape(u.x, u.y, u.width, u.height);
    }

    public void grow(int h, int v) {
        x -= h;
        y -= v;
        width += h * 2;
        height += v * 2;
    }

    public boolean isEmpty() {
        return width <= 0 || height <= 0;
    }

    public int hashCode() {
        return x ^ (y * 37) ^ (width * 43) ^ (height * 47);
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof Rectangle))
            return false;
        Rectangle r = (Rectangle) obj;
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }

    public String toString() {
        return getClass().getName() + "[x=" + x + ",y=" + y + ",width=" + width + ",height="
            + height + "]";
    }
}
