import java.lang.reflect.Method;
import java.util.Random;

/**
 * Prints the bits of java.lang.Math's functions over a table of arguments, one line a call:
 * the function's name, the arguments' bits and the result's bits, in hexadecimal. Where the
 * machine has a StrictMath class its functions are called instead, so that the output of another
 * Java machine is the reference to compare with, bit for bit.
 *
 * Arguments: optionally "-seed N", which draws another set of generated arguments (0, the
 * default, draws the usual one), then the number of generated arguments for each function, then
 * the functions' names (all of them when none is given).
 */
public class MathBits {
    static final String[] ALL = {
        "sin", "cos", "tan", "asin", "acos", "atan", "exp", "log", "atan2", "pow"
    };
    static final double[] EDGES = {
        0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 3.0, 10.0, Double.MIN_VALUE, Double.MAX_VALUE,
        Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.NaN, Math.PI, Math.E,
        1e-300, 1e300, 0.7071067811865476, 1.4142135623730951, 709.78, -745.13
    };

    static long seed;

    public static void main(String[] args) throws Exception {
        if (args.length > 1 && args[0].equals("-seed")) {
            seed = Long.parseLong(args[1]);
            String[] rest = new String[args.length - 2];
            System.arraycopy(args, 2, rest, 0, rest.length);
            args = rest;
        }
        int count = Integer.parseInt(args[0]);
        Class functions;
        try {
            functions = Class.forName("java.lang.StrictMath");
        } catch (ClassNotFoundException e) {
            functions = Math.class;
        }
        String[] names = ALL;
        if (args.length > 1) {
            names = new String[args.length - 1];
            System.arraycopy(args, 1, names, 0, names.length);
        }
        for (int i = 0; i < names.length; i++)
            print(functions, names[i], count);
    }

    static boolean isBinary(String name) {
        return name.equals("atan2") || name.equals("pow");
    }

    static void print(Class functions, String name, int count) throws Exception {
        boolean binary = isBinary(name);
        Class[] types = binary ? new Class[] {Double.TYPE, Double.TYPE} : new Class[] {Double.TYPE};
        Method method = functions.getMethod(name, types);
        for (int i = 0; i < EDGES.length; i++) {
            for (int j = 0; j < (binary ? EDGES.length : 1); j++)
                call(method, name, EDGES[i], binary ? EDGES[j] : 0.0);
        }
        Random random = new Random(name.hashCode() + seed * 0x9E3779B97F4A7C15L);
        for (int i = 0; i < count; i++) {
            double a = argument(name, random);
            double b = binary ? argument(name + "2", random) : 0.0;
            call(method, name, a, b);
        }
    }

    /** An argument in the range where the function's reductions and branches lie. */
    static double argument(String name, Random random) {
        double u = random.nextDouble();
        if (name.equals("asin") || name.equals("acos"))
            return 2 * u - 1;
        if (name.equals("log"))
            return random.nextBoolean() ? 4 * u : withExponent(random, -1022, 1023, false);
        if (name.equals("exp"))
            return random.nextBoolean() ? 4 * (u - 0.5) : 1400 * (u - 0.5);
        if (name.equals("atan"))
            return random.nextBoolean() ? 4 * (u - 0.5) : withExponent(random, -60, 60, true);
        if (name.equals("atan2") || name.equals("atan22"))
            return random.nextGaussian();
        if (name.equals("pow"))
            return 10 * u;
        if (name.equals("pow2"))
            return 40 * (u - 0.5);
        return random.nextBoolean() ? 20 * (u - 0.5) : 2e7 * (u - 0.5);
    }

    /**
     * A value of random fraction and sign whose binary exponent lies in [low, high], made from its
     * bits so that no function under test makes it.
     */
    static double withExponent(Random random, int low, int high, boolean signed) {
        long fraction = random.nextLong() & 0xFFFFFFFFFFFFFL;
        long exponent = low + random.nextInt(high - low + 1) + 1023;
        long sign = signed && random.nextBoolean() ? 1L << 63 : 0;
        return Double.longBitsToDouble(sign | exponent << 52 | fraction);
    }

    static void call(Method method, String name, double a, double b) throws Exception {
        Object[] values = isBinary(name)
                ? new Object[] {new Double(a), new Double(b)} : new Object[] {new Double(a)};
        double result = ((Double) method.invoke(null, values)).doubleValue();
        StringBuffer line = new StringBuffer(name);
        line.append(' ').append(Long.toHexString(Double.doubleToLongBits(a)));
        if (isBinary(name))
            line.append(' ').append(Long.toHexString(Double.doubleToLongBits(b)));
        line.append(' ').append(Long.toHexString(Double.doubleToLongBits(result)));
        System.out.println(line.toString());
    }
}
