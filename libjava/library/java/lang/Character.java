package java.lang;

/**
 * A char as an object, and the Unicode properties of characters, read from the virtual
 * machine's tables of the Unicode 2.1 character database.
 */
public final class Character implements java.io.Serializable {
    private static final long serialVersionUID = 3786198910865385080L;

    // The reflection natives store "value" directly; it must stay the first field.
    private char value;

    public static final int MIN_RADIX = 2;
    public static final int MAX_RADIX = 36;
    public static final char MIN_VALUE = '\u0000';
    public static final char MAX_VALUE = '\uffff';
    public static final Class TYPE = Class.getPrimitiveClass("char");

    // General categories, as the property tables number them.
    public static final byte UNASSIGNED = 0;
    public static final byte UPPERCASE_LETTER = 1;
    public static final byte LOWERCASE_LETTER = 2;
    public static final byte TITLECASE_LETTER = 3;
    public static final byte MODIFIER_LETTER = 4;
    public static final byte OTHER_LETTER = 5;
    public static final byte NON_SPACING_MARK = 6;
    public static final byte ENCLOSING_MARK = 7;
    public static final byte COMBINING_SPACING_MARK = 8;
    public static final byte DECIMAL_DIGIT_NUMBER = 9;
    public static final byte LETTER_NUMBER = 10;
    public static final byte OTHER_NUMBER = 11;
    public static final byte SPACE_SEPARATOR = 12;
    public static final byte LINE_SEPARATOR = 13;
    public static final byte PARAGRAPH_SEPARATOR = 14;
    public static final byte CONTROL = 15;
    public static final byte FORMAT = 16;
    public static final byte PRIVATE_USE = 18;
    public static final byte SURROGATE = 19;
    public static final byte DASH_PUNCTUATION = 20;
    public static final byte START_PUNCTUATION = 21;
    public static final byte END_PUNCTUATION = 22;
    public static final byte CONNECTOR_PUNCTUATION = 23;
    public static final byte OTHER_PUNCTUATION = 24;
    public static final byte MATH_SYMBOL = 25;
    public static final byte CURRENCY_SYMBOL = 26;
    public static final byte MODIFIER_SYMBOL = 27;
    public static final byte OTHER_SYMBOL = 28;

    private static final int TO_LOWER = 0;
    private static final int TO_UPPER = 1;
    private static final int TO_TITLE = 2;
    private static final int NO_NUMERIC_VALUE = -1;
    private static final int LETTER_DIGITS = 10;

    public Character(char value) {
        this.value = value;
    }

    public char charValue() {
        return value;
    }

    public int hashCode() {
        return value;
    }

    public boolean equals(Object obj) {
        return obj instanceof Character && ((Character) obj).value == value;
    }

    public String toString() {
        return String.valueOf(value);
    }

    public static boolean isLowerCase(char ch) {
        return catGet(ch) == LOWERCASE_LETTER;
    }

    public static boolean isUpperCase(char ch) {
        return catGet(ch) == UPPERCASE_LETTER;
    }

    public static boolean isTitleCase(char ch) {
        return catGet(ch) == TITLECASE_LETTER;
    }

    public static boolean isDigit(char ch) {
        return catGet(ch) == DECIMAL_DIGIT_NUMBER;
    }

    public static boolean isDefined(char ch) {
        return catGet(ch) != UNASSIGNED;
    }

    public static boolean isLetter(char ch) {
        int cat = catGet(ch);
        return cat >= UPPERCASE_LETTER && cat <= OTHER_LETTER;
    }

    public static native boolean isLetterOrDigit(char ch);

    /** @deprecated Replaced by isJavaIdentifierStart. */
    public static boolean isJavaLetter(char ch) {
        return isJavaIdentifierStart(ch);
    }

    /** @deprecated Replaced by isJavaIdentifierPart. */
    public static boolean isJavaLetterOrDigit(char ch) {
        return isJavaIdentifierPart(ch);
    }

    public static boolean isJavaIdentifierStart(char ch) {
        int cat = catGet(ch);
        return (cat >= UPPERCASE_LETTER && cat <= OTHER_LETTER) || cat == LETTER_NUMBER
                || cat == CURRENCY_SYMBOL || cat == CONNECTOR_PUNCTUATION;
    }

    public static boolean isJavaIdentifierPart(char ch) {
        int cat = catGet(ch);
        return isJavaIdentifierStart(ch) || cat == DECIMAL_DIGIT_NUMBER
                || cat == COMBINING_SPACING_MARK || cat == NON_SPACING_MARK
                || isIdentifierIgnorable(ch);
    }

    public static boolean isUnicodeIdentifierStart(char ch) {
        int cat = catGet(ch);
        return (cat >= UPPERCASE_LETTER && cat <= OTHER_LETTER) || cat == LETTER_NUMBER;
    }

    public static boolean isUnicodeIdentifierPart(char ch) {
        int cat = catGet(ch);
        return isUnicodeIdentifierStart(ch) || cat == CONNECTOR_PUNCTUATION
                || cat == DECIMAL_DIGIT_NUMBER || cat == COMBINING_SPACING_MARK
                || cat == NON_SPACING_MARK || isIdentifierIgnorable(ch);
    }

    /** The controls that are not white space, and the format characters. */
    public static boolean isIdentifierIgnorable(char ch) {
        return (ch <= '\u0008') || (ch >= '\u000E' && ch <= '\u001B')
                || (ch >= '\u007F' && ch <= '\u009F') || catGet(ch) == FORMAT;
    }

    public static char toLowerCase(char ch) {
        return caseConv(ch, TO_LOWER);
    }

    public static char toUpperCase(char ch) {
        return caseConv(ch, TO_UPPER);
    }

    public static char toTitleCase(char ch) {
        return caseConv(ch, TO_TITLE);
    }

    /** The value of ch as a digit of the radix: a decimal digit, or a Latin letter from 10 up. */
    public static int digit(char ch, int radix) {
        if (radix < MIN_RADIX || radix > MAX_RADIX)
            return -1;
        int d = -1;
        if (ch >= 'a' && ch <= 'z')
            d = ch - 'a' + LETTER_DIGITS;
        else if (ch >= 'A' && ch <= 'Z')
            d = ch - 'A' + LETTER_DIGITS;
        else if (catGet(ch) == DECIMAL_DIGIT_NUMBER)
            d = numGet(ch);
        return d >= 0 && d < radix ? d : -1;
    }

    /** The numeric value: -1 for none, -2 for a value that is not a non-negative integer. */
    public static int getNumericValue(char ch) {
        if (ch >= 'a' && ch <= 'z')
            return ch - 'a' + LETTER_DIGITS;
        if (ch >= 'A' && ch <= 'Z')
            return ch - 'A' + LETTER_DIGITS;
        return numGet(ch);
    }

    /** @deprecated Replaced by isWhitespace. */
    public static boolean isSpace(char ch) {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r';
    }

    public static boolean isSpaceChar(char ch) {
        int cat = catGet(ch);
        return cat == SPACE_SEPARATOR || cat == LINE_SEPARATOR || cat == PARAGRAPH_SEPARATOR;
    }

    /** Separators other than the no-break space, and the controls TAB to CR and FS to US. */
    public static boolean isWhitespace(char ch) {
        if ((ch >= '\t' && ch <= '\r') || (ch >= '\u001C' && ch <= '\u001F'))
            return true;
        return isSpaceChar(ch) && ch != '\u00A0' && ch != '\uFEFF';
    }

    public static boolean isISOControl(char ch) {
        return ch <= '\u001F' || (ch >= '\u007F' && ch <= '\u009F');
    }

    public static int getType(char ch) {
        return catGet(ch);
    }

    public static char forDigit(int digit, int radix) {
        if (radix < MIN_RADIX || radix > MAX_RADIX || digit < 0 || digit >= radix)
            return '\0';
        if (digit < LETTER_DIGITS)
            return (char) ('0' + digit);
        return (char) ('a' + digit - LETTER_DIGITS);
    }

    private static native int catGet(char ch);

    /** TO_LOWER, TO_UPPER or any other value for title case. */
    private static native char caseConv(char ch, int direction);

    private static native int numGet(char ch);
}
