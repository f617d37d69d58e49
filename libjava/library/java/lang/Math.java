package java.lang;

import java.util.Random;

/** The elementary functions on doubles, and small helpers on every number type. */
public final class Math {
    public static final double E = 2.7182818284590452354;
    public static final double PI = 3.14159265358979323846;

    private static final double TWO_POW_52 = 4503599627370496.0;
    private static Random randomNumberGenerator;

    private Math() {
    }

    public static native double sin(double a);

    public static native double cos(double a);

    public static native double tan(double a);

    public static native double asin(double a);

    public static native double acos(double a);

    public static native double atan(double a);

    public static native double exp(double a);

    /** The natural logarithm; this VM answers +0.0 for a negative argument. */
    public static native double log(double a);

    public static native double sqrt(double a);

    public static native double IEEEremainder(double f1, double f2);

    public static native double ceil(double a);

    public static native double floor(double a);

    /** The integer nearest to a, the even one of two equally near; its sign is kept. */
    public static double rint(double a) {
        if (a != a || a == 0.0 || abs(a) >= TWO_POW_52)
            return a;
        double r = floor(a);
        double fraction = a - r;
        if (fraction > 0.5 || (fraction == 0.5 && r % 2.0 != 0.0))
            r += 1.0;
        if (r == 0.0 && a < 0.0)
            return -0.0;
        return r;
    }

    public static native double atan2(double a, double b);

    /**
     * a to the power b. A NaN exponent gives NaN, and so does 1 or -1 to an infinite power,
     * where the C library answers 1.
     */
    public static double pow(double a, double b) {
        if (b != b || ((a == 1.0 || a == -1.0) && (b == Double.POSITIVE_INFINITY
                || b == Double.NEGATIVE_INFINITY)))
            return Double.NaN;
        return pow_safe(a, b);
    }

    private static native double pow_safe(double a, double b);

    /** floor(a + 0.5) as an int, saturated; NaN gives 0. */
    public static int round(float a) {
        return (int) floor(a + 0.5f);
    }

    /** floor(a + 0.5) as a long, saturated; NaN gives 0. */
    public static long round(double a) {
        return (long) floor(a + 0.5d);
    }

    public static synchronized double random() {
        if (randomNumberGenerator == null)
            randomNumberGenerator = new Random();
        return randomNumberGenerator.nextDouble();
    }

    public static int abs(int a) {
        return a < 0 ? -a : a;
    }

    public static long abs(long a) {
        return a < 0 ? -a : a;
    }

    public static float abs(float a) {
        return a <= 0.0f ? 0.0f - a : a;
    }

    public static double abs(double a) {
        return a <= 0.0d ? 0.0d - a : a;
    }

    public static int max(int a, int b) {
        return a >= b ? a : b;
    }

    public static long max(long a, long b) {
        return a >= b ? a : b;
    }

    /** NaN when either is NaN; +0.0 is larger than -0.0. */
    public static float max(float a, float b) {
        if (a != a)
            return a;
        if (a == 0.0f && b == 0.0f && Float.floatToIntBits(a) != 0)
            return b;
        return a >= b ? a : b;
    }

    public static double max(double a, double b) {
        if (a != a)
            return a;
        if (a == 0.0d && b == 0.0d && Double.doubleToLongBits(a) != 0L)
            return b;
        return a >= b ? a : b;
    }

    public static int min(int a, int b) {
        return a <= b ? a : b;
    }

    public static long min(long a, long b) {
        return a <= b ? a : b;
    }

    /** NaN when either is NaN; -0.0 is smaller than +0.0. */
    public static float min(float a, float b) {
        if (a != a)
            return a;
        if (a == 0.0f && b == 0.0f && Float.floatToIntBits(b) != 0)
            return b;
        return a <= b ? a : b;
    }

    public static double min(double a, double b) {
        if (a != a)
            return a;
        if (a == 0.0d && b == 0.0d && Double.doubleToLongBits(b) != 0L)
            return b;
        return a <= b ? a : b;
    }
}
