package java.text;

/**
 * Chooses a text by the range a number falls in: "0#none|1#one|1<many" gives "none" below 1,
 * "one" for 1 and "many" above. '#' (or '\u2264') means "from this limit", '<' "above it".
 */
public class ChoiceFormat extends NumberFormat {
    private static final long serialVersionUID = 1795184449645032964L;

    private static final char AT_LEAST = '#';
    private static final char AT_LEAST_SIGN = '\u2264';
    private static final char ABOVE = '<';
    private static final char SEPARATOR = '|';
    private static final char QUOTE = '\'';
    private static final char INFINITY = '\u221e';

    private double[] choiceLimits;
    private String[] choiceFormats;

    public ChoiceFormat(String newPattern) {
        applyPattern(newPattern);
    }

    public ChoiceFormat(double[] limits, String[] formats) {
        setChoices(limits, formats);
    }

    public void applyPattern(String newPattern) {
        java.util.Vector limits = new java.util.Vector();
        java.util.Vector formats = new java.util.Vector();
        StringBuffer limit = new StringBuffer();
        StringBuffer text = new StringBuffer();
        boolean inText = false;
        boolean quoted = false;
        double previous = Double.NEGATIVE_INFINITY;
        int n = newPattern.length();
        for (int i = 0; i < n; i++) {
            char c = newPattern.charAt(i);
            if (c == QUOTE) {
                if (i + 1 < n && newPattern.charAt(i + 1) == QUOTE) {
                    (inText ? text : limit).append(c);
                    i++;
                } else {
                    quoted = !quoted;
                }
            } else if (quoted) {
                (inText ? text : limit).append(c);
            } else if (!inText && (c == AT_LEAST || c == AT_LEAST_SIGN || c == ABOVE)) {
                double value = parseLimit(limit.toString().trim());
                if (c == ABOVE && !Double.isInfinite(value))
                    value = nextDouble(value);
                if (value <= previous && limits.size() > 0)
                    throw new IllegalArgumentException("Incorrect order of intervals, must be in ascending order");
                limits.addElement(new Double(value));
                previous = value;
                limit.setLength(0);
                inText = true;
            } else if (inText && c == SEPARATOR) {
                formats.addElement(text.toString());
                text.setLength(0);
                inText = false;
            } else {
                (inText ? text : limit).append(c);
            }
        }
        if (inText)
            formats.addElement(text.toString());
        else if (limit.toString().trim().length() > 0)
            throw new IllegalArgumentException("Each interval must contain a number before a format");
        choiceLimits = new double[limits.size()];
        for (int i = 0; i < choiceLimits.length; i++)
            choiceLimits[i] = ((Double) limits.elementAt(i)).doubleValue();
        choiceFormats = new String[formats.size()];
        formats.copyInto(choiceFormats);
    }

    private static double parseLimit(String s) {
        if (s.equals(String.valueOf(INFINITY)))
            return Double.POSITIVE_INFINITY;
        if (s.equals("-" + INFINITY))
            return Double.NEGATIVE_INFINITY;
        try {
            return Double.valueOf(s).doubleValue();
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("Each interval must contain a number before a format");
        }
    }

    public String toPattern() {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < choiceLimits.length; i++) {
            if (i != 0)
                sb.append(SEPARATOR);
            double limit = choiceLimits[i];
            double below = previousDouble(limit);
            // Written as "above the one before" where that number is the shorter.
            boolean above = !Double.isInfinite(limit) && !Double.isInfinite(below)
                    && String.valueOf(below).length() < String.valueOf(limit).length();
            appendLimit(sb, above ? below : limit);
            sb.append(above ? ABOVE : AT_LEAST);
            String text = choiceFormats[i];
            boolean needQuote = text.indexOf(AT_LEAST) >= 0 || text.indexOf(ABOVE) >= 0
                    || text.indexOf(AT_LEAST_SIGN) >= 0 || text.indexOf(SEPARATOR) >= 0;
            if (needQuote)
                sb.append(QUOTE);
            for (int j = 0; j < text.length(); j++) {
                char c = text.charAt(j);
                sb.append(c);
                if (c == QUOTE)
                    sb.append(QUOTE);
            }
            if (needQuote)
                sb.append(QUOTE);
        }
        return sb.toString();
    }

    private static void appendLimit(StringBuffer sb, double limit) {
        if (limit == Double.POSITIVE_INFINITY)
            sb.append(INFINITY);
        else if (limit == Double.NEGATIVE_INFINITY)
            sb.append('-').append(INFINITY);
        else
            sb.append(limit);
    }

    public void setChoices(double[] limits, String[] formats) {
        if (limits.length != formats.length)
            throw new IllegalArgumentException("Array and limit arrays must be of the same length.");
        choiceLimits = (double[]) limits.clone();
        choiceFormats = (String[]) formats.clone();
    }

    public double[] getLimits() {
        return (double[]) choiceLimits.clone();
    }

    public Object[] getFormats() {
        return (Object[]) choiceFormats.clone();
    }

    public StringBuffer format(long number, StringBuffer toAppendTo, FieldPosition status) {
        return format((double) number, toAppendTo, status);
    }

    public StringBuffer format(double number, StringBuffer toAppendTo, FieldPosition status) {
        int i;
        for (i = 0; i < choiceLimits.length; i++) {
            if (!(number >= choiceLimits[i]))
                break;
        }
        i--;
        if (i < 0)
            i = 0;
        return choiceFormats.length == 0 ? toAppendTo : toAppendTo.append(choiceFormats[i]);
    }

    /** The limit of the longest text that the source holds at the position. */
    public Number parse(String text, ParsePosition status) {
        int start = status.index;
        int best = -1;
        int bestLength = 0;
        for (int i = 0; i < choiceFormats.length; i++) {
            String f = choiceFormats[i];
            if (f.length() > bestLength && text.regionMatches(start, f, 0, f.length())) {
                best = i;
                bestLength = f.length();
            }
        }
        if (best < 0) {
            status.errorIndex = start;
            return new Double(Double.NaN);
        }
        status.index = start + bestLength;
        return new Double(choiceLimits[best]);
    }

    private static final long SIGN = 0x8000000000000000L;
    private static final long POSITIVE_INFINITY_BITS = 0x7ff0000000000000L;

    public static final double nextDouble(double d) {
        return nextDouble(d, true);
    }

    public static final double previousDouble(double d) {
        return nextDouble(d, false);
    }

    /** The next double above (or below) d: its neighbour in the order of values. */
    public static double nextDouble(double d, boolean positive) {
        if (d != d)
            return d;
        if (d == 0.0) {
            double smallest = Double.longBitsToDouble(1L);
            return positive ? smallest : -smallest;
        }
        long bits = Double.doubleToLongBits(d);
        boolean negative = (bits & SIGN) != 0;
        long magnitude = bits & ~SIGN;
        if (positive != negative) {
            if (magnitude != POSITIVE_INFINITY_BITS)
                magnitude++;
        } else {
            magnitude--;
        }
        return Double.longBitsToDouble(magnitude | (bits & SIGN));
    }

    public Object clone() {
        ChoiceFormat other = (ChoiceFormat) super.clone();
        other.choiceLimits = (double[]) choiceLimits.clone();
        other.choiceFormats = (String[]) choiceFormats.clone();
        return other;
    }

    public int hashCode() {
        int result = choiceLimits.length;
        if (choiceFormats.length > 0)
            result ^= choiceFormats[choiceFormats.length - 1].hashCode();
        return result;
    }

    public boolean equals(Object obj) {
        if (!(obj instanceof ChoiceFormat))
            return false;
        ChoiceFormat o = (ChoiceFormat) obj;
        if (choiceLimits.length != o.choiceLimits.length)
            return false;
        for (int i = 0; i < choiceLimits.length; i++) {
            if (choiceLimits[i] != o.choiceLimits[i] || !choiceFormats[i].equals(o.choiceFormats[i]))
                return false;
        }
        return true;
    }
}
