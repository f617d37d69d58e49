package java.text;

import java.util.Calendar;
import java.util.Date;
import java.util.GregorianCalendar;
import java.util.Locale;
import java.util.TimeZone;

/** Formats and parses dates for a locale, by a calendar; the factories give SimpleDateFormats. */
public abstract class DateFormat extends Format {
    private static final long serialVersionUID = 7218322306649953788L;

    public static final int FULL = 0;
    public static final int LONG = 1;
    public static final int MEDIUM = 2;
    public static final int SHORT = 3;
    public static final int DEFAULT = MEDIUM;

    public static final int ERA_FIELD = 0;
    public static final int YEAR_FIELD = 1;
    public static final int MONTH_FIELD = 2;
    public static final int DATE_FIELD = 3;
    public static final int HOUR_OF_DAY1_FIELD = 4;
    public static final int HOUR_OF_DAY0_FIELD = 5;
    public static final int MINUTE_FIELD = 6;
    public static final int SECOND_FIELD = 7;
    public static final int MILLISECOND_FIELD = 8;
    public static final int DAY_OF_WEEK_FIELD = 9;
    public static final int DAY_OF_YEAR_FIELD = 10;
    public static final int DAY_OF_WEEK_IN_MONTH_FIELD = 11;
    public static final int WEEK_OF_YEAR_FIELD = 12;
    public static final int WEEK_OF_MONTH_FIELD = 13;
    public static final int AM_PM_FIELD = 14;
    public static final int HOUR1_FIELD = 15;
    public static final int HOUR0_FIELD = 16;
    public static final int TIMEZONE_FIELD = 17;

    /** Where the date patterns start among a locale's patterns, after the four time ones. */
    private static final int DATE_PATTERNS = 4;
    private static final int JOIN_PATTERN = 8;
    private static final int NO_STYLE = -1;

    protected Calendar calendar;
    protected NumberFormat numberFormat;

    protected DateFormat() {
    }

    public final StringBuffer format(Object obj, StringBuffer toAppendTo, FieldPosition fieldPosition) {
        if (obj instanceof Date)
            return format((Date) obj, toAppendTo, fieldPosition);
        if (obj instanceof Number)
            return format(new Date(((Number) obj).longValue()), toAppendTo, fieldPosition);
        throw new IllegalArgumentException("Cannot format given Object as a Date");
    }

    public abstract StringBuffer format(Date date, StringBuffer toAppendTo, FieldPosition fieldPosition);

    public final String format(Date date) {
        return format(date, new StringBuffer(), new FieldPosition(0)).toString();
    }

    public Date parse(String text) throws ParseException {
        ParsePosition pos = new ParsePosition(0);
        Date result = parse(text, pos);
        if (pos.index == 0)
            throw new ParseException("Unparseable date: \"" + text + "\"", pos.errorIndex);
        return result;
    }

    public abstract Date parse(String text, ParsePosition pos);

    public Object parseObject(String source, ParsePosition pos) {
        return parse(source, pos);
    }

    public static final DateFormat getTimeInstance() {
        return get(DEFAULT, NO_STYLE, Locale.getDefault());
    }

    public static final DateFormat getTimeInstance(int style) {
        return get(style, NO_STYLE, Locale.getDefault());
    }

    public static final DateFormat getTimeInstance(int style, Locale aLocale) {
        return get(style, NO_STYLE, aLocale);
    }

    public static final DateFormat getDateInstance() {
        return get(NO_STYLE, DEFAULT, Locale.getDefault());
    }

    public static final DateFormat getDateInstance(int style) {
        return get(NO_STYLE, style, Locale.getDefault());
    }

    public static final DateFormat getDateInstance(int style, Locale aLocale) {
        return get(NO_STYLE, style, aLocale);
    }

    public static final DateFormat getDateTimeInstance() {
        return get(DEFAULT, DEFAULT, Locale.getDefault());
    }

    public static final DateFormat getDateTimeInstance(int dateStyle, int timeStyle) {
        return get(timeStyle, dateStyle, Locale.getDefault());
    }

    public static final DateFormat getDateTimeInstance(int dateStyle, int timeStyle, Locale aLocale) {
        return get(timeStyle, dateStyle, aLocale);
    }

    public static final DateFormat getInstance() {
        return getDateTimeInstance(SHORT, SHORT);
    }

    public static Locale[] getAvailableLocales() {
        return new Locale[] {Locale.US, Locale.JAPAN};
    }

    private static DateFormat get(int timeStyle, int dateStyle, Locale locale) {
        checkStyle(timeStyle);
        checkStyle(dateStyle);
        String[] patterns = LocaleData.dateTimePatterns(locale);
        String pattern;
        if (timeStyle == NO_STYLE) {
            pattern = patterns[dateStyle + DATE_PATTERNS];
        } else if (dateStyle == NO_STYLE) {
            pattern = patterns[timeStyle];
        } else {
            String join = patterns[JOIN_PATTERN];
            String withTime = substitute(join, "{0}", patterns[timeStyle]);
            StringBuffer sb = new StringBuffer(
                    substitute(withTime, "{1}", patterns[dateStyle + DATE_PATTERNS]));
            pattern = sb.toString();
        }
        return new SimpleDateFormat(pattern, locale);
    }

    private static String substitute(String text, String placeholder, String value) {
        int at = text.indexOf(placeholder);
        return at < 0 ? text : text.substring(0, at) + value + text.substring(at + placeholder.length());
    }

    private static void checkStyle(int style) {
        if (style != NO_STYLE && (style < FULL || style > SHORT))
            throw new IllegalArgumentException("Illegal style " + style);
    }

    public void setCalendar(Calendar newCalendar) {
        calendar = newCalendar;
    }

    public Calendar getCalendar() {
        return calendar;
    }

    public void setNumberFormat(NumberFormat newNumberFormat) {
        numberFormat = newNumberFormat;
    }

    public NumberFormat getNumberFormat() {
        return numberFormat;
    }

    public void setTimeZone(TimeZone zone) {
        calendar.setTimeZone(zone);
    }

    public TimeZone getTimeZone() {
        return calendar.getTimeZone();
    }

    public void setLenient(boolean lenient) {
        calendar.setLenient(lenient);
    }

    public boolean isLenient() {
        return calendar.isLenient();
    }

    public int hashCode() {
        return numberFormat.hashCode();
    }

    public boolean equals(Object obj) {
        if (this == obj)
            return true;
        if (obj == null || getClass() != obj.getClass())
            return false;
        DateFormat o = (DateFormat) obj;
        return calendar.getTimeZone().equals(o.calendar.getTimeZone())
                && calendar.isLenient() == o.calendar.isLenient()
                && numberFormat.equals(o.numberFormat);
    }

    public Object clone() {
        DateFormat other = (DateFormat) super.clone();
        other.calendar = (Calendar) calendar.clone();
        other.numberFormat = (NumberFormat) numberFormat.clone();
        return other;
    }

    static Calendar newCalendar(Locale locale) {
        return new GregorianCalendar(TimeZone.getDefault(), locale);
    }
}
