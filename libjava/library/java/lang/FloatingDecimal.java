package java.lang;

/**
 * Exact conversions between binary floating point and decimal text, for Float and Double.
 *
 * Output gives the fewest digits that still read back as the same value (the free-format
 * digit generation of Steele and White, as refined by Burger and Dybvig); input rounds the exact
 * decimal value to the nearest float or double, ties to even. Both work on exact integers.
 */
final class FloatingDecimal {
    /** One binary format: its significand bits (hidden bit included) and exponent range. */
    private static final class Format {
        final int precision;
        final int minExponent;
        final int maxExponent;

        Format(int precision, int minExponent, int maxExponent) {
            this.precision = precision;
            this.minExponent = minExponent;
            this.maxExponent = maxExponent;
        }
    }

    private static final Format DOUBLE = new Format(53, -1022, 1023);
    private static final Format FLOAT = new Format(24, -126, 127);

    private static final long DOUBLE_SIGN = 0x8000000000000000L;
    private static final long DOUBLE_FRACTION = 0x000FFFFFFFFFFFFFL;
    private static final int DOUBLE_EXPONENT_SHIFT = 52;
    private static final int DOUBLE_EXPONENT_MASK = 0x7FF;
    private static final int DOUBLE_BIAS = 1023;
    private static final int FLOAT_SIGN = 0x80000000;
    private static final int FLOAT_FRACTION = 0x007FFFFF;
    private static final int FLOAT_EXPONENT_SHIFT = 23;
    private static final int FLOAT_EXPONENT_MASK = 0xFF;
    private static final int FLOAT_BIAS = 127;

    /** Plain notation for magnitudes from 10^-3 up to but excluding 10^7. */
    private static final int PLAIN_LOWEST_EXPONENT = -3;
    private static final int PLAIN_HIGHEST_EXPONENT = 7;
    /** Room for the digits of a shortest conversion, 17 at most for a double. */
    private static final int SHORTEST_DIGITS_ROOM = 24;
    /** Room in a text beyond its digits: sign, point, leading or trailing zeros, exponent. */
    private static final int TEXT_ROOM = 16;
    /** More digits than any double needs to be exact; later ones only break ties. */
    private static final int MAX_SIGNIFICANT_DIGITS = 800;
    /** Decimal exponents beyond these are zero or infinite in every format. */
    private static final int EXPONENT_LIMIT = 1000;

    /**
     * The digit loop holds r, s and the margins below 11 s, so an s below this keeps them all
     * within a long; larger values take the exact integers of any size.
     */
    private static final long LONG_DIGITS_LIMIT = 1L << 59;
    private static final int DOES_NOT_FIT = Integer.MIN_VALUE;

    /** Decimals of this many digits or fewer stay below LONG_DIGITS_LIMIT, as 10^17 does. */
    private static final int LONG_DIGITS = 17;

    /**
     * Decimals of at most this many digits, scaled by a power of ten up to the other limit, are
     * exact in the format, so that one multiplication or division rounds them correctly.
     */
    private static final int EXACT_DOUBLE_DIGITS = 15;
    private static final int EXACT_DOUBLE_POWER = 22;
    private static final int EXACT_FLOAT_DIGITS = 7;
    private static final int EXACT_FLOAT_POWER = 10;
    private static final double[] EXACT_POWERS_OF_TEN = new double[EXACT_DOUBLE_POWER + 1];

    static {
        double power = 1.0;
        for (int i = 0; i <= EXACT_DOUBLE_POWER; i++) {
            EXACT_POWERS_OF_TEN[i] = power;
            power *= 10;
        }
    }

    private FloatingDecimal() {
    }

    static String toJavaFormatString(double d) {
        if (d != d)
            return "NaN";
        long bits = Double.doubleToLongBits(d);
        boolean negative = (bits & DOUBLE_SIGN) != 0;
        if (d == Double.POSITIVE_INFINITY || d == Double.NEGATIVE_INFINITY)
            return negative ? "-Infinity" : "Infinity";
        if (d == 0.0)
            return negative ? "-0.0" : "0.0";
        int biased = (int) (bits >>> DOUBLE_EXPONENT_SHIFT) & DOUBLE_EXPONENT_MASK;
        long fraction = bits & DOUBLE_FRACTION;
        long significand = biased == 0 ? fraction : fraction | (DOUBLE_FRACTION + 1);
        int exponent = (biased == 0 ? 1 : biased) - DOUBLE_BIAS - (DOUBLE.precision - 1);
        return format(negative, significand, exponent, DOUBLE);
    }

    static String toJavaFormatString(float f) {
        if (f != f)
            return "NaN";
        int bits = Float.floatToIntBits(f);
        boolean negative = (bits & FLOAT_SIGN) != 0;
        if (f == Float.POSITIVE_INFINITY || f == Float.NEGATIVE_INFINITY)
            return negative ? "-Infinity" : "Infinity";
        if (f == 0.0f)
            return negative ? "-0.0" : "0.0";
        int biased = (bits >>> FLOAT_EXPONENT_SHIFT) & FLOAT_EXPONENT_MASK;
        int fraction = bits & FLOAT_FRACTION;
        long significand = biased == 0 ? fraction : fraction | (FLOAT_FRACTION + 1);
        int exponent = (biased == 0 ? 1 : biased) - FLOAT_BIAS - (FLOAT.precision - 1);
        return format(negative, significand, exponent, FLOAT);
    }

    /** The text of significand * 2^exponent: plain or in "d.dddE±n" form. */
    private static String format(boolean negative, long significand, int exponent, Format fmt) {
        DigitText digits = new DigitText();
        int point = shortestDigits(significand, exponent, fmt, digits);
        int n = digits.length;
        char[] d = digits.chars;
        char[] out = new char[n + TEXT_ROOM];
        int at = 0;
        if (negative)
            out[at++] = '-';
        // point: the decimal exponent of the first digit plus one.
        if (point > PLAIN_LOWEST_EXPONENT && point <= PLAIN_HIGHEST_EXPONENT) {
            if (point <= 0) {
                out[at++] = '0';
                out[at++] = '.';
                for (int i = point; i < 0; i++)
                    out[at++] = '0';
                for (int i = 0; i < n; i++)
                    out[at++] = d[i];
            } else if (point >= n) {
                for (int i = 0; i < n; i++)
                    out[at++] = d[i];
                for (int i = n; i < point; i++)
                    out[at++] = '0';
                out[at++] = '.';
                out[at++] = '0';
            } else {
                for (int i = 0; i < point; i++)
                    out[at++] = d[i];
                out[at++] = '.';
                for (int i = point; i < n; i++)
                    out[at++] = d[i];
            }
        } else {
            out[at++] = d[0];
            out[at++] = '.';
            if (n > 1) {
                for (int i = 1; i < n; i++)
                    out[at++] = d[i];
            } else {
                out[at++] = '0';
            }
            out[at++] = 'E';
            int e = point - 1;
            if (e < 0) {
                out[at++] = '-';
                e = -e;
            }
            // At most three digits: no double reaches 10^400.
            if (e >= 100)
                out[at++] = (char) ('0' + e / 100);
            if (e >= 10)
                out[at++] = (char) ('0' + e / 10 % 10);
            out[at++] = (char) ('0' + e % 10);
        }
        return new String(out, 0, at);
    }

    /**
     * The digits of one conversion, in a plain array: the conversion runs for every number
     * printed, and a StringBuffer would take its monitor for each digit.
     */
    private static final class DigitText {
        char[] chars = new char[SHORTEST_DIGITS_ROOM];
        int length;

        void append(char c) {
            if (length == chars.length) {
                char[] bigger = new char[length * 2];
                System.arraycopy(chars, 0, bigger, 0, length);
                chars = bigger;
            }
            chars[length++] = c;
        }
    }

    /**
     * Appends the shortest digits that identify significand * 2^exponent among its neighbours,
     * and answers the position of the decimal point relative to the first of them.
     */
    private static int shortestDigits(long significand, int exponent, Format fmt,
            DigitText digits) {
        int point = shortestDigitsInLongs(significand, exponent, fmt, digits);
        if (point != DOES_NOT_FIT)
            return point;
        boolean even = (significand & 1) == 0;
        long hidden = 1L << (fmt.precision - 1);
        // The gap below is half as wide when the significand is the lowest of its binade.
        boolean narrowBelow = significand == hidden
                && exponent > fmt.minExponent - (fmt.precision - 1);
        Nat r;
        Nat s;
        Nat mPlus;
        Nat mMinus;
        if (exponent >= 0) {
            Nat unit = Nat.of(1).shiftLeft(exponent);
            if (!narrowBelow) {
                r = Nat.of(significand).shiftLeft(exponent + 1);
                s = Nat.of(2);
                mPlus = unit;
                mMinus = unit.copy();
            } else {
                r = Nat.of(significand).shiftLeft(exponent + 2);
                s = Nat.of(4);
                mPlus = unit.copy().shiftLeft(1);
                mMinus = unit;
            }
        } else if (!narrowBelow) {
            r = Nat.of(significand).shiftLeft(1);
            s = Nat.of(1).shiftLeft(1 - exponent);
            mPlus = Nat.of(1);
            mMinus = Nat.of(1);
        } else {
            r = Nat.of(significand).shiftLeft(2);
            s = Nat.of(1).shiftLeft(2 - exponent);
            mPlus = Nat.of(2);
            mMinus = Nat.of(1);
        }
        int bits = Long.SIZE_BITS - Long.numberOfLeadingZeros0(significand) + exponent;
        // An estimate of ceil(log10(value)) that is exact or one too small.
        int k = (int) Math.ceil((bits - 1) * 0.30102999566398114 - 1e-10);
        if (k >= 0) {
            s.multiplyPow10(k);
        } else {
            r.multiplyPow10(-k);
            mPlus.multiplyPow10(-k);
            mMinus.multiplyPow10(-k);
        }
        int c = r.copy().add(mPlus).compareTo(s);
        if (even ? c >= 0 : c > 0) {
            s.multiplySmall(10);
            k++;
        }
        r.multiplySmall(10);
        mPlus.multiplySmall(10);
        mMinus.multiplySmall(10);
        Nat firstR = r.copy();
        for (;;) {
            // r < 10 s here, so the digit takes at most nine subtractions.
            int d = 0;
            while (r.compareTo(s) >= 0) {
                r.subtract(s);
                d++;
            }
            int low = r.compareTo(mMinus);
            boolean tc1 = even ? low <= 0 : low < 0;
            int up = r.copy().add(mPlus).compareTo(s);
            boolean tc2 = even ? up >= 0 : up > 0;
            if (!tc1 && !tc2) {
                digits.append((char) ('0' + d));
                r.multiplySmall(10);
                mPlus.multiplySmall(10);
                mMinus.multiplySmall(10);
                continue;
            }
            if (tc1 && tc2) {
                int half = r.copy().shiftLeft(1).compareTo(s);
                if (half > 0 || (half == 0 && (d & 1) != 0))
                    d++;
            } else if (tc2) {
                d++;
            }
            digits.append((char) ('0' + d));
            if (digits.length == 1)
                return twoDigits(firstR, s, k, digits);
            return k;
        }
    }

    /**
     * The same digits as shortestDigits, for the common values whose scaled quantities fit in a
     * long; DOES_NOT_FIT, with nothing appended, for the others.
     */
    private static int shortestDigitsInLongs(long significand, int exponent, Format fmt,
            DigitText digits) {
        boolean even = (significand & 1) == 0;
        long hidden = 1L << (fmt.precision - 1);
        boolean narrowBelow = significand == hidden
                && exponent > fmt.minExponent - (fmt.precision - 1);
        int scale = narrowBelow ? 2 : 1;
        int significandBits = Long.SIZE_BITS - Long.numberOfLeadingZeros0(significand);
        long r;
        long s;
        long mPlus;
        long mMinus;
        if (exponent >= 0) {
            if (significandBits + exponent + scale >= 59)
                return DOES_NOT_FIT;
            r = significand << (exponent + scale);
            s = 1L << scale;
            mMinus = 1L << exponent;
        } else {
            if (scale - exponent >= 59)
                return DOES_NOT_FIT;
            r = significand << scale;
            s = 1L << (scale - exponent);
            mMinus = 1;
        }
        mPlus = narrowBelow ? mMinus << 1 : mMinus;
        int bits = significandBits + exponent;
        int k = (int) Math.ceil((bits - 1) * 0.30102999566398114 - 1e-10);
        if (k >= 0) {
            s = timesPowerOfTen(s, k);
        } else {
            r = timesPowerOfTen(r, -k);
            mPlus = timesPowerOfTen(mPlus, -k);
            mMinus = timesPowerOfTen(mMinus, -k);
        }
        if (s < 0 || r < 0 || mPlus < 0 || mMinus < 0)
            return DOES_NOT_FIT;
        if (even ? r + mPlus >= s : r + mPlus > s) {
            s = timesPowerOfTen(s, 1);
            if (s < 0)
                return DOES_NOT_FIT;
            k++;
        }
        r *= 10;
        mPlus *= 10;
        mMinus *= 10;
        long firstR = r;
        for (;;) {
            int d = (int) (r / s);
            r -= d * s;
            boolean tc1 = even ? r <= mMinus : r < mMinus;
            boolean tc2 = even ? r + mPlus >= s : r + mPlus > s;
            if (!tc1 && !tc2) {
                digits.append((char) ('0' + d));
                r *= 10;
                mPlus *= 10;
                mMinus *= 10;
                continue;
            }
            if (tc1 && tc2) {
                long twice = r << 1;
                if (twice > s || (twice == s && (d & 1) != 0))
                    d++;
            } else if (tc2) {
                d++;
            }
            digits.append((char) ('0' + d));
            if (digits.length > 1)
                return k;
            r = firstR;
            int first = (int) (r / s);
            r -= first * s;
            while (first == 0) {
                r *= 10;
                k--;
                first = (int) (r / s);
                r -= first * s;
            }
            r *= 10;
            int second = (int) (r / s);
            r -= second * s;
            long twice = r << 1;
            if (twice > s || (twice == s && (second & 1) != 0))
                second++;
            return setTwoDigits(first, second, k, digits);
        }
    }

    /** x * 10^power, or -1 where that reaches LONG_DIGITS_LIMIT. */
    private static long timesPowerOfTen(long x, int power) {
        for (; power > 0; power--) {
            if (x >= LONG_DIGITS_LIMIT / 10)
                return -1;
            x *= 10;
        }
        return x;
    }

    /**
     * Replaces a single digit by the nearest decimal of two digits (ties to even), as the
     * language prints such values: 4.9E-324 rather than 5.0E-324. The nearer decimal reads back
     * as the same value, since the single digit already did. r / s is the value's first digit
     * and fraction, scaled as at the start of the digit generation.
     */
    private static int twoDigits(Nat r, Nat s, int k, DigitText digits) {
        int first = nextDigit(r, s);
        // The upper bound may have carried the value's first digit into a higher place.
        while (first == 0) {
            r.multiplySmall(10);
            k--;
            first = nextDigit(r, s);
        }
        r.multiplySmall(10);
        int second = nextDigit(r, s);
        int half = r.shiftLeft(1).compareTo(s);
        if (half > 0 || (half == 0 && (second & 1) != 0))
            second++;
        return setTwoDigits(first, second, k, digits);
    }

    /** Sets digits to first and second, the second rounded up to ten perhaps, without a last 0. */
    private static int setTwoDigits(int first, int second, int k, DigitText digits) {
        int value = first * 10 + second;
        digits.length = 0;
        if (value == 100) {
            digits.append('1');
            return k + 1;
        }
        digits.append((char) ('0' + value / 10));
        if (value % 10 != 0)
            digits.append((char) ('0' + value % 10));
        return k;
    }

    /** The integer part of r / s, below ten, leaving the remainder in r. */
    private static int nextDigit(Nat r, Nat s) {
        int d = 0;
        while (r.compareTo(s) >= 0) {
            r.subtract(s);
            d++;
        }
        return d;
    }

    static double parseDouble(String s) throws NumberFormatException {
        return Double.longBitsToDouble(parse(s, DOUBLE));
    }

    static float parseFloat(String s) throws NumberFormatException {
        return Float.intBitsToFloat((int) parse(s, FLOAT));
    }

    /**
     * The bits of the value of a decimal text: leading and trailing white space, a sign, digits
     * with at most one point and at least one digit, an exponent, a type letter (f, F, d, D);
     * or "NaN" and "Infinity" with a sign.
     */
    private static long parse(String text, Format fmt) throws NumberFormatException {
        if (text == null)
            throw new NullPointerException();
        String s = text.trim();
        int n = s.length();
        int i = 0;
        boolean negative = false;
        if (i < n && (s.charAt(i) == '-' || s.charAt(i) == '+')) {
            negative = s.charAt(i) == '-';
            i++;
        }
        if (s.startsWith("NaN", i) && i + 3 == n)
            return special(fmt, false, true);
        if (s.startsWith("Infinity", i) && i + 8 == n)
            return special(fmt, negative, false);
        StringBuffer digits = new StringBuffer();
        int pointShift = 0;
        boolean sawDigit = false;
        boolean sawPoint = false;
        boolean dropped = false;
        for (; i < n; i++) {
            char c = s.charAt(i);
            if (c >= '0' && c <= '9') {
                sawDigit = true;
                if (digits.length() == 0 && c == '0') {
                    if (sawPoint)
                        pointShift--;
                    continue;
                }
                if (digits.length() < MAX_SIGNIFICANT_DIGITS) {
                    digits.append(c);
                    if (sawPoint)
                        pointShift--;
                } else {
                    if (c != '0')
                        dropped = true;
                    if (!sawPoint)
                        pointShift++;
                }
            } else if (c == '.' && !sawPoint) {
                sawPoint = true;
            } else {
                break;
            }
        }
        if (!sawDigit)
            throw new NumberFormatException(text);
        long exponent = 0;
        if (i < n && (s.charAt(i) == 'e' || s.charAt(i) == 'E')) {
            i++;
            boolean negativeExponent = false;
            if (i < n && (s.charAt(i) == '-' || s.charAt(i) == '+')) {
                negativeExponent = s.charAt(i) == '-';
                i++;
            }
            int start = i;
            for (; i < n && s.charAt(i) >= '0' && s.charAt(i) <= '9'; i++) {
                if (exponent < EXPONENT_LIMIT * 10)
                    exponent = exponent * 10 + (s.charAt(i) - '0');
            }
            if (i == start)
                throw new NumberFormatException(text);
            if (negativeExponent)
                exponent = -exponent;
        }
        if (i < n && "fFdD".indexOf(s.charAt(i)) >= 0)
            i++;
        if (i != n)
            throw new NumberFormatException(text);
        if (digits.length() == 0)
            return zero(fmt, negative);
        // A dropped non-zero digit only breaks ties: a 1 beyond the kept digits stands for it.
        if (dropped) {
            digits.append('1');
            pointShift--;
        }
        long decimalExponent = exponent + pointShift;
        long exact = exactValue(digits, decimalExponent, negative, fmt);
        if (exact != DOES_NOT_FIT)
            return exact;
        long magnitude = decimalExponent + digits.length();
        if (magnitude > EXPONENT_LIMIT / 2)
            return special(fmt, negative, false);
        if (magnitude < -EXPONENT_LIMIT / 2)
            return zero(fmt, negative);
        long inLongs = roundInLongs(digits, decimalExponent, negative, fmt);
        if (inLongs != DOES_NOT_FIT)
            return inLongs;
        Nat num = Nat.of(0);
        for (int j = 0; j < digits.length(); j++) {
            num.multiplySmall(10);
            num.addSmall(digits.charAt(j) - '0');
        }
        Nat den = Nat.of(1);
        if (decimalExponent >= 0)
            num.multiplyPow10((int) decimalExponent);
        else
            den.multiplyPow10((int) -decimalExponent);
        return round(num, den, negative, fmt);
    }

    /**
     * The bits of the decimal digits * 10^decimalExponent where both are exact in the format, by
     * one correctly rounded operation; DOES_NOT_FIT for other decimals.
     */
    private static long exactValue(StringBuffer digits, long decimalExponent, boolean negative,
            Format fmt) {
        int n = digits.length();
        long power = decimalExponent < 0 ? -decimalExponent : decimalExponent;
        boolean isDouble = fmt == DOUBLE;
        if (n > (isDouble ? EXACT_DOUBLE_DIGITS : EXACT_FLOAT_DIGITS)
                || power > (isDouble ? EXACT_DOUBLE_POWER : EXACT_FLOAT_POWER))
            return DOES_NOT_FIT;
        long whole = 0;
        for (int i = 0; i < n; i++)
            whole = whole * 10 + (digits.charAt(i) - '0');
        if (isDouble) {
            double scale = EXACT_POWERS_OF_TEN[(int) power];
            double v = decimalExponent < 0 ? whole / scale : whole * scale;
            return Double.doubleToLongBits(negative ? -v : v);
        }
        float scale = (float) EXACT_POWERS_OF_TEN[(int) power];
        float v = decimalExponent < 0 ? (float) whole / scale : (float) whole * scale;
        return Float.floatToIntBits(negative ? -v : v) & 0xFFFFFFFFL;
    }

    /**
     * As round, for the decimals whose numerator and denominator both stay below
     * LONG_DIGITS_LIMIT, where the quotient's bits come from long division; DOES_NOT_FIT for
     * other decimals. Most texts that toString writes are of this kind.
     */
    private static long roundInLongs(StringBuffer digits, long decimalExponent, boolean negative,
            Format fmt) {
        int n = digits.length();
        if (n > LONG_DIGITS || decimalExponent > LONG_DIGITS || decimalExponent < -LONG_DIGITS)
            return DOES_NOT_FIT;
        long num = 0;
        for (int i = 0; i < n; i++)
            num = num * 10 + (digits.charAt(i) - '0');
        long den = 1;
        for (long e = decimalExponent; e < 0; e++)
            den *= 10;
        for (long e = decimalExponent; e > 0; e--) {
            if (num >= LONG_DIGITS_LIMIT / 10)
                return DOES_NOT_FIT;
            num *= 10;
        }
        int wanted = fmt.precision + 2;
        int k = wanted + bitLength(den) - bitLength(num);
        long q = num / den;
        long r = num % den;
        boolean sticky;
        if (k >= 0) {
            // The remainder stays below den, so doubling it cannot overflow.
            for (int bit = 0; bit < k; bit++) {
                r <<= 1;
                q <<= 1;
                if (r >= den) {
                    r -= den;
                    q |= 1;
                }
            }
            sticky = r != 0;
        } else {
            sticky = r != 0 || (q & ((1L << -k) - 1)) != 0;
            q >>>= -k;
        }
        return pack(q, sticky, k, negative, fmt);
    }

    private static int bitLength(long v) {
        return Long.SIZE_BITS - Long.numberOfLeadingZeros0(v);
    }

    /** The bits of num / den in the format, rounded to nearest, ties to even. */
    private static long round(Nat num, Nat den, boolean negative, Format fmt) {
        int wanted = fmt.precision + 2;
        int k = wanted + den.bitLength() - num.bitLength();
        if (k >= 0)
            num.shiftLeft(k);
        else
            den.shiftLeft(-k);
        // Now num / den lies in [2^(wanted - 1), 2^(wanted + 1)).
        long q = 0;
        Nat shifted = den.copy().shiftLeft(wanted + 1);
        for (int bit = wanted + 1; bit >= 0; bit--) {
            if (num.compareTo(shifted) >= 0) {
                num.subtract(shifted);
                q |= 1L << bit;
            }
            shifted.shiftRightOne();
        }
        return pack(q, !num.isZero(), k, negative, fmt);
    }

    /**
     * The bits of q / 2^k in the format, rounded to nearest, ties to even; q holds the quotient's
     * leading wanted + 1 or wanted + 2 bits, and sticky says whether anything was left below.
     */
    private static long pack(long q, boolean sticky, int k, boolean negative, Format fmt) {
        int length = Long.SIZE_BITS - Long.numberOfLeadingZeros0(q);
        int exponent = length - 1 - k;
        int target = exponent < fmt.minExponent ? fmt.minExponent : exponent;
        int shift = k + target - (fmt.precision - 1);
        long m;
        if (shift >= 63) {
            m = 0;
        } else {
            m = q >>> shift;
            long rest = q & ((1L << shift) - 1);
            long half = 1L << (shift - 1);
            if (rest > half || (rest == half && (sticky || (m & 1) != 0)))
                m++;
        }
        long hidden = 1L << (fmt.precision - 1);
        if (m == hidden << 1) {
            m >>>= 1;
            target++;
        }
        if (target > fmt.maxExponent)
            return special(fmt, negative, false);
        if (m == 0)
            return zero(fmt, negative);
        long biased = m < hidden ? 0 : target + (fmt == DOUBLE ? DOUBLE_BIAS : FLOAT_BIAS);
        if (fmt == DOUBLE) {
            long bits = (biased << DOUBLE_EXPONENT_SHIFT) | (m & DOUBLE_FRACTION);
            return negative ? bits | DOUBLE_SIGN : bits;
        }
        long bits = (biased << FLOAT_EXPONENT_SHIFT) | (m & FLOAT_FRACTION);
        return negative ? bits | (FLOAT_SIGN & 0xFFFFFFFFL) : bits;
    }

    private static long zero(Format fmt, boolean negative) {
        if (!negative)
            return 0;
        return fmt == DOUBLE ? DOUBLE_SIGN : FLOAT_SIGN & 0xFFFFFFFFL;
    }

    private static long special(Format fmt, boolean negative, boolean nan) {
        if (fmt == DOUBLE) {
            if (nan)
                return Double.doubleToLongBits(Double.NaN);
            return Double.doubleToLongBits(negative ? Double.NEGATIVE_INFINITY
                                                    : Double.POSITIVE_INFINITY);
        }
        if (nan)
            return Float.floatToIntBits(Float.NaN) & 0xFFFFFFFFL;
        return Float.floatToIntBits(negative ? Float.NEGATIVE_INFINITY : Float.POSITIVE_INFINITY)
                & 0xFFFFFFFFL;
    }

    /** A non-negative integer of any size, little-endian in 32-bit words, changed in place. */
    private static final class Nat {
        private int[] words;
        private int used;

        private static final long WORD_MASK = 0xFFFFFFFFL;
        private static final int WORD_BITS = 32;

        private Nat(int capacity) {
            words = new int[capacity < 2 ? 2 : capacity];
        }

        static Nat of(long v) {
            Nat n = new Nat(2);
            n.words[0] = (int) v;
            n.words[1] = (int) (v >>> WORD_BITS);
            n.used = 2;
            n.trim();
            return n;
        }

        Nat copy() {
            Nat n = new Nat(used + 1);
            System.arraycopy(words, 0, n.words, 0, used);
            n.used = used;
            return n;
        }

        boolean isZero() {
            return used == 0;
        }

        private void trim() {
            while (used > 0 && words[used - 1] == 0)
                used--;
        }

        private void reserve(int size) {
            if (words.length < size) {
                int[] bigger = new int[size + 2];
                System.arraycopy(words, 0, bigger, 0, used);
                words = bigger;
            }
        }

        int bitLength() {
            if (used == 0)
                return 0;
            return (used - 1) * WORD_BITS + Long.SIZE_BITS
                    - Long.numberOfLeadingZeros0(words[used - 1] & WORD_MASK);
        }

        Nat shiftLeft(int bits) {
            if (used == 0 || bits == 0)
                return this;
            int wordShift = bits / WORD_BITS;
            int bitShift = bits % WORD_BITS;
            reserve(used + wordShift + 1);
            int top = used + wordShift;
            words[top] = 0;
            for (int i = used - 1; i >= 0; i--) {
                long w = (words[i] & WORD_MASK) << bitShift;
                words[i + wordShift + 1] |= (int) (w >>> WORD_BITS);
                words[i + wordShift] = (int) w;
            }
            for (int i = 0; i < wordShift; i++)
                words[i] = 0;
            used = top + 1;
            trim();
            return this;
        }

        /** Halves the value; only bits that an earlier shiftLeft brought in may be lost. */
        Nat shiftRightOne() {
            for (int i = 0; i < used; i++) {
                int high = i + 1 < used ? words[i + 1] : 0;
                words[i] = (words[i] >>> 1) | (high << (WORD_BITS - 1));
            }
            trim();
            return this;
        }

        /** Adds a value of 0 or more. */
        Nat addSmall(int value) {
            long carry = value & WORD_MASK;
            for (int i = 0; i < used && carry != 0; i++) {
                long sum = (words[i] & WORD_MASK) + carry;
                words[i] = (int) sum;
                carry = sum >>> WORD_BITS;
            }
            if (carry != 0) {
                reserve(used + 1);
                words[used++] = (int) carry;
            }
            return this;
        }

        Nat multiplySmall(int factor) {
            long carry = 0;
            for (int i = 0; i < used; i++) {
                long p = (words[i] & WORD_MASK) * factor + carry;
                words[i] = (int) p;
                carry = p >>> WORD_BITS;
            }
            if (carry != 0) {
                reserve(used + 1);
                words[used++] = (int) carry;
            }
            return this;
        }

        private static final int POW10_STEP = 9;
        private static final int BILLION = 1000000000;

        Nat multiplyPow10(int e) {
            for (; e >= POW10_STEP; e -= POW10_STEP)
                multiplySmall(BILLION);
            int rest = 1;
            for (; e > 0; e--)
                rest *= 10;
            return multiplySmall(rest);
        }

        Nat add(Nat other) {
            int size = Math.max(used, other.used);
            reserve(size + 1);
            long carry = 0;
            for (int i = 0; i < size; i++) {
                long a = i < used ? words[i] & WORD_MASK : 0;
                long b = i < other.used ? other.words[i] & WORD_MASK : 0;
                long sum = a + b + carry;
                words[i] = (int) sum;
                carry = sum >>> WORD_BITS;
            }
            used = size;
            if (carry != 0)
                words[used++] = (int) carry;
            return this;
        }

        /** this - other, which must not be larger. */
        Nat subtract(Nat other) {
            long borrow = 0;
            for (int i = 0; i < used; i++) {
                long b = i < other.used ? other.words[i] & WORD_MASK : 0;
                long diff = (words[i] & WORD_MASK) - b - borrow;
                words[i] = (int) diff;
                borrow = diff < 0 ? 1 : 0;
            }
            trim();
            return this;
        }

        int compareTo(Nat other) {
            if (used != other.used)
                return used < other.used ? -1 : 1;
            for (int i = used - 1; i >= 0; i--) {
                long a = words[i] & WORD_MASK;
                long b = other.words[i] & WORD_MASK;
                if (a != b)
                    return a < b ? -1 : 1;
            }
            return 0;
        }
    }
}
