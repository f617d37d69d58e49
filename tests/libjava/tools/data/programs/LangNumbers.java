/**
 * Integers of every width to and from text: each radix at the extremes, one past them, signs,
 * digits of other scripts, decoding of "0x", "#" and "0", the system properties that name
 * numbers, and the wrappers' hashes, equality and conversions. A leading '+' and full-width
 * Latin letters as digits are left to LangRulesByHand: later releases read them.
 */
public class LangNumbers {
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

    static String attempt(String kind, String text, int radix) {
        try {
            if (kind.equals("int"))
                return String.valueOf(Integer.parseInt(text, radix));
            if (kind.equals("long"))
                return String.valueOf(Long.parseLong(text, radix));
            if (kind.equals("short"))
                return String.valueOf(Short.parseShort(text, radix));
            return String.valueOf(Byte.parseByte(text, radix));
        } catch (NumberFormatException e) {
            return "NFE";
        }
    }

    static String decoded(String kind, String text) {
        try {
            if (kind.equals("int"))
                return Integer.decode(text).toString();
            if (kind.equals("long"))
                return Long.decode(text).toString();
            if (kind.equals("short"))
                return Short.decode(text).toString();
            return Byte.decode(text).toString();
        } catch (NumberFormatException e) {
            return "NFE";
        }
    }

    static void radixes() {
        for (int radix = Character.MIN_RADIX; radix <= Character.MAX_RADIX; radix++) {
            String intMin = Integer.toString(Integer.MIN_VALUE, radix);
            String intMax = Integer.toString(Integer.MAX_VALUE, radix);
            String longMin = Long.toString(Long.MIN_VALUE, radix);
            String longMax = Long.toString(Long.MAX_VALUE, radix);
            System.out.println("radix " + radix + ": " + intMin + " " + intMax + " " + longMin + " "
                    + longMax + " " + Integer.toString(-1, radix) + " " + Long.toString(0, radix));
            // Back again, and one past each end.
            String intPast = Long.toString(Integer.MAX_VALUE + 1L, radix);
            String intBelow = Long.toString(Integer.MIN_VALUE - 1L, radix);
            System.out.println("  back " + attempt("int", intMin, radix) + " "
                    + attempt("int", intMax, radix) + " " + attempt("long", longMin, radix) + " "
                    + attempt("long", longMax, radix) + " " + attempt("int", intPast, radix) + " "
                    + attempt("int", intBelow, radix) + " "
                    + attempt("long", longMax + "0", radix) + " "
                    + attempt("int", intMax.toUpperCase(), radix));
        }
        System.out.println("radix 37: " + Integer.toString(255, 37) + " " + Long.toString(255, 1)
                + " " + attempt("int", "1", 37) + " " + attempt("long", "1", 1));
    }

    static void texts() {
        String[] texts = {"0", "-0", "00012", "-", "", " 1", "1 ", "1_000", "2147483647",
            "2147483648", "-2147483648", "-2147483649", "99999999999", "\u0661\u0662",
            "\uff11\uff12", "-\u0669", "0x10", "1e3", "3.0", "--1", "32767", "32768", "-32769",
            "127", "128", "-128", "-129", "9223372036854775807", "9223372036854775808",
            "-9223372036854775808", "-9223372036854775809", "18446744073709551616"};
        String[] kinds = {"int", "long", "short", "byte"};
        for (int i = 0; i < texts.length; i++) {
            StringBuffer sb = new StringBuffer("text [" + visible(texts[i]) + "]:");
            for (int k = 0; k < kinds.length; k++)
                sb.append(' ').append(attempt(kinds[k], texts[i], 10));
            System.out.println(sb);
        }
        System.out.println("hex " + attempt("int", "7fffffff", 16) + " " + attempt("int", "ffffffff", 16)
                + " " + attempt("int", "-80000000", 16) + " " + attempt("long", "-8000000000000000", 16)
                + " " + attempt("short", "-8000", 16) + " " + attempt("byte", "7F", 16) + " "
                + attempt("byte", "ff", 16) + " " + attempt("int", "zz", 36) + " "
                + attempt("int", "Zz", 36));
        try {
            Integer.parseInt(null);
        } catch (NumberFormatException e) {
            System.out.println("null int NFE");
        }
        try {
            Long.parseLong(null);
        } catch (NumberFormatException e) {
            System.out.println("null long NFE");
        }
        System.out.println("valueOf " + Integer.valueOf("-17") + " " + Long.valueOf("z", 36) + " "
                + Short.valueOf("-5") + " " + Byte.valueOf("11", 2) + " " + Integer.valueOf("ff", 16));
    }

    static void decoding() {
        String[] texts = {"0x1F", "0X1f", "#ff", "-0x80000000", "0x80000000", "-#80", "010", "-010",
            "0", "-0", "08", "0x", "#", "-", "", "0x-1", "123", "0x7fffffffffffffff",
            "-0x8000000000000000", "0x8000", "-0x8000", "0x80", "0177", "-0200", "00"};
        String[] kinds = {"int", "long", "short", "byte"};
        for (int i = 0; i < texts.length; i++) {
            StringBuffer sb = new StringBuffer("decode [" + texts[i] + "]:");
            for (int k = 0; k < kinds.length; k++)
                sb.append(' ').append(decoded(kinds[k], texts[i]));
            System.out.println(sb);
        }
    }

    static void unsignedTexts() {
        int[] ints = {0, 1, -1, Integer.MIN_VALUE, Integer.MAX_VALUE, 0x12345678, -0x12345678};
        for (int i = 0; i < ints.length; i++)
            System.out.println("int " + ints[i] + ": " + Integer.toHexString(ints[i]) + " "
                    + Integer.toOctalString(ints[i]) + " " + Integer.toBinaryString(ints[i]));
        long[] longs = {0L, -1L, Long.MIN_VALUE, Long.MAX_VALUE, 0x123456789abcdefL};
        for (int i = 0; i < longs.length; i++)
            System.out.println("long " + longs[i] + ": " + Long.toHexString(longs[i]) + " "
                    + Long.toOctalString(longs[i]) + " " + Long.toBinaryString(longs[i]));
    }

    static void properties() {
        System.getProperties().put("test.int", "-42");
        System.getProperties().put("test.hex", "0x20");
        System.getProperties().put("test.bad", "forty");
        System.getProperties().put("test.long", "#7fffffffffffffff");
        System.out.println("getInteger " + Integer.getInteger("test.int") + " "
                + Integer.getInteger("test.hex") + " " + Integer.getInteger("test.bad") + " "
                + Integer.getInteger("test.none", 7) + " " + Integer.getInteger("test.bad", new Integer(8))
                + " " + Integer.getInteger(null) + " " + Integer.getInteger(""));
        System.out.println("getLong " + Long.getLong("test.long") + " " + Long.getLong("test.int") + " "
                + Long.getLong("test.none", -1L) + " " + Long.getLong("test.bad", new Long(3)));
        System.getProperties().put("test.true", "TRUE");
        System.getProperties().put("test.yes", "yes");
        System.out.println("getBoolean " + Boolean.getBoolean("test.true") + " "
                + Boolean.getBoolean("test.yes") + " " + Boolean.getBoolean("test.none") + " "
                + Boolean.valueOf("tRuE") + " " + Boolean.valueOf(null) + " " + new Boolean("no"));
    }

    static void wrappers() {
        Object[] values = {new Integer(Integer.MIN_VALUE), new Long(Long.MIN_VALUE), new Long(-1L),
            new Long(1L << 32), new Short((short) -1), new Byte((byte) -128),
            new Character('\uffff'), Boolean.TRUE, Boolean.FALSE, new Float(-0.0f), new Float(Float.NaN),
            new Double(-0.0), new Double(Double.NaN), new Double(Double.MAX_VALUE),
            new Float(Float.MIN_VALUE)};
        for (int i = 0; i < values.length; i++)
            System.out.println("hash " + visible(values[i].toString()) + ": " + values[i].hashCode());
        System.out.println("equals " + new Double(Double.NaN).equals(new Double(Double.NaN)) + " "
                + new Double(0.0).equals(new Double(-0.0)) + " " + (0.0 == -0.0) + " "
                + new Float(Float.NaN).equals(new Float(Float.NaN)) + " "
                + new Integer(1).equals(new Long(1)) + " " + new Short((short) 1).equals(new Short((short) 1)));
        Number[] numbers = {new Double(1e20), new Double(-1.5), new Float(Float.POSITIVE_INFINITY),
            new Double(Double.NaN), new Long(Long.MAX_VALUE), new Integer(-129), new Short((short) 300)};
        for (int i = 0; i < numbers.length; i++) {
            Number n = numbers[i];
            System.out.println("number " + n + ": " + n.intValue() + " " + n.longValue() + " "
                    + n.floatValue() + " " + n.doubleValue() + " " + n.shortValue() + " " + n.byteValue());
        }
        System.out.println("characters " + Character.forDigit(35, 36) + " " + (int) Character.forDigit(36, 36)
                + " " + (int) Character.forDigit(1, 37) + " " + Character.digit('Z', 36) + " "
                + Character.digit('z', 35) + " " + Character.digit('\u0665', 10) + " "
                + Character.digit('7', 1) + " "
                + Character.isDigit('\u0e52') + " " + Character.getNumericValue('\u216b'));
    }

    public static void main(String[] args) {
        radixes();
        texts();
        decoding();
        unsignedTexts();
        properties();
        wrappers();
    }
}
