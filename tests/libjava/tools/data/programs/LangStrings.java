import java.util.Locale;

/**
 * Strings, string buffers, the characters' classes and cases, and Math at the edges: bounds,
 * growth, signed zeros, NaN and the extremes of each type. Case changes that change a string's
 * length, rounding where adding a half rounds, and characters that later versions of Unicode
 * added or changed are left to LangRulesByHand.
 */
public class LangStrings {
    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e)
                sb.append("\\u").append(Integer.toHexString(c));
            else
                sb.append(c);
        }
        return sb.toString();
    }

    interface Action {
        Object run();
    }

    static void attempt(String label, Action a) {
        try {
            Object o = a.run();
            System.out.println(label + ": " + (o instanceof String ? visible((String) o) : String.valueOf(o)));
        } catch (RuntimeException e) {
            System.out.println(label + ": " + e.getClass().getName());
        }
    }

    static void strings() {
        final String s = "Hello, World";
        attempt("substring", new Action() { public Object run() { return s.substring(7) + "|" + s.substring(0, 0) + "|" + s.substring(12); } });
        attempt("substring past end", new Action() { public Object run() { return s.substring(13); } });
        attempt("substring backwards", new Action() { public Object run() { return s.substring(5, 4); } });
        attempt("substring negative", new Action() { public Object run() { return s.substring(-1, 2); } });
        attempt("charAt", new Action() { public Object run() { return "" + s.charAt(12); } });
        attempt("charAt negative", new Action() { public Object run() { return "" + s.charAt(-1); } });
        attempt("indexOf", new Action() { public Object run() {
            return s.indexOf('o') + " " + s.indexOf('o', 5) + " " + s.indexOf('o', -10) + " " + s.indexOf('o', 99)
                    + " " + s.lastIndexOf('o') + " " + s.lastIndexOf('o', 7) + " " + s.lastIndexOf('o', -1)
                    + " " + s.lastIndexOf('o', 99) + " " + s.indexOf("World", -3) + " " + s.lastIndexOf("o", 4)
                    + " " + s.lastIndexOf("", 3) + " " + s.lastIndexOf("") + " " + s.indexOf(0x10000 + 'o'); } });
        attempt("starts", new Action() { public Object run() {
            return s.startsWith("World", 7) + " " + s.startsWith("", 12) + " " + s.startsWith("", 13) + " "
                    + s.startsWith("H", -1) + " " + s.endsWith("") + " " + s.endsWith("ld") + " " + s.startsWith(s + "!"); } });
        attempt("regions", new Action() { public Object run() {
            return s.regionMatches(7, "xWorldx", 1, 5) + " " + s.regionMatches(true, 0, "hELLO", 0, 5) + " "
                    + s.regionMatches(0, "Hello", 0, 6) + " " + s.regionMatches(-1, "H", 0, 1) + " "
                    + s.regionMatches(0, "H", 0, -1) + " " + "\u0130".regionMatches(true, 0, "i", 0, 1) + " "
                    + "\u00df".regionMatches(true, 0, "SS", 0, 1); } });
        attempt("compare", new Action() { public Object run() {
            return "a".compareTo("b") + " " + "abc".compareTo("ab") + " " + "".compareTo("x") + " " + "\uffff".compareTo("\u0000")
                    + " " + "A".compareTo("a") + " " + "\u00e9".compareTo("f") + " " + s.compareTo(s); } });
        attempt("ignore case", new Action() { public Object run() {
            return "Stra\u00dfe".equalsIgnoreCase("STRASSE") + " " + "\u03a3".equalsIgnoreCase("\u03c3") + " "
                    + "\u03c2".equalsIgnoreCase("\u03a3") + " " + "I".equalsIgnoreCase("\u0131") + " "
                    + "abc".equalsIgnoreCase(null) + " " + "\u01c5".equalsIgnoreCase("\u01c6"); } });
        attempt("upper", new Action() { public Object run() {
            return "strasse \u01c6 i \u0131 \u00ff \u00b5 \u1f00".toUpperCase(Locale.US); } });
        attempt("lower", new Action() { public Object run() {
            return "I \u03a3 \u01c5 \u00c0 \u212a".toLowerCase(Locale.US); } });
        attempt("turkish", new Action() { public Object run() {
            Locale tr = new Locale("tr", "TR");
            return "Iii\u0130".toLowerCase(tr) + " " + "iI\u0131".toUpperCase(tr); } });
        attempt("trim", new Action() { public Object run() {
            return "[" + " \t\n x y \u0000\u001f".trim() + "][" + "\u00a0x\u3000".trim() + "][" + "   ".trim() + "]"; } });
        attempt("replace", new Action() { public Object run() {
            return "a.b.c".replace('.', '/') + " " + ("abc".replace('z', 'y') == "abc") + " " + "".replace('a', 'b'); } });
        attempt("concat", new Action() { public Object run() {
            String t = "abc";
            return t.concat("") + " " + (t.concat("") == t) + " " + t.concat("def") + " " + "".concat(t); } });
        attempt("values", new Action() { public Object run() {
            char[] cs = {'x', 'y', 'z'};
            return String.valueOf(cs, 1, 2) + String.valueOf(true) + String.valueOf('c') + String.valueOf(-0.0f)
                    + String.valueOf((Object) null) + String.copyValueOf(cs) + String.valueOf(Long.MIN_VALUE); } });
        attempt("valueOf bounds", new Action() { public Object run() { return String.valueOf(new char[2], 1, 2); } });
        attempt("hibyte", new Action() { public Object run() {
            byte[] b = {0x41, (byte) 0xe9, 0x42};
            return new String(b, 0x30) + " " + new String(b, 0x01, 1, 2) + " " + new String(b, 0); } });
        attempt("getBytes old", new Action() { public Object run() {
            byte[] dst = new byte[4];
            "\u3042bc".getBytes(0, 3, dst, 1);
            return dst[0] + " " + dst[1] + " " + dst[2] + " " + dst[3]; } });
        attempt("getChars bounds", new Action() { public Object run() {
            "abc".getChars(1, 4, new char[5], 0);
            return "copied"; } });
        attempt("hashes", new Action() { public Object run() {
            return "".hashCode() + " " + "a".hashCode() + " " + "polygenelubricants".hashCode() + " "
                    + "\uffff\uffff\uffff\uffff\uffff\uffff\uffff".hashCode() + " "
                    + "The quick brown fox jumps over the lazy dog".hashCode(); } });
        attempt("null concat", new Action() { public Object run() { return "x".concat(null); } });
    }

    static void buffers() {
        StringBuffer b = new StringBuffer();
        StringBuffer sizes = new StringBuffer("capacity " + b.capacity());
        for (int i = 0; i < 40; i++) {
            int before = b.capacity();
            b.append('x');
            if (b.capacity() != before)
                sizes.append(' ').append(b.capacity());
        }
        System.out.println(sizes + " " + new StringBuffer(5).capacity() + " " + new StringBuffer("abc").capacity());
        StringBuffer e = new StringBuffer("ab");
        e.ensureCapacity(20);
        StringBuffer f = new StringBuffer("ab");
        f.ensureCapacity(5);
        StringBuffer g = new StringBuffer(10);
        g.ensureCapacity(15);
        System.out.println("ensure " + e.capacity() + " " + f.capacity() + " " + g.capacity());
        StringBuffer t = new StringBuffer("hello");
        t.setLength(3);
        t.setLength(5);
        System.out.println("set length " + visible(t.toString()) + " " + t.length());
        StringBuffer ins = new StringBuffer("[]");
        ins.insert(1, 1.5).insert(0, 'c').insert(0, true).insert(2, 7L).insert(ins.length(), "end")
                .insert(0, new char[] {'<', '>'}).insert(1, (Object) null).insert(0, -0.0f).insert(0, Integer.MIN_VALUE);
        System.out.println("insert " + ins);
        final StringBuffer r = new StringBuffer("stressed \u00e9\u3042");
        System.out.println("reverse " + visible(r.reverse().toString()) + " " + new StringBuffer().reverse().length());
        r.setCharAt(0, 'Z');
        System.out.println("set char " + visible(r.toString()));
        attempt("set char past end", new Action() { public Object run() { r.setCharAt(r.length(), 'x'); return r; } });
        attempt("insert past end", new Action() { public Object run() { return new StringBuffer("ab").insert(3, "x"); } });
        attempt("negative length", new Action() { public Object run() { new StringBuffer().setLength(-1); return "set"; } });
        attempt("negative capacity", new Action() { public Object run() { return new StringBuffer(-1); } });
        attempt("append chars", new Action() { public Object run() {
            return new StringBuffer("a").append(new char[] {'b', 'c', 'd'}, 1, 2).append((String) null)
                    .append((Object) null).append(1e21).append(1e-5f).append('\u0000').toString(); } });
        try {
            new StringBuffer().append(new char[2], 1, 2);
        } catch (IndexOutOfBoundsException x) {
            System.out.println("append bounds: IndexOutOfBoundsException");
        }
        attempt("getChars", new Action() { public Object run() {
            char[] out = {'-', '-', '-', '-'};
            new StringBuffer("wxyz").getChars(1, 3, out, 1);
            return new String(out); } });
        StringBuffer shared = new StringBuffer("abc");
        String snapshot = shared.toString();
        shared.setCharAt(0, 'X');
        shared.append("def");
        System.out.println("snapshot " + snapshot + " " + shared + " " + shared.length());
    }

    static void characters() {
        // Blocks whose letters Unicode has not changed since this library's version of it.
        int[][] blocks = {{0x0000, 0x0080}, {0x0100, 0x0180}, {0x0391, 0x03ca}, {0x0410, 0x0450},
            {0x3041, 0x3095}, {0x30a1, 0x30fb}, {0xff61, 0xffa0}};
        for (int b = 0; b < blocks.length; b++) {
            long hash = 0;
            StringBuffer types = new StringBuffer();
            for (int c = blocks[b][0]; c < blocks[b][1]; c++) {
                char ch = (char) c;
                int bits = (Character.isLetter(ch) ? 1 : 0) | (Character.isDigit(ch) ? 2 : 0)
                        | (Character.isLowerCase(ch) ? 4 : 0) | (Character.isUpperCase(ch) ? 8 : 0)
                        | (Character.isTitleCase(ch) ? 16 : 0) | (Character.isSpaceChar(ch) ? 32 : 0)
                        | (Character.isWhitespace(ch) ? 64 : 0) | (Character.isISOControl(ch) ? 128 : 0)
                        | (Character.isJavaIdentifierStart(ch) ? 256 : 0)
                        | (Character.isJavaIdentifierPart(ch) ? 512 : 0)
                        | (Character.isUnicodeIdentifierStart(ch) ? 1024 : 0)
                        | (Character.isUnicodeIdentifierPart(ch) ? 2048 : 0)
                        | (Character.isIdentifierIgnorable(ch) ? 4096 : 0)
                        | (Character.isDefined(ch) ? 8192 : 0) | (Character.isSpace(ch) ? 16384 : 0)
                        | (Character.isLetterOrDigit(ch) ? 32768 : 0);
                hash = hash * 31 + bits;
                hash = hash * 31 + Character.toUpperCase(ch);
                hash = hash * 31 + Character.toLowerCase(ch);
                hash = hash * 31 + Character.toTitleCase(ch);
                hash = hash * 31 + Character.getType(ch);
                hash = hash * 31 + Character.getNumericValue(ch);
            }
            System.out.println("characters " + Integer.toHexString(blocks[b][0]) + "-"
                    + Integer.toHexString(blocks[b][1] - 1) + ": " + Long.toHexString(hash));
        }
        System.out.println("character objects " + new Character('a').equals(new Character('a')) + " "
                + new Character('\u3042').hashCode() + " " + new Character('z').charValue()
                + " " + (int) Character.MIN_VALUE + " " + (int) Character.MAX_VALUE);
    }

    static void maths() {
        double[] ds = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.49999999999999994, 1e300, -1e300,
            4503599627370497.0, Double.MIN_VALUE, Double.MAX_VALUE, Double.POSITIVE_INFINITY,
            Double.NEGATIVE_INFINITY, Double.NaN, 9.223372036854776E18, -9.223372036854776E18};
        // Math.exp and Math.log give the published algorithms' bits, as another machine's
        // StrictMath does (its Math may give the other neighbour: exp(0.49999999999999994)).
        for (int i = 0; i < ds.length; i++) {
            double d = ds[i];
            System.out.println("math " + d + ": " + Math.floor(d) + " " + Math.ceil(d) + " " + Math.rint(d)
                    + " " + Math.abs(d) + " " + Math.sqrt(d) + " " + (int) d + " " + (long) d + " "
                    + (float) d + " " + Math.exp(d) + " " + Math.log(d));
        }
        // Where adding a half rounds the float itself is left to LangRulesByHand.
        float[] fs = {0.5f, -0.5f, 2.5f, -2.5f, 1e20f, -1e20f, Float.NaN, 0.4f, 8388608.0f};
        for (int i = 0; i < fs.length; i++)
            System.out.println("round " + fs[i] + ": " + Math.round(fs[i]) + " " + Math.round((double) fs[i])
                    + " " + Math.abs(fs[i]) + " " + (int) fs[i] + " " + (long) fs[i]);
        System.out.println("abs " + Math.abs(Integer.MIN_VALUE) + " " + Math.abs(Long.MIN_VALUE) + " "
                + Math.abs(-0.0f) + " " + Math.abs(-0.0) + " " + Math.abs(Float.NEGATIVE_INFINITY));
        System.out.println("min max " + Math.min(0.0, -0.0) + " " + Math.max(-0.0, 0.0) + " " + Math.min(-0.0f, 0.0f)
                + " " + Math.max(0.0f, -0.0f) + " " + Math.min(Double.NaN, 1) + " " + Math.max(1, Double.NaN) + " "
                + Math.min(1.0f, Float.NaN) + " " + Math.max(Integer.MIN_VALUE, -1) + " " + Math.min(Long.MAX_VALUE, 0L));
        double[][] pows = {{0, 0}, {-0.0, -1}, {0, -1}, {-8, 1.0 / 3}, {2, 0.5}, {-2, 2}, {-2, 3}, {1, Double.NaN},
            {Double.NaN, 0}, {-1, Double.POSITIVE_INFINITY}, {0.5, Double.NEGATIVE_INFINITY}, {2, 1024}, {2, -1075},
            {-0.0, 3}, {Double.NEGATIVE_INFINITY, -3}, {10, 15}};
        StringBuffer sb = new StringBuffer("pow");
        for (int i = 0; i < pows.length; i++)
            sb.append(' ').append(Math.pow(pows[i][0], pows[i][1]));
        System.out.println(sb);
        double[][] atans = {{0, 0}, {-0.0, 0}, {0, -0.0}, {-0.0, -0.0}, {1, Double.POSITIVE_INFINITY},
            {Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY}, {-1, -1}, {1, 0}};
        sb = new StringBuffer("atan2");
        for (int i = 0; i < atans.length; i++)
            sb.append(' ').append(Math.atan2(atans[i][0], atans[i][1]));
        System.out.println(sb);
        System.out.println("remainder " + Math.IEEEremainder(-5, 3) + " " + Math.IEEEremainder(5, 0) + " "
                + Math.IEEEremainder(Double.POSITIVE_INFINITY, 2) + " " + Math.IEEEremainder(3, Double.POSITIVE_INFINITY)
                + " " + Math.IEEEremainder(-0.0, 1) + " " + (5.5 % -2) + " " + (-5.5 % 2) + " " + (1e300 % 3));
        System.out.println("trig " + Math.sin(-0.0) + " " + Math.tan(-0.0) + " " + Math.asin(2) + " " + Math.acos(1)
                + " " + Math.atan(Double.NEGATIVE_INFINITY) + " " + Math.sin(Double.POSITIVE_INFINITY) + " "
                + Math.cos(Math.PI) + " " + Math.exp(-1000) + " " + Math.exp(710) + " " + Math.log(Math.E)
                + " " + Math.sqrt(-1) + " " + Math.E + " " + Math.PI);
        System.out.println("integer edges " + (Integer.MIN_VALUE / -1) + " " + (Integer.MIN_VALUE % -1) + " "
                + (Long.MIN_VALUE / -1L) + " " + (-7 / 2) + " " + (-7 % 2) + " " + (7 >> 33) + " " + (-1 >>> 28)
                + " " + (-1L >>> 60) + " " + (1L << 64) + " " + (byte) 200 + " " + (short) 70000 + " " + (int) (char) -1);
    }

    public static void main(String[] args) {
        strings();
        buffers();
        characters();
        maths();
    }
}
