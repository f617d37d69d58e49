package java.text;

import java.util.Locale;

/** Formats and parses numbers for a locale; the factories give DecimalFormats. */
public abstract class NumberFormat extends Format {
    private static final long serialVersionUID = -2308460125733713944L;

    public static final int INTEGER_FIELD = 0;
    public static final int FRACTION_FIELD = 1;

    private static final int DOUBLE_INTEGER_DIGITS = 309;
    private static final int DOUBLE_FRACTION_DIGITS = 340;
    private static final int DEFAULT_MAX_INTEGER_DIGITS = 40;

    private boolean groupingUsed = true;
    private transient int maximumIntegerDigits = DEFAULT_MAX_INTEGER_DIGITS;
    private transient int minimumIntegerDigits = 1;
    private transient int maximumFractionDigits = 3;
    private transient int minimumFractionDigits = 0;
    private boolean parseIntegerOnly = false;

    // The serialized form holds the counts of digits as bytes, each at most Byte.MAX_VALUE; the
    // setters keep them in step with the counts above.
    private byte maxIntegerDigits = DEFAULT_MAX_INTEGER_DIGITS;
    private byte minIntegerDigits = 1;
    private byte maxFractionDigits = 3;
    private byte minFractionDigits = 0;

    public NumberFormat() {
    }

    /** Formats a Number: a Double or Float as a double, any other as a long. */
    public final StringBuffer format(Object number, StringBuffer toAppendTo, FieldPosition pos) {
        if (number instanceof Double || number instanceof Float)
            return format(((Number) number).doubleValue(), toAppendTo, pos);
        if (number instanceof Number)
            return format(((Number) number).longValue(), toAppendTo, pos);
        throw new IllegalArgumentException("Cannot format given Object as a Number");
    }

    public final Object parseObject(String source, ParsePosition parsePosition) {
        return parse(source, parsePosition);
    }

    public final String format(double number) {
        return format(number, new StringBuffer(), new FieldPosition(0)).toString();
    }

    public final String format(long number) {
        return format(number, new StringBuffer(), new FieldPosition(0)).toString();
    }

    public abstract StringBuffer format(double number, StringBuffer toAppendTo,
            FieldPosition pos);

    public abstract StringBuffer format(long number, StringBuffer toAppendTo, FieldPosition pos);

    public abstract Number parse(String text, ParsePosition parsePosition);

    public Number parse(String text) throws ParseException {
        ParsePosition pos = new ParsePosition(0);
        Number result = parse(text, pos);
        if (pos.index == 0)
            throw new ParseException("Unparseable number: \"" + text + "\"", pos.errorIndex);
        return result;
    }

    public boolean isParseIntegerOnly() {
        return parseIntegerOnly;
    }

    public void setParseIntegerOnly(boolean value) {
        parseIntegerOnly = value;
    }

    public static final NumberFormat getInstance() {
        return getNumberInstance(Locale.getDefault());
    }

    public static NumberFormat getInstance(Locale inLocale) {
        return getNumberInstance(inLocale);
    }

    public static final NumberFormat getNumberInstance() {
        return getNumberInstance(Locale.getDefault());
    }

    public static NumberFormat getNumberInstance(Locale inLocale) {
        return new DecimalFormat(LocaleData.numberPatterns(inLocale)[LocaleData.NUMBER],
                new DecimalFormatSymbols(inLocale));
    }

    public static final NumberFormat getCurrencyInstance() {
        return getCurrencyInstance(Locale.getDefault());
    }

    public static NumberFormat getCurrencyInstance(Locale inLocale) {
        return new DecimalFormat(LocaleData.numberPatterns(inLocale)[LocaleData.CURRENCY],
                new DecimalFormatSymbols(inLocale));
    }

    public static final NumberFormat getPercentInstance() {
        return getPercentInstance(Locale.getDefault());
    }

    public static NumberFormat getPercentInstance(Locale inLocale) {
        return new DecimalFormat(LocaleData.numberPatterns(inLocale)[LocaleData.PERCENT],
                new DecimalFormatSymbols(inLocale));
    }

    public static Locale[] getAvailableLocales() {
        return new Locale[] {Locale.US, Locale.JAPAN};
    }

    public int hashCode() {
        return maximumIntegerDigits * 37 + maximumFractionDigits;
    }

    public boolean equals(Object obj) {
        if (this == obj)
            return true;
        if (obj == null || getClass() != obj.getClass())
            return false;
        NumberFormat o = (NumberFormat) obj;
        return maximumIntegerDigits == o.maximumIntegerDigits
                && minimumIntegerDigits == o.minimumIntegerDigits
                && maximumFractionDigits == o.maximumFractionDigits
                && minimumFractionDigits == o.minimumFractionDigits
                && groupingUsed == o.groupingUsed && parseIntegerOnly == o.parseIntegerOnly;
    }

    public Object clone() {
        return super.clone();
    }

    public boolean isGroupingUsed() {
        return groupingUsed;
    }

    public void setGroupingUsed(boolean newValue) {
        groupingUsed = newValue;
    }

    public int getMaximumIntegerDigits() {
        return maximumIntegerDigits;
    }

    public void setMaximumIntegerDigits(int newValue) {
        maximumIntegerDigits = Math.max(0, newValue);
        if (minimumIntegerDigits > maximumIntegerDigits)
            minimumIntegerDigits = maximumIntegerDigits;
        keepSerialDigits();
    }

    public int getMinimumIntegerDigits() {
        return minimumIntegerDigits;
    }

    public void setMinimumIntegerDigits(int newValue) {
        minimumIntegerDigits = Math.max(0, newValue);
        if (minimumIntegerDigits > maximumIntegerDigits)
            maximumIntegerDigits = minimumIntegerDigits;
        keepSerialDigits();
    }

    public int getMaximumFractionDigits() {
        return maximumFractionDigits;
    }

    public void setMaximumFractionDigits(int newValue) {
        maximumFractionDigits = Math.max(0, newValue);
        if (maximumFractionDigits < minimumFractionDigits)
            minimumFractionDigits = maximumFractionDigits;
        keepSerialDigits();
    }

    public int getMinimumFractionDigits() {
        return minimumFractionDigits;
    }

    public void setMinimumFractionDigits(int newValue) {
        minimumFractionDigits = Math.max(0, newValue);
        if (maximumFractionDigits < minimumFractionDigits)
            maximumFractionDigits = minimumFractionDigits;
        keepSerialDigits();
    }

    static int doubleIntegerDigitsLimit() {
        return DOUBLE_INTEGER_DIGITS;
    }

    static int doubleFractionDigitsLimit() {
        return DOUBLE_FRACTION_DIGITS;
    }

    private void keepSerialDigits() {
        maxIntegerDigits = serialDigits(maximumIntegerDigits);
        minIntegerDigits = serialDigits(minimumIntegerDigits);
        maxFractionDigits = serialDigits(maximumFractionDigits);
        minFractionDigits = serialDigits(minimumFractionDigits);
    }

    private static byte serialDigits(int count) {
        return (byte) Math.min(count, Byte.MAX_VALUE);
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (minIntegerDigits < 0 || minIntegerDigits > maxIntegerDigits
                || minFractionDigits < 0 || minFractionDigits > maxFractionDigits)
            throw new java.io.InvalidObjectException("digit counts out of order");
        maximumIntegerDigits = maxIntegerDigits;
        minimumIntegerDigits = minIntegerDigits;
        maximumFractionDigits = maxFractionDigits;
        minimumFractionDigits = minFractionDigits;
    }
}
