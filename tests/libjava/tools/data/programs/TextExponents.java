import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.text.FieldPosition;
import java.text.NumberFormat;
import java.text.ParsePosition;
import java.util.Locale;

/**
 * Scientific and engineering patterns of DecimalFormat: formatting doubles and longs, the
 * pattern read back, field positions, and parsing exponents. Ties that fall on a whole double
 * ("12345" to four digits) are left out: half-even is the documented rule.
 */
public class TextExponents {
    static final String[] PATTERNS = {
        "0.###E0", "00.##E0", "##0.##E0", "##0.#####E0", "0.0E00", "0E0", "00E0", "###E0",
        "0.000E0;(0.000E0)", "'x'0.#E0' m'",
    };
    static final double[] DOUBLES = {
        0.0, -0.0, 1.0, -1.0, 123456.0, 0.00123, -0.000456, 1e100, 1.5e-300, 999.99, 0.5, 1.25,
        1234567890123.0, 4.9e-324, Double.MAX_VALUE, 100.0, 1000.0,
    };
    static final long[] LONGS = {0L, 7L, 12345L, -987654321L, Long.MAX_VALUE, Long.MIN_VALUE};

    public static void main(String[] args) {
        DecimalFormatSymbols us = new DecimalFormatSymbols(Locale.US);
        for (int p = 0; p < PATTERNS.length; p++) {
            DecimalFormat f = new DecimalFormat(PATTERNS[p], us);
            StringBuffer sb = new StringBuffer(PATTERNS[p] + " [" + f.toPattern() + "] "
                    + f.getMinimumIntegerDigits() + "," + f.getMaximumIntegerDigits() + ","
                    + f.getMinimumFractionDigits() + "," + f.getMaximumFractionDigits() + ":");
            for (int i = 0; i < DOUBLES.length; i++)
                sb.append(' ').append(f.format(DOUBLES[i]));
            sb.append(" |");
            for (int i = 0; i < LONGS.length; i++)
                sb.append(' ').append(f.format(LONGS[i]));
            System.out.println(sb);
        }

        DecimalFormat sci = new DecimalFormat("0.###E0", us);
        int[] fields = {NumberFormat.INTEGER_FIELD, NumberFormat.FRACTION_FIELD};
        for (int i = 0; i < fields.length; i++) {
            FieldPosition at = new FieldPosition(fields[i]);
            String text = sci.format(-1234.5678, new StringBuffer(), at).toString();
            System.out.println("field " + fields[i] + " of " + text + ": " + at.getBeginIndex()
                    + "-" + at.getEndIndex());
        }
        System.out.println("equal after applyPattern: "
                + sci.equals(new DecimalFormat("0.###E0", us)) + " "
                + sci.equals(new DecimalFormat("0.###E00", us)) + " "
                + sci.equals(new DecimalFormat("0.###", us)));
        try {
            new DecimalFormat("0.#E", us);
            System.out.println("0.#E accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("0.#E refused");
        }

        DecimalFormat plain = new DecimalFormat("#,##0.###", us);
        String[] texts = {
            "1.234E3", "1.234E-3", "-5E2", "1E", "1E-", "12E0x", "1.5E400", "-2E-400", "2E-400", "1e3",
            "1E+3", "3E20", "1.0E1", "0E0", "-0E5", "1E2.5", ".0", "1,000E-3",
            "0.00000000000000000000000000000000000000000000000005E49",
        };
        for (int i = 0; i < texts.length; i++) {
            ParsePosition sciAt = new ParsePosition(0);
            Number n = sci.parse(texts[i], sciAt);
            ParsePosition plainAt = new ParsePosition(0);
            Number m = plain.parse(texts[i], plainAt);
            System.out.println(texts[i] + " -> " + describe(n) + " @" + sciAt.getIndex() + "/"
                    + sciAt.getErrorIndex() + "; plain " + describe(m) + " @" + plainAt.getIndex());
        }
    }

    static String describe(Number n) {
        if (n == null)
            return "null";
        return n + (n instanceof Long ? "L" : "D");
    }
}
