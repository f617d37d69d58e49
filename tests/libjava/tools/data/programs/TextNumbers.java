import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.text.FieldPosition;
import java.text.NumberFormat;
import java.text.ParseException;
import java.text.ParsePosition;
import java.util.Locale;

/** Number formats of Locale.US and Locale.JAPAN and of patterns: formatting and parsing. */
public class TextNumbers {
    static final double[] DOUBLES = {
        0.0, -0.0, 1.0, -1.5, 2.5, 3.5, 0.125, 0.0005, 0.0015, 1234567.891, -9876543.21e3,
        1e-10, 123456789012345678.0, 1.7976931348623157e308, 4.9e-324, 0.1 + 0.2, 999.9995,
        Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY,
    };
    static final long[] LONGS = {0L, 7L, -42L, 1000L, 1234567L, Long.MAX_VALUE, Long.MIN_VALUE};

    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e)
                sb.append("<").append(Integer.toHexString(c)).append(">");
            else
                sb.append(c);
        }
        return sb.toString();
    }

    static void formats(String label, NumberFormat f) {
        StringBuffer sb = new StringBuffer(label + ":");
        for (int i = 0; i < DOUBLES.length; i++)
            sb.append(" [").append(visible(f.format(DOUBLES[i]))).append(']');
        for (int i = 0; i < LONGS.length; i++)
            sb.append(" [").append(visible(f.format(LONGS[i]))).append(']');
        System.out.println(sb);
    }

    static void parses(String label, NumberFormat f, String[] texts) {
        StringBuffer sb = new StringBuffer(label + ":");
        for (int i = 0; i < texts.length; i++) {
            ParsePosition pos = new ParsePosition(0);
            Number n = f.parse(texts[i], pos);
            sb.append(" [").append(n == null ? "null" : n.getClass().getName() + " " + n)
                    .append(' ').append(pos.getIndex()).append(' ').append(pos.getErrorIndex())
                    .append(']');
        }
        System.out.println(sb);
    }

    public static void main(String[] args) {
        Locale[] locales = {Locale.US, Locale.JAPAN};
        for (int i = 0; i < locales.length; i++) {
            formats(locales[i] + " number", NumberFormat.getInstance(locales[i]));
            formats(locales[i] + " currency", NumberFormat.getCurrencyInstance(locales[i]));
            formats(locales[i] + " percent", NumberFormat.getPercentInstance(locales[i]));
            System.out.println(visible(((DecimalFormat) NumberFormat.getCurrencyInstance(locales[i])).toPattern()));
        }
        String[] patterns = {
            "0.00", "#,##0.0#", "000000", "#.##", "##,##,##0", "'#'#;'-'#", "0.###%", "#\u2030",
            "\u00a4\u00a4 #,##0.00", "#,##0;(#,##0)", "0", ".00", "#", "#0.", "'it''s' 0",
        };
        DecimalFormatSymbols us = new DecimalFormatSymbols(Locale.US);
        for (int i = 0; i < patterns.length; i++) {
            DecimalFormat f = new DecimalFormat(patterns[i], us);
            formats("pattern " + visible(patterns[i]) + " -> " + visible(f.toPattern()), f);
        }
        String[] bad = {"0.0.0", "#0#0.#0"};
        for (int i = 0; i < bad.length; i++) {
            try {
                new DecimalFormat(bad[i], us);
                System.out.println("accepted " + bad[i]);
            } catch (IllegalArgumentException e) {
                System.out.println("bad pattern " + e.getClass().getName());
            }
        }
        NumberFormat n = NumberFormat.getInstance(Locale.US);
        String[] texts = {"1,234.5", "-0", "-12", "12abc", "abc", "1.5e3", "9,223,372,036,854,775,807",
            "9,223,372,036,854,775,808", "0.000", "-0.5", "\u221e", "\ufffd", "3.", ".5"};
        parses("number", n, texts);
        n.setParseIntegerOnly(true);
        parses("integer", n, texts);
        parses("currency", NumberFormat.getCurrencyInstance(Locale.US),
                new String[] {"$1,234.50", "($3.00)", "$-3", "3.00", "(3.00"});
        parses("percent", NumberFormat.getPercentInstance(Locale.US),
                new String[] {"50%", "12.5%", "-3%", "7"});
        parses("yen", NumberFormat.getCurrencyInstance(Locale.JAPAN),
                new String[] {"\uffe51,000", "-\uffe55"});
        try {
            n.parse("x");
        } catch (ParseException e) {
            System.out.println("parse " + e.getClass().getName() + " " + e.getErrorOffset() + " "
                    + e.getMessage());
        }
        DecimalFormat f = new DecimalFormat("#,##0.00", us);
        f.setMinimumIntegerDigits(5);
        f.setMaximumFractionDigits(1);
        f.setGroupingSize(2);
        f.setPositivePrefix("+");
        f.setNegativeSuffix("-");
        f.setDecimalSeparatorAlwaysShown(true);
        f.setMultiplier(3);
        formats("changed " + f.toPattern(), f);
        f.setMaximumIntegerDigits(2);
        f.setGroupingUsed(false);
        formats("cut", f);
        FieldPosition integer = new FieldPosition(NumberFormat.INTEGER_FIELD);
        FieldPosition fraction = new FieldPosition(NumberFormat.FRACTION_FIELD);
        NumberFormat c = NumberFormat.getCurrencyInstance(Locale.US);
        String s1 = c.format(-1234.5, new StringBuffer(), integer).toString();
        String s2 = c.format(-1234.5, new StringBuffer(), fraction).toString();
        System.out.println("fields " + s1 + " " + integer.getBeginIndex() + "-" + integer.getEndIndex()
                + " " + s2 + " " + fraction.getBeginIndex() + "-" + fraction.getEndIndex());
        System.out.println("equal " + f.equals(f.clone()) + " "
                + NumberFormat.getInstance(Locale.US).equals(NumberFormat.getInstance(Locale.JAPAN)) + " "
                + NumberFormat.getInstance(Locale.US).equals(NumberFormat.getPercentInstance(Locale.US)));
        try {
            n.format("text");
        } catch (IllegalArgumentException e) {
            System.out.println("format " + e.getClass().getName());
        }
        System.out.println("object " + n.format(new Integer(5)) + " " + n.format(new Float(2.5f)));
    }
}
