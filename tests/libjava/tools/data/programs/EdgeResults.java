// Edge results of the bytecode: arithmetic at its limits, conversions, shifts, switches, wide
// locals, arrays of arrays, calls of every kind, initialisation order, string building,
// exceptions through finally blocks and hash codes of Japanese text.
public class EdgeResults {
    static void show(String label, String value) {
        System.out.println(label + ": " + value);
    }

    static String caught(Throwable t) {
        return t.getClass().getName();
    }

    static void division() {
        int intMin = Integer.MIN_VALUE, minusOne = -1, zero = 0;
        long longMin = Long.MIN_VALUE, longMinusOne = -1L, longZero = 0L;
        show("int MIN / -1", (intMin / minusOne) + " % " + (intMin % minusOne));
        show("long MIN / -1", (longMin / longMinusOne) + " % " + (longMin % longMinusOne));
        show("signs", (-7 / 2 + minusOne * 0) + " " + (-7 % 2 + zero) + " " + (7 % -2 + zero) + " "
                + (-7L / 2 + longZero) + " " + (-7L % -2 + longZero));
        try {
            show("int / 0", "" + (1 / zero));
        } catch (ArithmeticException e) {
            show("int / 0", caught(e));
        }
        try {
            show("long % 0", "" + (1L % longZero));
        } catch (ArithmeticException e) {
            show("long % 0", caught(e));
        }
        show("overflow", (Integer.MAX_VALUE + -minusOne) + " " + (Long.MAX_VALUE + -longMinusOne) + " "
                + (intMin * minusOne) + " " + (-intMin + zero) + " " + (46341 * 46341 + zero));
        double nan = 0.0 / zero, inf = 1.0 / zero;
        show("double", (5.5 % 2 + zero) + " " + (-5.5 % 2 + zero) + " " + (inf % 2) + " " + (5.0 % inf) + " "
                + (1.0 / (-0.0 + zero)) + " " + (nan == nan) + " " + (nan != nan) + " " + (nan < 1) + " " + (nan > 1));
        float fnan = 0.0f / zero;
        show("float", (7.25f % 2 + zero) + " " + (fnan == fnan) + " " + (-0.0f == 0.0f) + " " + (1.0f / 3 + zero));
    }

    static void conversions() {
        double[] doubles = {Double.NaN, 1e300, -1e300, 3.99, -3.99, 2147483647.5, -2147483648.9,
                Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, 9.3e18, -9.3e18, -0.0};
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < doubles.length; i++) {
            double d = doubles[i];
            b.append("d=").append(d).append(" i=").append((int) d).append(" l=").append((long) d)
                    .append(" f=").append(Integer.toHexString(Float.floatToIntBits((float) d))).append("; ");
        }
        show("from double", b.toString());
        float[] floats = {Float.NaN, 3e38f, -3e38f, 1.5f, -1.5f, 16777217f, Float.POSITIVE_INFINITY, 1e10f};
        b.setLength(0);
        for (int i = 0; i < floats.length; i++) {
            float f = floats[i];
            b.append("f=").append(f).append(" i=").append((int) f).append(" l=").append((long) f)
                    .append(" d=").append((double) f).append("; ");
        }
        show("from float", b.toString());
        int big = 0x12345678 | (1 << 31);
        long wide = 0x123456789abcdefL | Long.MIN_VALUE;
        show("narrowing", (byte) big + " " + (short) big + " " + (int) (char) big + " " + (int) wide + " "
                + (byte) wide + " " + (char) 65 + " " + (int) (char) -1 + " " + Integer.toHexString(Float.floatToIntBits((float) wide))
                + " " + Long.toHexString(Double.doubleToLongBits((double) wide)));
        show("int to float", (float) 16777217 + " " + (float) Integer.MAX_VALUE + " " + (double) Long.MAX_VALUE);
    }

    static void shifts() {
        int one = 1, minus = -1, shift33 = 33, shiftMinus1 = -1, value = 0x80000001;
        long lvalue = 0x8000000000000001L;
        show("int << 33", (one << shift33) + " " + (value << shift33) + " " + (value >> shift33) + " "
                + (value >>> shift33));
        show("int << -1", (one << shiftMinus1) + " " + (value >> shiftMinus1) + " " + (value >>> shiftMinus1) + " "
                + (minus >>> shiftMinus1));
        show("long << 33", (1L << shift33) + " " + (lvalue << shift33) + " " + (lvalue >> shift33) + " "
                + (lvalue >>> shift33));
        show("long << -1", (1L << shiftMinus1) + " " + (lvalue >> shiftMinus1) + " " + (lvalue >>> shiftMinus1)
                + " " + (lvalue << 65 + minus * 0));
    }

    static String dense(int key) {
        switch (key) {
            case -3: return "minus three";
            case -2: return "minus two";
            case -1: return "minus one";
            case 0: return "zero";
            case 1: return "one";
            case 3: return "three";
            default: return "other";
        }
    }

    static String sparse(int key) {
        switch (key) {
            case Integer.MIN_VALUE: return "min";
            case -1000000: return "minus million";
            case -5: return "minus five";
            case 7: return "seven";
            case 65536: return "2^16";
            case 1000000000: return "billion";
            case Integer.MAX_VALUE: return "max";
            default: return "other";
        }
    }

    static void switches() {
        int[] keys = {Integer.MIN_VALUE, -1000000, -4, -3, -2, -1, 0, 1, 2, 3, 4, -5, 7, 65536, 65535,
                1000000000, Integer.MAX_VALUE};
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < keys.length; i++)
            b.append(keys[i]).append('=').append(dense(keys[i])).append('/').append(sparse(keys[i])).append(' ');
        show("switches", b.toString().trim());
        char c = '\uffff';
        switch (c) {
            case '\uffff': show("char switch", "ffff"); break;
            default: show("char switch", "signed");
        }
    }

    static void wideLocals() {
        double d000 = 0, d001 = 1, d002 = 2, d003 = 3, d004 = 4, d005 = 5, d006 = 6, d007 = 7, d008 = 8, d009 = 9;
        double d010 = 10, d011 = 11, d012 = 12, d013 = 13, d014 = 14, d015 = 15, d016 = 16, d017 = 17, d018 = 18, d019 = 19;
        double d020 = 20, d021 = 21, d022 = 22, d023 = 23, d024 = 24, d025 = 25, d026 = 26, d027 = 27, d028 = 28, d029 = 29;
        double d030 = 30, d031 = 31, d032 = 32, d033 = 33, d034 = 34, d035 = 35, d036 = 36, d037 = 37, d038 = 38, d039 = 39;
        double d040 = 40, d041 = 41, d042 = 42, d043 = 43, d044 = 44, d045 = 45, d046 = 46, d047 = 47, d048 = 48, d049 = 49;
        double d050 = 50, d051 = 51, d052 = 52, d053 = 53, d054 = 54, d055 = 55, d056 = 56, d057 = 57, d058 = 58, d059 = 59;
        double d060 = 60, d061 = 61, d062 = 62, d063 = 63, d064 = 64, d065 = 65, d066 = 66, d067 = 67, d068 = 68, d069 = 69;
        double d070 = 70, d071 = 71, d072 = 72, d073 = 73, d074 = 74, d075 = 75, d076 = 76, d077 = 77, d078 = 78, d079 = 79;
        double d080 = 80, d081 = 81, d082 = 82, d083 = 83, d084 = 84, d085 = 85, d086 = 86, d087 = 87, d088 = 88, d089 = 89;
        double d090 = 90, d091 = 91, d092 = 92, d093 = 93, d094 = 94, d095 = 95, d096 = 96, d097 = 97, d098 = 98, d099 = 99;
        double d100 = 100, d101 = 101, d102 = 102, d103 = 103, d104 = 104, d105 = 105, d106 = 106, d107 = 107, d108 = 108, d109 = 109;
        double d110 = 110, d111 = 111, d112 = 112, d113 = 113, d114 = 114, d115 = 115, d116 = 116, d117 = 117, d118 = 118, d119 = 119;
        double d120 = 120, d121 = 121, d122 = 122, d123 = 123, d124 = 124, d125 = 125, d126 = 126, d127 = 127, d128 = 128, d129 = 129;
        double sum = d000 + d001 + d002 + d003 + d004 + d005 + d006 + d007 + d008 + d009 + d010 + d011 + d012
                + d013 + d014 + d015 + d016 + d017 + d018 + d019 + d020 + d021 + d022 + d023 + d024 + d025
                + d026 + d027 + d028 + d029 + d030 + d031 + d032 + d033 + d034 + d035 + d036 + d037 + d038
                + d039 + d040 + d041 + d042 + d043 + d044 + d045 + d046 + d047 + d048 + d049 + d050 + d051
                + d052 + d053 + d054 + d055 + d056 + d057 + d058 + d059 + d060 + d061 + d062 + d063 + d064
                + d065 + d066 + d067 + d068 + d069 + d070 + d071 + d072 + d073 + d074 + d075 + d076 + d077
                + d078 + d079 + d080 + d081 + d082 + d083 + d084 + d085 + d086 + d087 + d088 + d089 + d090
                + d091 + d092 + d093 + d094 + d095 + d096 + d097 + d098 + d099 + d100 + d101 + d102 + d103
                + d104 + d105 + d106 + d107 + d108 + d109 + d110 + d111 + d112 + d113 + d114 + d115 + d116
                + d117 + d118 + d119 + d120 + d121 + d122 + d123 + d124 + d125 + d126 + d127 + d128 + d129;

        int counter = 5;
        counter += 1000;
        counter -= 130;
        long total = (long) sum + counter;
        Object text = "wide";
        String joined = text + " " + total + " " + d129 + " " + d000;
        show("wide locals", joined);
        for (int i = 0; i < 3; i++)
            counter += 200;
        show("wide iinc", "" + counter);
    }

    static void arrays() {
        int[][][] cube = new int[2][3][4];
        cube[1][2][3] = 7;
        long[][] ragged = new long[3][];
        ragged[1] = new long[] {1, 2};
        String[][] names = {{"a"}, {}, {"b", "c"}};
        show("dimensions", cube.length + " " + cube[0].length + " " + cube[1][2].length + " " + cube[1][2][3] + " "
                + ragged.length + " " + (ragged[0] == null) + " " + ragged[1][1] + " " + names[2][1] + names[1].length);
        show("classes", cube.getClass().getName() + " " + ragged.getClass().getName() + " "
                + names.getClass().getName() + " " + new boolean[1][1].getClass().getName() + " "
                + new Object[0][0][0].getClass().getName());
        Object[] covariant = new String[1][];
        show("assignable", (covariant instanceof Object[][]) + " " + (covariant instanceof String[][]) + " "
                + (cube instanceof Object[]) + " " + (cube[0] instanceof Object[]) + " " + (names instanceof Object[]));
        int[] zeroLength = new int[0][0].length == 0 ? new int[0] : null;
        show("empty", zeroLength.length + " " + new int[0][5].length + " " + new int[4][0][0][0][0].length);
        try {
            int size = -1;
            Object never = new int[2][size];
            show("negative", never.toString());
        } catch (NegativeArraySizeException e) {
            show("negative", caught(e));
        }
        try {
            covariant[0] = new Integer[0];
        } catch (ArrayStoreException e) {
            show("store", caught(e));
        }
        try {
            cube[1][3][0] = 1;
        } catch (ArrayIndexOutOfBoundsException e) {
            show("bounds", caught(e));
        }
        int[] clone = (int[]) cube[1][2].clone();
        clone[3] = 8;
        show("clone", cube[1][2][3] + " " + clone[3]);
    }

    interface Shape {
        String name();
        int sides();
    }

    interface Named {
        String name();
    }

    static abstract class Polygon implements Shape, Named {
        public String name() {
            return "polygon of " + sides() + " " + secret();
        }

        private String secret() {
            return "polygon-secret";
        }

        String describe() {
            return name();
        }
    }

    static class Square extends Polygon {
        public int sides() {
            return 4;
        }

        public String name() {
            return "square, " + super.name();
        }

        private String secret() {
            return "square-secret";
        }

        String own() {
            return secret();
        }
    }

    static class Triangle extends Polygon {
        public int sides() {
            return 3;
        }
    }

    static void calls() {
        Shape[] shapes = {new Square(), new Triangle()};
        for (int i = 0; i < shapes.length; i++) {
            Named named = (Named) shapes[i];
            show("call " + i, shapes[i].name() + " | " + named.name() + " | " + ((Polygon) shapes[i]).describe());
        }
        show("private", new Square().own());
        Object o = new Triangle();
        show("instanceof", (o instanceof Shape) + " " + (o instanceof Named) + " " + (o instanceof Square) + " "
                + (o instanceof Runnable));
        try {
            Square s = (Square) o;
            show("cast", s.name());
        } catch (ClassCastException e) {
            show("cast", caught(e));
        }
        try {
            Shape none = null;
            none.sides();
        } catch (NullPointerException e) {
            show("null interface call", caught(e));
        }
    }

    static StringBuffer order = new StringBuffer();

    static void note(String step) {
        order.append(step).append(' ');
    }

    interface Constants {
        int FIXED = 9;
        String LATE = Edge.note("Constants");
    }

    static class Edge {
        static String note(String step) {
            EdgeResults.note(step);
            return step;
        }
    }

    static class Base implements Constants {
        static int baseValue = set("Base.static", 1);
        int field = set("Base.field", 2);

        static int set(String step, int value) {
            note(step);
            return value;
        }

        {
            note("Base.block");
        }

        Base() {
            note("Base() sees " + describe());
        }

        String describe() {
            return "base";
        }
    }

    static class Derived extends Base {
        static {
            note("Derived.static");
        }
        String label = "derived";
        int copy = set("Derived.field", field + 10);

        Derived() {
            super();
            note("Derived() " + label + " " + copy);
        }

        String describe() {
            return "derived label=" + label + " copy=" + copy;
        }
    }

    static void initialisation() {
        note("start");
        int fixed = Derived.FIXED;
        note("fixed=" + fixed);
        new Derived();
        note("again");
        new Derived();
        show("order", order.toString().trim());
        order.setLength(0);
        note("late=" + Constants.LATE);
        show("interface", order.toString().trim());
    }

    static void strings() {
        StringBuffer b = new StringBuffer(2);
        b.append(1).append('x').append(2L).append(1.5f).append(-0.25).append(true).append((Object) null)
                .append((String) null).append(new char[] {'!', '?'}).append(Integer.MIN_VALUE).append(Long.MIN_VALUE);
        b.insert(0, "<").insert(b.length(), '>').reverse();
        show("buffer", b.toString() + " " + b.length());
        String s = "" + 'a' + 'b' + 1 + 2 + ('a' + 'b') + (1 + 2) + null + 1e21 + 1e-5 + 100.0 + 0.001 + 1e7
                + 12345.678f + (Object) "x";
        show("concat", s);
        show("values", Double.MAX_VALUE + " " + Double.MIN_VALUE + " " + Float.MAX_VALUE + " " + Float.MIN_VALUE
                + " " + (0.1 + 0.2) + " " + (float) 0.1 + " " + 1.0 / 3);
        show("numbers", Integer.toString(-255, 16) + " " + Integer.toHexString(-1) + " " + Long.toString(Long.MIN_VALUE, 36)
                + " " + Integer.parseInt("-2147483648") + " " + Long.parseLong("777", 8) + " " + Integer.toBinaryString(10));
        String text = "  Brimlark Edge  ";
        show("string ops", "[" + text.trim() + "] " + text.substring(2, 10).toLowerCase() + " "
                + text.indexOf("Edge") + " " + "a,b,,c".replace(',', ';') + " " + "abc".equals("ab" + "c") + " "
                + "Abc".equalsIgnoreCase("aBC") + " " + "x".compareTo("xyz") + " " + text.endsWith("  "));
        try {
            show("substring", "abc".substring(2, 1));
        } catch (StringIndexOutOfBoundsException e) {
            show("substring", caught(e));
        }
    }

    static int depth;

    static int throughFinally(int mode) {
        try {
            try {
                depth++;
                if (mode == 0)
                    return 1;
                if (mode == 1)
                    throw new IllegalStateException();
                if (mode == 2)
                    throw new Error();
                return 2;
            } finally {
                depth += 10;
                if (mode == 3)
                    return 3;
            }
        } catch (IllegalStateException e) {
            return 4;
        } finally {
            depth += 100;
        }
    }

    static String replaced() {
        String log = "";
        for (int i = 0; i < 3; i++) {
            try {
                try {
                    if (i == 1)
                        continue;
                    if (i == 2)
                        break;
                    log += "body" + i + " ";
                } finally {
                    log += "inner" + i + " ";
                    if (i == 0)
                        throw new RuntimeException();
                }
            } catch (RuntimeException e) {
                log += "caught " + caught(e) + " ";
            } finally {
                log += "outer" + i + " ";
            }
        }
        return log.trim();
    }

    static void exceptions() {
        StringBuffer b = new StringBuffer();
        for (int mode = 0; mode < 5; mode++) {
            depth = 0;
            try {
                b.append(mode).append(':').append(throughFinally(mode));
            } catch (Error e) {
                b.append(mode).append(':').append(caught(e));
            }
            b.append('/').append(depth).append(' ');
        }
        show("finally", b.toString().trim());
        show("loop finally", replaced());
        try {
            try {
                throw new IllegalArgumentException();
            } finally {
                Object o = "x";
                Integer i = (Integer) o;
                show("never", i.toString());
            }
        } catch (RuntimeException e) {
            show("replaced", caught(e));
        }
        try {
            throwChecked();
        } catch (Exception e) {
            show("checked", caught(e) + " " + (e instanceof java.io.IOException));
        }
        Throwable cause = new NumberFormatException();
        show("hierarchy", (cause instanceof IllegalArgumentException) + " " + (cause instanceof RuntimeException));
        try {
            Integer.parseInt("12x");
        } catch (NumberFormatException e) {
            show("parse", caught(e));
        }
    }

    static void throwChecked() throws Exception {
        throw new java.io.EOFException();
    }

    static void japanese() {
        String[] texts = {"\u65e5\u672c\u8a9e", "\u3053\u3093\u306b\u3061\u306f\u4e16\u754c",
                "\u30d6\u30e9\u30a6\u30b6", "\uff21\uff22\uff23", "\u6771\u4eac\u90fd\u6e2f\u533a 1-2-3", ""};
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < texts.length; i++)
            b.append(texts[i].length()).append('/').append(texts[i].hashCode()).append(' ');
        String built = new StringBuffer().append('\u65e5').append("\u672c").append('\u8a9e').toString();
        b.append(built.hashCode() == texts[0].hashCode()).append(' ').append(built.equals(texts[0])).append(' ')
                .append((int) texts[1].charAt(6)).append(' ').append(texts[4].indexOf('\u533a'));
        show("japanese", b.toString());
    }

    public static void main(String[] args) {
        division();
        conversions();
        shifts();
        switches();
        wideLocals();
        arrays();
        calls();
        initialisation();
        strings();
        exceptions();
        japanese();
    }
}
