package java.awt;

/** Anything with a bounding rectangle, such as a clip area. */
public interface Shape {
    Rectangle getBounds();
}
