package java.text;

import java.util.Locale;

/**
 * Formats decimal numbers by a pattern such as "#,##0.00;(#,##0.00)": an optional prefix, the
 * digits ('0' always shown, '#' only when needed, ',' between groups, '.' before the fraction),
 * an optional suffix, and after ';' the negative form's prefix and suffix. '%' and '\u2030' in an
 * affix multiply by 100 and 1000, '\u00a4' stands for the currency symbol, quotes make text
 * literal. Rounding is half-even on the shortest decimal form of a double.
 *
 * <p>An 'E' and zeros after the digits ("0.###E0") write numbers in scientific notation with at
 * least that many exponent digits. The mantissa keeps the minimum integer digits, its exponent
 * adjusted to them; when the maximum integer digits exceed the minimum and one ("##0.##E0"), the
 * exponent is a multiple of the maximum instead and the mantissa has from one to that many
 * integer digits. Parsing reads an exponent after the digits under any pattern.
 */
public class DecimalFormat extends NumberFormat {
    private static final long serialVersionUID = 864413376551465018L;

    // Pattern characters, which the symbols localise.
    private static final char PATTERN_ZERO = '0';
    private static final char PATTERN_DIGIT = '#';
    private static final char PATTERN_GROUPING = ',';
    private static final char PATTERN_DECIMAL = '.';
    private static final char PATTERN_SEPARATOR = ';';
    private static final char PATTERN_PERCENT = '%';
    private static final char PATTERN_PER_MILL = '\u2030';
    private static final char PATTERN_MINUS = '-';
    private static final char PATTERN_EXPONENT = 'E';
    private static final char CURRENCY_SIGN = '\u00a4';
    private static final char QUOTE = '\'';

    private static final int PERCENT_MULTIPLIER = 100;
    private static final int PER_MILL_MULTIPLIER = 1000;
    private static final int DEFAULT_GROUPING = 3;
    private static final int RADIX = 10;
    // Beyond this many places from the point no double is other than zero or infinite.
    private static final int DOUBLE_DECIMAL_REACH = 400;

    private String positivePrefix = "";
    private String positiveSuffix = "";
    private String negativePrefix = "-";
    private String negativeSuffix = "";
    private String posPrefixPattern = "";
    private String posSuffixPattern = "";
    private String negPrefixPattern;
    private String negSuffixPattern;
    private int multiplier = 1;
    private byte groupingSize = DEFAULT_GROUPING;
    private boolean decimalSeparatorAlwaysShown;
    private boolean isCurrencyFormat;
    private DecimalFormatSymbols symbols;
    private boolean useExponentialNotation;
    private byte minExponentDigits;

    public DecimalFormat() {
        this(LocaleData.numberPatterns(Locale.getDefault())[LocaleData.NUMBER],
                new DecimalFormatSymbols(Locale.getDefault()));
    }

    public DecimalFormat(String pattern) {
        this(pattern, new DecimalFormatSymbols(Locale.getDefault()));
    }

    public DecimalFormat(String pattern, DecimalFormatSymbols symbols) {
        this.symbols = (DecimalFormatSymbols) symbols.clone();
        applyPattern(pattern);
    }

    public DecimalFormatSymbols getDecimalFormatSymbols() {
        return (DecimalFormatSymbols) symbols.clone();
    }

    public void setDecimalFormatSymbols(DecimalFormatSymbols newSymbols) {
        symbols = (DecimalFormatSymbols) newSymbols.clone();
        expandAffixes();
    }

    public String getPositivePrefix() {
        return positivePrefix;
    }

    public void setPositivePrefix(String newValue) {
        positivePrefix = newValue;
        posPrefixPattern = quoteAffix(newValue);
    }

    public String getNegativePrefix() {
        return negativePrefix;
    }

    public void setNegativePrefix(String newValue) {
        negativePrefix = newValue;
        negPrefixPattern = quoteAffix(newValue);
    }

    public String getPositiveSuffix() {
        return positiveSuffix;
    }

    public void setPositiveSuffix(String newValue) {
        positiveSuffix = newValue;
        posSuffixPattern = quoteAffix(newValue);
    }

    public String getNegativeSuffix() {
        return negativeSuffix;
    }

    public void setNegativeSuffix(String newValue) {
        negativeSuffix = newValue;
        negSuffixPattern = quoteAffix(newValue);
    }

    public int getMultiplier() {
        return multiplier;
    }

    public void setMultiplier(int newValue) {
        multiplier = newValue;
    }

    public int getGroupingSize() {
        return groupingSize;
    }

    public void setGroupingSize(int newValue) {
        groupingSize = (byte) newValue;
    }

    public boolean isDecimalSeparatorAlwaysShown() {
        return decimalSeparatorAlwaysShown;
    }

    public void setDecimalSeparatorAlwaysShown(boolean newValue) {
        decimalSeparatorAlwaysShown = newValue;
    }

    // Formatting.

    public StringBuffer format(double number, StringBuffer result, FieldPosition fieldPosition) {
        fieldPosition.beginIndex = 0;
        fieldPosition.endIndex = 0;
        if (number != number) {
            int start = result.length();
            result.append(symbols.getNaN());
            if (fieldPosition.field == INTEGER_FIELD) {
                fieldPosition.beginIndex = start;
                fieldPosition.endIndex = result.length();
            }
            return result;
        }
        boolean negative = number < 0.0 || (number == 0.0 && 1 / number < 0.0);
        if (multiplier != 1)
            number *= multiplier;
        if (number < 0 || (number == 0 && 1 / number < 0))
            number = -number;
        if (Double.isInfinite(number)) {
            result.append(negative ? negativePrefix : positivePrefix);
            int start = result.length();
            result.append(symbols.getInfinity());
            if (fieldPosition.field == INTEGER_FIELD) {
                fieldPosition.beginIndex = start;
                fieldPosition.endIndex = result.length();
            }
            return result.append(negative ? negativeSuffix : positiveSuffix);
        }
        Digits digits = Digits.ofDouble(number);
        if (useExponentialNotation)
            return subformatExponential(digits, negative, result, fieldPosition);
        digits.round(getMaximumFractionDigits());
        return subformat(digits, negative, result, fieldPosition);
    }

    public StringBuffer format(long number, StringBuffer result, FieldPosition fieldPosition) {
        fieldPosition.beginIndex = 0;
        fieldPosition.endIndex = 0;
        boolean negative = number < 0;
        Digits digits = Digits.ofLong(number);
        digits.multiply(multiplier);
        if (multiplier < 0)
            negative = !negative;
        if (useExponentialNotation)
            return subformatExponential(digits, negative, result, fieldPosition);
        return subformat(digits, negative, result, fieldPosition);
    }

    private StringBuffer subformat(Digits digits, boolean negative, StringBuffer result,
            FieldPosition fieldPosition) {
        char zero = symbols.getZeroDigit();
        char grouping = symbols.getGroupingSeparator();
        char decimal = isCurrencyFormat ? symbols.getMonetaryDecimalSeparator()
                                        : symbols.getDecimalSeparator();
        result.append(negative ? negativePrefix : positivePrefix);
        int integerStart = result.length();
        int count = Math.max(getMinimumIntegerDigits(), digits.decimalAt);
        int maxInt = getMaximumIntegerDigits();
        if (count > maxInt)
            count = maxInt;
        int digitIndex = digits.decimalAt - count;
        int sizeBefore = result.length();
        for (int i = count - 1; i >= 0; i--, digitIndex++) {
            result.append(digitIndex >= 0 && digitIndex < digits.count
                    ? (char) (zero + digits.digits[digitIndex] - '0') : zero);
            if (isGroupingUsed() && groupingSize > 0 && i > 0 && i % groupingSize == 0)
                result.append(grouping);
        }
        int fractionDigits = Math.max(getMinimumFractionDigits(),
                Math.min(getMaximumFractionDigits(), significantFractionDigits(digits)));
        boolean showDecimal = decimalSeparatorAlwaysShown || fractionDigits > 0;
        if (result.length() == sizeBefore && !showDecimal)
            result.append(zero);
        if (fieldPosition.field == INTEGER_FIELD) {
            fieldPosition.beginIndex = integerStart;
            fieldPosition.endIndex = result.length();
        }
        if (showDecimal)
            result.append(decimal);
        int fractionStart = result.length();
        for (int i = 0; i < fractionDigits; i++) {
            int index = digits.decimalAt + i;
            result.append(index >= 0 && index < digits.count
                    ? (char) (zero + digits.digits[index] - '0') : zero);
        }
        if (fieldPosition.field == FRACTION_FIELD) {
            fieldPosition.beginIndex = fractionStart;
            fieldPosition.endIndex = result.length();
        }
        return result.append(negative ? negativeSuffix : positiveSuffix);
    }

    private StringBuffer subformatExponential(Digits digits, boolean negative, StringBuffer result,
            FieldPosition fieldPosition) {
        int minInt = getMinimumIntegerDigits();
        int maxInt = getMaximumIntegerDigits();
        boolean engineering = maxInt > minInt && maxInt > 1;
        if (engineering)
            minInt = 1;
        int significant = Math.max(1, (engineering ? maxInt : minInt) + getMaximumFractionDigits());
        digits.round(significant - digits.decimalAt);
        int exponent = 0;
        int integerDigits = minInt;
        if (digits.count > 0 && engineering) {
            exponent = floorToMultiple(digits.decimalAt - 1, maxInt);
            integerDigits = digits.decimalAt - exponent;
        } else if (digits.count > 0) {
            exponent = digits.decimalAt - minInt;
        }
        int fractionDigits = Math.max(0, Math.max(digits.count - integerDigits,
                minInt + getMinimumFractionDigits() - integerDigits));
        char zero = symbols.getZeroDigit();
        result.append(negative ? negativePrefix : positivePrefix);
        int integerStart = result.length();
        for (int i = 0; i < integerDigits; i++)
            result.append(digitAt(digits, i, zero));
        if (fieldPosition.field == INTEGER_FIELD) {
            fieldPosition.beginIndex = integerStart;
            fieldPosition.endIndex = result.length();
        }
        if (fractionDigits > 0 || decimalSeparatorAlwaysShown)
            result.append(isCurrencyFormat ? symbols.getMonetaryDecimalSeparator()
                                           : symbols.getDecimalSeparator());
        int fractionStart = result.length();
        for (int i = 0; i < fractionDigits; i++)
            result.append(digitAt(digits, integerDigits + i, zero));
        if (fieldPosition.field == FRACTION_FIELD) {
            fieldPosition.beginIndex = fractionStart;
            fieldPosition.endIndex = result.length();
        }
        result.append(symbols.getExponentialSymbol());
        if (exponent < 0)
            result.append(symbols.getMinusSign());
        String exponentText = Integer.toString(Math.abs(exponent));
        for (int i = exponentText.length(); i < minExponentDigits; i++)
            result.append(zero);
        for (int i = 0; i < exponentText.length(); i++)
            result.append((char) (zero + exponentText.charAt(i) - '0'));
        return result.append(negative ? negativeSuffix : positiveSuffix);
    }

    private static char digitAt(Digits digits, int index, char zero) {
        return index < digits.count ? (char) (zero + digits.digits[index] - '0') : zero;
    }

    // The greatest multiple of step not above n, for negative n as well.
    private static int floorToMultiple(int n, int step) {
        int q = n / step;
        if (n % step != 0 && n < 0)
            q--;
        return q * step;
    }

    // How many fraction digits the value has, trailing zeros dropped.
    private static int significantFractionDigits(Digits digits) {
        return Math.max(0, digits.count - digits.decimalAt);
    }

    // Parsing.

    public Number parse(String text, ParsePosition parsePosition) {
        int start = parsePosition.index;
        parsedExponent = 0;
        if (text.regionMatches(start, symbols.getNaN(), 0, symbols.getNaN().length())) {
            parsePosition.index = start + symbols.getNaN().length();
            return new Double(Double.NaN);
        }
        boolean positive = text.startsWith(positivePrefix, start);
        boolean negative = text.startsWith(negativePrefix, start);
        if (positive && negative) {
            if (positivePrefix.length() > negativePrefix.length())
                negative = false;
            else if (positivePrefix.length() < negativePrefix.length())
                positive = false;
        }
        if (!positive && !negative) {
            parsePosition.errorIndex = start;
            return null;
        }
        int position = start + (positive ? positivePrefix.length() : negativePrefix.length());
        StringBuffer number = new StringBuffer();
        int decimalAt = -1;
        boolean infinite = false;
        int digitCount = 0;
        char zero = symbols.getZeroDigit();
        char grouping = symbols.getGroupingSeparator();
        char decimal = isCurrencyFormat ? symbols.getMonetaryDecimalSeparator()
                                        : symbols.getDecimalSeparator();
        String infinity = symbols.getInfinity();
        if (text.regionMatches(position, infinity, 0, infinity.length())) {
            position += infinity.length();
            infinite = true;
        } else {
            int lastGood = position;
            for (; position < text.length(); position++) {
                char c = text.charAt(position);
                int d = c - zero;
                if (d < 0 || d > 9)
                    d = Character.digit(c, RADIX);
                if (d >= 0) {
                    number.append((char) ('0' + d));
                    digitCount++;
                    lastGood = position + 1;
                } else if (c == decimal && decimalAt < 0 && !isParseIntegerOnly()) {
                    decimalAt = number.length();
                    lastGood = position + 1;
                } else if (c == grouping && isGroupingUsed() && decimalAt < 0) {
                    continue;
                } else {
                    break;
                }
            }
            position = lastGood;
            if (digitCount == 0) {
                parsePosition.errorIndex = start;
                return null;
            }
            position = readExponent(text, position);
        }
        boolean positiveEnds = positive && text.startsWith(positiveSuffix, position);
        boolean negativeEnds = negative && text.startsWith(negativeSuffix, position);
        if (positiveEnds && negativeEnds) {
            if (positiveSuffix.length() > negativeSuffix.length())
                negativeEnds = false;
            else if (positiveSuffix.length() < negativeSuffix.length())
                positiveEnds = false;
        }
        if (!positiveEnds && !negativeEnds) {
            parsePosition.errorIndex = position;
            return null;
        }
        boolean isNegative = !positiveEnds;
        parsePosition.index = position + (positiveEnds ? positiveSuffix.length()
                                                       : negativeSuffix.length());
        if (infinite)
            return new Double(isNegative ? Double.NEGATIVE_INFINITY : Double.POSITIVE_INFINITY);
        String all = number.toString();
        if (parsedExponent != 0) {
            if (decimalAt < 0)
                decimalAt = all.length();
            return shiftedValue(all, decimalAt + parsedExponent, isNegative);
        }
        return value(all, decimalAt, isNegative);
    }

    // The exponent that readExponent last read, 0 when there was none.
    private transient long parsedExponent;

    // Reads the exponent symbol, an optional minus and digits at position, returning where the
    // number ends: past the exponent, or at position when no whole exponent is there.
    private int readExponent(String text, int position) {
        parsedExponent = 0;
        int p = position;
        if (p >= text.length() || text.charAt(p) != symbols.getExponentialSymbol())
            return position;
        p++;
        boolean negative = p < text.length() && text.charAt(p) == symbols.getMinusSign();
        if (negative)
            p++;
        long exponent = 0;
        int digits = 0;
        for (; p < text.length(); p++, digits++) {
            char c = text.charAt(p);
            int d = c - symbols.getZeroDigit();
            if (d < 0 || d > 9)
                d = Character.digit(c, RADIX);
            if (d < 0)
                break;
            // Past the reach of a double the size no longer matters.
            if (exponent <= 2 * DOUBLE_DECIMAL_REACH)
                exponent = exponent * RADIX + d;
        }
        if (digits == 0)
            return position;
        parsedExponent = negative ? -exponent : exponent;
        return p;
    }

    // The value of digits with the point moved to point, which may lie far outside them.
    private Number shiftedValue(String digits, long point, boolean negative) {
        int lead = 0;
        while (lead < digits.length() && digits.charAt(lead) == '0')
            lead++;
        if (lead == digits.length())
            return value(digits, digits.length(), negative);
        digits = digits.substring(lead);
        point -= lead;
        if (point > DOUBLE_DECIMAL_REACH)
            return value("1" + zeros(DOUBLE_DECIMAL_REACH), DOUBLE_DECIMAL_REACH + 1, negative);
        if (point < -DOUBLE_DECIMAL_REACH)
            return new Double(negative ? -0.0 : 0.0);
        if (point <= 0)
            return value(zeros((int) -point) + digits, 0, negative);
        if (point >= digits.length())
            return value(digits + zeros((int) point - digits.length()), (int) point, negative);
        return value(digits, (int) point, negative);
    }

    private static String zeros(int count) {
        StringBuffer sb = new StringBuffer(count);
        for (int i = 0; i < count; i++)
            sb.append('0');
        return sb.toString();
    }

    private static final String LONG_MAX_DIGITS = "9223372036854775807";
    private static final String LONG_MIN_DIGITS = "9223372036854775808";

    private static boolean fitsLong(String digits, boolean negative) {
        String limit = negative ? LONG_MIN_DIGITS : LONG_MAX_DIGITS;
        return digits.length() < limit.length()
                || (digits.length() == limit.length() && digits.compareTo(limit) <= 0);
    }

    // A Long when the value is whole and fits, a Double otherwise; -0 is the double -0.0.
    private Number value(String digits, int decimalAt, boolean negative) {
        String whole = decimalAt < 0 ? digits : digits.substring(0, decimalAt);
        String fraction = decimalAt < 0 ? "" : digits.substring(decimalAt);
        boolean fractionZero = true;
        for (int i = 0; i < fraction.length(); i++) {
            if (fraction.charAt(i) != '0')
                fractionZero = false;
        }
        String trimmed = whole.length() == 0 ? "0" : whole;
        while (trimmed.length() > 1 && trimmed.charAt(0) == '0')
            trimmed = trimmed.substring(1);
        if (fractionZero && fitsLong(trimmed, negative)) {
            long n = Long.parseLong(negative ? "-" + trimmed : trimmed);
            if (n == 0 && negative && !isParseIntegerOnly())
                return new Double(-0.0);
            if (multiplier == 1 || n % multiplier == 0)
                return new Long(n / multiplier);
            return new Double((double) n / multiplier);
        }
        double d = Double.valueOf(whole + "." + fraction + "0").doubleValue();
        if (negative)
            d = -d;
        if (multiplier != 1)
            d /= multiplier;
        // Digits that underflowed to zero stay a double, as other fractions do.
        if (d == (long) d && d != 0 && !Double.isInfinite(d) && Math.abs(d) < 1e18)
            return new Long((long) d);
        return new Double(d);
    }

    // Patterns.

    public void applyPattern(String pattern) {
        applyPattern(pattern, false);
    }

    public void applyLocalizedPattern(String pattern) {
        applyPattern(pattern, true);
    }

    private void applyPattern(String pattern, boolean localized) {
        PatternReader reader = new PatternReader(pattern, localized ? symbols : null);
        reader.readSubpattern(true);
        posPrefixPattern = reader.prefix;
        posSuffixPattern = reader.suffix;
        multiplier = reader.multiplier;
        isCurrencyFormat = reader.currency;
        useExponentialNotation = reader.exponentDigits > 0;
        minExponentDigits = (byte) reader.exponentDigits;
        int digitLeft = reader.digitLeft;
        int zeroCount = reader.zeroCount;
        int digitRight = reader.digitRight;
        int decimalPos = reader.decimalPos;
        if (zeroCount == 0 && digitLeft > 0 && decimalPos >= 0) {
            // "#.##": one integer digit shown all the same.
            int n = decimalPos == 0 ? 1 : decimalPos;
            digitRight = digitLeft - n;
            digitLeft = n - 1;
            zeroCount = 1;
        }
        int total = digitLeft + zeroCount + digitRight;
        int effectiveDecimal = decimalPos >= 0 ? decimalPos : total;
        // A mantissa's integer digits are as many as the pattern shows.
        setMaximumIntegerDigits(useExponentialNotation ? effectiveDecimal
                                                       : NumberFormat.doubleIntegerDigitsLimit());
        setMinimumIntegerDigits(effectiveDecimal - digitLeft);
        setMaximumFractionDigits(decimalPos >= 0 ? total - decimalPos : 0);
        setMinimumFractionDigits(decimalPos >= 0 ? digitLeft + zeroCount - decimalPos : 0);
        setGroupingUsed(reader.groupingCount > 0);
        groupingSize = (byte) (reader.groupingCount > 0 ? reader.groupingCount : 0);
        decimalSeparatorAlwaysShown = decimalPos == 0 || decimalPos == total;
        if (reader.hasNegative()) {
            reader.readSubpattern(false);
            negPrefixPattern = reader.prefix;
            negSuffixPattern = reader.suffix;
        } else {
            negPrefixPattern = null;
            negSuffixPattern = null;
        }
        if (pattern.length() == 0) {
            setMinimumIntegerDigits(0);
            setMaximumIntegerDigits(NumberFormat.doubleIntegerDigitsLimit());
            setMinimumFractionDigits(0);
            setMaximumFractionDigits(NumberFormat.doubleFractionDigitsLimit());
        }
        expandAffixes();
    }

    private void expandAffixes() {
        positivePrefix = expandAffix(posPrefixPattern);
        positiveSuffix = expandAffix(posSuffixPattern);
        if (negPrefixPattern == null) {
            negativePrefix = symbols.getMinusSign() + positivePrefix;
            negativeSuffix = positiveSuffix;
        } else {
            negativePrefix = expandAffix(negPrefixPattern);
            negativeSuffix = expandAffix(negSuffixPattern);
        }
    }

    // An affix as the pattern writes it, its special characters replaced by the symbols. In a
    // pattern "''" is a quote, inside quotes or out.
    private String expandAffix(String pattern) {
        StringBuffer sb = new StringBuffer();
        boolean quoted = false;
        for (int i = 0; i < pattern.length(); i++) {
            char c = pattern.charAt(i);
            if (c == QUOTE) {
                if (i + 1 < pattern.length() && pattern.charAt(i + 1) == QUOTE) {
                    sb.append(QUOTE);
                    i++;
                } else {
                    quoted = !quoted;
                }
                continue;
            }
            if (quoted) {
                sb.append(c);
                continue;
            }
            switch (c) {
            case CURRENCY_SIGN:
                if (i + 1 < pattern.length() && pattern.charAt(i + 1) == CURRENCY_SIGN) {
                    sb.append(symbols.getInternationalCurrencySymbol());
                    i++;
                } else {
                    sb.append(symbols.getCurrencySymbol());
                }
                break;
            case PATTERN_PERCENT:
                sb.append(symbols.getPercent());
                break;
            case PATTERN_PER_MILL:
                sb.append(symbols.getPerMill());
                break;
            case PATTERN_MINUS:
                sb.append(symbols.getMinusSign());
                break;
            default:
                sb.append(c);
            }
        }
        return sb.toString();
    }

    // An affix pattern written again in its plain form: the symbols it names unquoted, every
    // other character that a pattern reserves quoted alone.
    private static String normalizeAffix(String pattern) {
        StringBuffer sb = new StringBuffer();
        boolean quoted = false;
        for (int i = 0; i < pattern.length(); i++) {
            char c = pattern.charAt(i);
            if (c == QUOTE) {
                if (i + 1 < pattern.length() && pattern.charAt(i + 1) == QUOTE) {
                    sb.append("''");
                    i++;
                } else {
                    quoted = !quoted;
                }
                continue;
            }
            if (quoted && isReserved(c))
                sb.append(QUOTE).append(c).append(QUOTE);
            else
                sb.append(c);
        }
        return sb.toString();
    }

    private static boolean isReserved(char c) {
        return c == PATTERN_ZERO || c == PATTERN_DIGIT || c == PATTERN_GROUPING
                || c == PATTERN_DECIMAL || c == PATTERN_SEPARATOR || c == PATTERN_PERCENT
                || c == PATTERN_PER_MILL || c == CURRENCY_SIGN || c == PATTERN_MINUS;
    }

    private static String quoteAffix(String text) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == QUOTE)
                sb.append("''");
            else if (isReserved(c))
                sb.append(QUOTE).append(c).append(QUOTE);
            else
                sb.append(c);
        }
        return sb.toString();
    }

    public String toPattern() {
        StringBuffer sb = new StringBuffer();
        sb.append(normalizeAffix(posPrefixPattern));
        appendNumberPattern(sb);
        sb.append(normalizeAffix(posSuffixPattern));
        // The negative form is written only when it is not the positive one after a minus.
        boolean plainNegative = negativePrefix.equals(symbols.getMinusSign() + positivePrefix)
                && negativeSuffix.equals(positiveSuffix);
        if (!plainNegative) {
            sb.append(PATTERN_SEPARATOR);
            if (negPrefixPattern != null)
                sb.append(normalizeAffix(negPrefixPattern));
            else if (negativePrefix.length() > 0
                    && negativePrefix.charAt(0) == symbols.getMinusSign())
                sb.append(PATTERN_MINUS).append(normalizeAffix(quoteAffix(negativePrefix.substring(1))));
            else
                sb.append(normalizeAffix(quoteAffix(negativePrefix)));
            appendNumberPattern(sb);
            sb.append(normalizeAffix(negSuffixPattern != null ? negSuffixPattern
                                                             : quoteAffix(negativeSuffix)));
        }
        return sb.toString();
    }

    public String toLocalizedPattern() {
        return toPattern();
    }

    private void appendNumberPattern(StringBuffer sb) {
        boolean grouped = isGroupingUsed() && groupingSize > 0;
        int count = (grouped ? Math.max(groupingSize, getMinimumIntegerDigits())
                             : getMinimumIntegerDigits())
                + 1;
        if (useExponentialNotation && !grouped)
            count = getMaximumIntegerDigits();
        for (int i = count; i > 0; i--) {
            if (i != count && grouped && i % groupingSize == 0)
                sb.append(PATTERN_GROUPING);
            sb.append(i <= getMinimumIntegerDigits() ? PATTERN_ZERO : PATTERN_DIGIT);
        }
        if (getMaximumFractionDigits() > 0 || decimalSeparatorAlwaysShown)
            sb.append(PATTERN_DECIMAL);
        for (int i = 0; i < getMaximumFractionDigits(); i++)
            sb.append(i < getMinimumFractionDigits() ? PATTERN_ZERO : PATTERN_DIGIT);
        if (useExponentialNotation) {
            sb.append(PATTERN_EXPONENT);
            for (int i = 0; i < minExponentDigits; i++)
                sb.append(PATTERN_ZERO);
        }
    }

    public Object clone() {
        DecimalFormat other = (DecimalFormat) super.clone();
        other.symbols = (DecimalFormatSymbols) symbols.clone();
        return other;
    }

    public boolean equals(Object obj) {
        if (!super.equals(obj))
            return false;
        DecimalFormat o = (DecimalFormat) obj;
        return positivePrefix.equals(o.positivePrefix) && positiveSuffix.equals(o.positiveSuffix)
                && negativePrefix.equals(o.negativePrefix)
                && negativeSuffix.equals(o.negativeSuffix) && multiplier == o.multiplier
                && groupingSize == o.groupingSize
                && decimalSeparatorAlwaysShown == o.decimalSeparatorAlwaysShown
                && useExponentialNotation == o.useExponentialNotation
                && minExponentDigits == o.minExponentDigits && symbols.equals(o.symbols);
    }

    public int hashCode() {
        return super.hashCode() * 37 + positivePrefix.hashCode();
    }

    /** Reads a pattern's subpatterns, the characters localised by the symbols when given. */
    private static final class PatternReader {
        private final String pattern;
        private int pos;
        private final char zero;
        private final char digit;
        private final char groupingChar;
        private final char decimalChar;
        private final char separator;
        private final char exponentChar;

        String prefix;
        String suffix;
        int multiplier;
        boolean currency;
        int digitLeft;
        int zeroCount;
        int digitRight;
        int decimalPos;
        int groupingCount;
        /** The zeros after the exponent symbol, 0 when the pattern has none. */
        int exponentDigits;

        PatternReader(String pattern, DecimalFormatSymbols localized) {
            this.pattern = pattern;
            zero = localized == null ? PATTERN_ZERO : localized.getZeroDigit();
            digit = localized == null ? PATTERN_DIGIT : localized.getDigit();
            groupingChar = localized == null ? PATTERN_GROUPING : localized.getGroupingSeparator();
            decimalChar = localized == null ? PATTERN_DECIMAL : localized.getDecimalSeparator();
            separator = localized == null ? PATTERN_SEPARATOR : localized.getPatternSeparator();
            exponentChar = localized == null ? PATTERN_EXPONENT : localized.getExponentialSymbol();
        }

        boolean hasNegative() {
            return pos < pattern.length() && pattern.charAt(pos) == separator && pos++ >= 0;
        }

        private boolean isNumberChar(char c) {
            return c == zero || c == digit || c == groupingChar || c == decimalChar;
        }

        void readSubpattern(boolean positive) {
            multiplier = 1;
            digitLeft = 0;
            zeroCount = 0;
            digitRight = 0;
            decimalPos = -1;
            groupingCount = -1;
            prefix = readAffix();
            readNumber(positive);
            readExponent();
            suffix = readAffix();
        }

        private String readAffix() {
            StringBuffer sb = new StringBuffer();
            while (pos < pattern.length()) {
                char c = pattern.charAt(pos);
                if (c == QUOTE) {
                    int end = pattern.indexOf(QUOTE, pos + 1);
                    if (end < 0)
                        throw new IllegalArgumentException("Unterminated quote in " + pattern);
                    sb.append(pattern.substring(pos, end + 1));
                    pos = end + 1;
                    continue;
                }
                if (isNumberChar(c) || c == separator)
                    break;
                if (c == PATTERN_PERCENT)
                    multiplier = PERCENT_MULTIPLIER;
                else if (c == PATTERN_PER_MILL)
                    multiplier = PER_MILL_MULTIPLIER;
                else if (c == CURRENCY_SIGN)
                    currency = true;
                sb.append(c);
                pos++;
            }
            return sb.toString();
        }

        private void readExponent() {
            exponentDigits = 0;
            if (pos >= pattern.length() || pattern.charAt(pos) != exponentChar)
                return;
            pos++;
            while (pos < pattern.length() && pattern.charAt(pos) == zero) {
                exponentDigits++;
                pos++;
            }
            if (exponentDigits == 0)
                throw new IllegalArgumentException("Malformed exponential pattern \"" + pattern + '"');
        }

        private void readNumber(boolean positive) {
            while (pos < pattern.length()) {
                char c = pattern.charAt(pos);
                if (c == digit) {
                    if (zeroCount > 0)
                        digitRight++;
                    else
                        digitLeft++;
                    if (groupingCount >= 0 && decimalPos < 0)
                        groupingCount++;
                } else if (c == zero) {
                    if (digitRight > 0)
                        throw new IllegalArgumentException("Unexpected '0' in pattern \""
                                + pattern + '"');
                    zeroCount++;
                    if (groupingCount >= 0 && decimalPos < 0)
                        groupingCount++;
                } else if (c == groupingChar) {
                    groupingCount = 0;
                } else if (c == decimalChar) {
                    if (decimalPos >= 0)
                        throw new IllegalArgumentException("Multiple decimal separators in pattern \""
                                + pattern + '"');
                    decimalPos = digitLeft + zeroCount + digitRight;
                } else {
                    break;
                }
                pos++;
            }
        }
    }

    /** The decimal digits of a value: digits[0..count) with the point before digits[decimalAt]. */
    private static final class Digits {
        char[] digits;
        int count;
        int decimalAt;
        /** The double these digits stand for, whose exact value settles a seeming tie. */
        double exactValue;

        private static final int MANTISSA_BITS = 52;
        private static final long MANTISSA_MASK = (1L << MANTISSA_BITS) - 1;
        private static final int EXPONENT_MASK = 0x7FF;
        private static final int EXPONENT_BIAS = 1075;

        // Where the double's exact binary value lies against the halfway point that the
        // shortest digits show: above (1), on it (0) or below (-1).
        private int exactSideOfHalf(int keep) {
            long bits = Double.doubleToLongBits(exactValue);
            int biased = (int) (bits >> MANTISSA_BITS) & EXPONENT_MASK;
            long mantissa = bits & MANTISSA_MASK;
            if (biased != 0)
                mantissa |= 1L << MANTISSA_BITS;
            int shift = (biased == 0 ? 1 : biased) - EXPONENT_BIAS;
            if (shift >= 0)
                return 0;
            // value = mantissa * 5^-shift / 10^-shift: the digits of the product are exact.
            String exact = timesPowerOfFive(mantissa, -shift);
            int exactDecimalAt = exact.length() + shift;
            String halfway = halfwayDigits(keep);
            return compareDecimal(exact, exactDecimalAt, halfway, decimalAt);
        }

        private String halfwayDigits(int keep) {
            return new String(digits, 0, keep) + "5";
        }

        private static int compareDecimal(String a, int aPoint, String b, int bPoint) {
            if (aPoint != bPoint)
                return aPoint > bPoint ? 1 : -1;
            int n = Math.max(a.length(), b.length());
            for (int i = 0; i < n; i++) {
                char x = i < a.length() ? a.charAt(i) : '0';
                char y = i < b.length() ? b.charAt(i) : '0';
                if (x != y)
                    return x > y ? 1 : -1;
            }
            return 0;
        }

        private static final int LIMB = 1000000000;
        private static final int LIMB_DIGITS = 9;

        /** The largest power of five whose product with a limb, plus a carry, fits a long. */
        private static final int FIVES_STEP = 13;
        private static final long FIVE_TO_THE_STEP = 1220703125L;

        private static String timesPowerOfFive(long mantissa, int power) {
            int[] limbs = new int[power / 12 + 4];
            limbs[0] = (int) (mantissa % LIMB);
            limbs[1] = (int) ((mantissa / LIMB) % LIMB);
            limbs[2] = (int) (mantissa / LIMB / LIMB);
            int used = 3;
            for (int p = 0; p < power; p += FIVES_STEP) {
                long factor = FIVE_TO_THE_STEP;
                if (power - p < FIVES_STEP) {
                    factor = 1;
                    for (int q = p; q < power; q++)
                        factor *= 5;
                }
                long carry = 0;
                for (int i = 0; i < used; i++) {
                    long v = limbs[i] * factor + carry;
                    limbs[i] = (int) (v % LIMB);
                    carry = v / LIMB;
                }
                // A step's carry may need two limbs.
                while (carry > 0) {
                    limbs[used++] = (int) (carry % LIMB);
                    carry /= LIMB;
                }
            }
            while (used > 1 && limbs[used - 1] == 0)
                used--;
            StringBuffer sb = new StringBuffer(String.valueOf(limbs[used - 1]));
            for (int i = used - 2; i >= 0; i--) {
                String part = String.valueOf(limbs[i]);
                for (int z = part.length(); z < LIMB_DIGITS; z++)
                    sb.append('0');
                sb.append(part);
            }
            return sb.toString();
        }

        static Digits ofLong(long n) {
            String s = n == Long.MIN_VALUE ? "9223372036854775808"
                                           : Long.toString(n < 0 ? -n : n);
            Digits d = new Digits();
            d.digits = s.toCharArray();
            d.count = s.length();
            d.decimalAt = s.length();
            d.trim();
            return d;
        }

        // From the shortest text that reads back as the double, as Double.toString gives it:
        // digits with one point, and perhaps "E" and an exponent, read in one pass.
        static Digits ofDouble(double value) {
            String s = Double.toString(value);
            int n = s.length();
            char[] text = new char[n];
            s.getChars(0, n, text, 0);
            char[] all = new char[n];
            int count = 0;
            int point = 0;
            int i = 0;
            for (; i < n && text[i] != 'E'; i++) {
                if (text[i] == '.')
                    point = count;
                else
                    all[count++] = text[i];
            }
            int exponent = 0;
            if (i < n) {
                boolean negativeExponent = text[i + 1] == '-';
                for (int j = negativeExponent ? i + 2 : i + 1; j < n; j++)
                    exponent = exponent * RADIX + (text[j] - '0');
                if (negativeExponent)
                    exponent = -exponent;
            }
            Digits d = new Digits();
            d.exactValue = value;
            d.decimalAt = point + exponent;
            int lead = 0;
            while (lead < count - 1 && all[lead] == '0') {
                lead++;
                d.decimalAt--;
            }
            d.count = count - lead;
            d.digits = new char[d.count];
            System.arraycopy(all, lead, d.digits, 0, d.count);
            d.trim();
            return d;
        }

        /** Multiplies by a whole number, exactly; only its size counts, not its sign. */
        void multiply(int factor) {
            long m = factor < 0 ? -(long) factor : factor;
            if (m == 1)
                return;
            char[] out = new char[count + 11];
            long carry = 0;
            int n = 0;
            for (int i = decimalAt - 1; i >= 0; i--) {
                long d = (i < count ? digits[i] - '0' : 0) * m + carry;
                out[n++] = (char) ('0' + d % RADIX);
                carry = d / RADIX;
            }
            while (carry > 0) {
                out[n++] = (char) ('0' + carry % RADIX);
                carry /= RADIX;
            }
            digits = new char[n];
            for (int i = 0; i < n; i++)
                digits[i] = out[n - 1 - i];
            count = n;
            decimalAt = n;
            trim();
        }

        private void trim() {
            while (count > 0 && digits[count - 1] == '0')
                count--;
            if (count == 0)
                decimalAt = 0;
        }

        /** Rounds half-even to that many fraction digits. */
        void round(int fractionDigits) {
            int keep = decimalAt + fractionDigits;
            if (keep >= count)
                return;
            if (keep < 0) {
                count = 0;
                decimalAt = 0;
                return;
            }
            boolean up;
            char first = digits[keep];
            if (first > '5') {
                up = true;
            } else if (first < '5') {
                up = false;
            } else {
                boolean more = false;
                for (int i = keep + 1; i < count; i++) {
                    if (digits[i] != '0')
                        more = true;
                }
                // A long's digits are exact: their tie is a tie.
                int side = more ? 1 : exactValue == 0 ? 0 : exactSideOfHalf(keep);
                boolean odd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
                up = side > 0 || (side == 0 && odd);
            }
            count = keep;
            if (up) {
                int i = keep - 1;
                while (i >= 0 && digits[i] == '9')
                    i--;
                if (i < 0) {
                    digits = new char[Math.max(1, digits.length)];
                    digits[0] = '1';
                    count = 1;
                    decimalAt++;
                    return;
                }
                digits[i]++;
                count = i + 1;
            }
            trim();
        }
    }
}
