/** Floats and doubles to text and back, over edges and many pseudo-random bit patterns. */
public class FloatText {
    private static long seed = 0x2545F4914F6CDD1DL;

    private static long next() {
        seed ^= seed << 13;
        seed ^= seed >>> 7;
        seed ^= seed << 17;
        return seed;
    }

    /**
     * value times 10^exponent in one rounded operation, so that every Java machine gives the same
     * bits: 10^|exponent| is exact up to 10^22.
     */
    private static double scaledByTen(double value, int exponent) {
        double power = 1;
        for (int i = 0; i < Math.abs(exponent); i++)
            power *= 10;
        return exponent < 0 ? value / power : value * power;
    }

    private static void showDouble(double d) {
        String text = Double.toString(d);
        double back = Double.parseDouble(text);
        boolean same = Double.doubleToLongBits(back) == Double.doubleToLongBits(d);
        System.out.println("d " + Long.toHexString(Double.doubleToLongBits(d)) + " " + text
                + (same ? "" : " !back"));
    }

    private static void showFloat(float f) {
        String text = Float.toString(f);
        float back = Float.valueOf(text).floatValue();
        boolean same = Float.floatToIntBits(back) == Float.floatToIntBits(f);
        System.out.println("f " + Integer.toHexString(Float.floatToIntBits(f)) + " " + text
                + (same ? "" : " !back"));
    }

    private static void showBoth(double d) {
        showDouble(d);
        showDouble(Double.longBitsToDouble(Double.doubleToLongBits(d) + 1));
        showDouble(Double.longBitsToDouble(Double.doubleToLongBits(d) - 1));
        float f = (float) d;
        showFloat(f);
        showFloat(Float.intBitsToFloat(Float.floatToIntBits(f) + 1));
        showFloat(Float.intBitsToFloat(Float.floatToIntBits(f) - 1));
    }

    private static void parse(String s) {
        try {
            double d = Double.parseDouble(s);
            float f = Float.valueOf(s).floatValue();
            System.out.println("p [" + s + "] " + Long.toHexString(Double.doubleToLongBits(d)) + " "
                    + Integer.toHexString(Float.floatToIntBits(f)));
        } catch (NumberFormatException e) {
            System.out.println("p [" + s + "] " + e.getClass().getName());
        }
    }

    public static void main(String[] args) {
        double p = 1.0;
        for (int i = 0; i <= 308; i++) {
            showBoth(p);
            showBoth(Double.parseDouble("1e-" + i));
            p *= 10;
        }
        for (int i = -1074; i <= 1023; i += 7)
            showBoth(Math.pow(2, i));
        double[] edges = {Double.MIN_VALUE, Double.MAX_VALUE, Float.MIN_VALUE, Float.MAX_VALUE,
            0.0, -0.0, 1.0 / 0.0, -1.0 / 0.0, 0.0 / 0.0, 0.001, 0.0009999999, 1e7, 9999999.0,
            9999999.5, 2.2250738585072014E-308, 2.225073858507201E-308, 1.17549435E-38, 0.1, 0.2,
            0.3, 1.0 / 3, 2.0 / 3, 100, 123456789, 1e21, 1e22, 1e23, 5e-324, 9007199254740993.0,
            3.4028235677973366E38, 1.4E-45};
        for (int i = 0; i < edges.length; i++)
            showBoth(edges[i]);
        for (int i = 1; i < 16; i++) {
            showDouble(Double.longBitsToDouble(i));
            showFloat(Float.intBitsToFloat(i));
        }
        for (int i = 0; i < 1500; i++) {
            long bits = next();
            showDouble(Double.longBitsToDouble(bits));
            showFloat(Float.intBitsToFloat((int) bits));
            showFloat(Float.intBitsToFloat((int) (bits >>> 32)));
        }
        for (int i = 0; i < 500; i++) {
            long bits = next();
            double d = scaledByTen((bits >>> 11) * (1.0 / 9007199254740992.0), (int) (bits & 31) - 12);
            showDouble(d);
            showFloat((float) d);
            showDouble((int) (bits >> 40));
            showDouble((bits & 0xFFFFFF) / 1000.0);
        }
        String[] texts = {"0", "-0", "1", "+1", "1.", ".5", "1e5", "1E+5", "1e-5", "  12.5  ",
            "1.5d", "1.5f", "1.5D", "1.5F", "Infinity", "-Infinity", "NaN", "+NaN", "", " ", "e5",
            "1e", "1.2.3", "0x10", "--1", "1e400", "1e-400", "2.4703282292062327E-324",
            "2.4703282292062328E-324", "4.9e-324", "1.7976931348623157e308",
            "1.7976931348623158e308", "1.7976931348623159e308", "3.4028235e38", "3.4028236e38",
            "1.4e-45", "7.0e-46", "7.1e-46", "9007199254740993", "9007199254740993.000000000001",
            "0.1000000000000000055511151231257827021181583404541015625",
            "0.1000000000000000055511151231257827021181583404541015624",
            "0.1000000000000000055511151231257827021181583404541015626",
            "123456789012345678901234567890e-20", "0.00000000000000000000000000000000001e35",
            "1.00000017881393432617187499", "1.000000178813934326171875",
            "1.00000017881393432617187501", "2.2250738585072011e-308", "2.2250738585072012e-308",
            // Either side of the digits and powers of ten that one exact operation rounds.
            "123456789012345e22", "123456789012345e-22", "1234567890123456e22",
            "123456789012345e23", "-98765432109876.5e-8", "0.000000000000000000000999999999999999",
            "1234567e10", "1234567e-10", "12345678e-10", "1234567e11", "16777217", "16777219e-3",
            "0.1234567", "3.4028235e10"};
        for (int i = 0; i < texts.length; i++)
            parse(texts[i]);
        System.out.println(String.valueOf(1.5f) + " " + String.valueOf(2.5) + " "
                + new StringBuffer().append(1e-5f).append(' ').append(1e10));
        System.out.print(0.1f);
        System.out.print(' ');
        System.out.println(1e300);
    }
}
