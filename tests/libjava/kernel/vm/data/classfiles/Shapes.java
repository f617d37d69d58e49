// Members of many kinds: constants, wide values, arrays, inner and anonymous classes.
import java.io.IOException;
import java.io.Serializable;

public abstract class Shapes implements Serializable, Cloneable {
    public static final int SIDES = 4;
    public static final long BIG = 1L << 40;
    public static final float HALF = 0.5f;
    public static final double THIRD = 1.0 / 3;
    public static final String NAME = "shape \u00e9\u3042";
    static int[][] grid = new int[3][4];
    protected transient volatile long stamp;

    static {
        grid[1][2] = SIDES;
    }

    public abstract double area();

    interface Visitor {
        void visit(Shapes shape) throws IOException;
    }

    static class Square extends Shapes {
        private final double side;

        Square(double side) {
            this.side = side;
        }

        public double area() {
            return side * side;
        }
    }

    class Named {
        String name() {
            return NAME + stamp;
        }
    }

    Visitor printer() {
        return new Visitor() {
            public void visit(Shapes shape) throws IOException {
                if (shape == null)
                    throw new IOException();
            }
        };
    }

    int[] copy(int[] values) {
        return (int[]) values.clone();
    }

    static long mix(long a, double b, int c) {
        long wide = a * c;
        double d = b / c;
        return wide + (long) d;
    }

    static int \u00e4rger(int \u03b1) {
        return \u03b1 * 2;
    }
}
