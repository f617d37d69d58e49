public abstract class Shape {
    abstract int sides();
}
