package java.text;

import java.util.Calendar;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

/**
 * Formats and parses dates by a pattern of letters, each repeated for width: "G" era, "y" year,
 * "M" month, "d" day, "k" hour 1-24, "H" hour 0-23, "m" minute, "s" second, "S" millisecond,
 * "E" weekday, "D" day of year, "F" weekday in month, "w" and "W" weeks of year and month,
 * "a" AM or PM, "h" hour 1-12, "K" hour 0-11, "z" zone name, "Z" offset. Other letters are
 * reserved; text in quotes is literal, and "''" is a quote.
 */
public class SimpleDateFormat extends DateFormat {
    private static final long serialVersionUID = 4774881970558875024L;

    private static final char QUOTE = '\'';
    private static final int[] CALENDAR_FIELDS = {
        Calendar.ERA, Calendar.YEAR, Calendar.MONTH, Calendar.DATE, Calendar.HOUR_OF_DAY,
        Calendar.HOUR_OF_DAY, Calendar.MINUTE, Calendar.SECOND, Calendar.MILLISECOND,
        Calendar.DAY_OF_WEEK, Calendar.DAY_OF_YEAR, Calendar.DAY_OF_WEEK_IN_MONTH,
        Calendar.WEEK_OF_YEAR, Calendar.WEEK_OF_MONTH, Calendar.AM_PM, Calendar.HOUR,
        Calendar.HOUR, Calendar.ZONE_OFFSET, Calendar.ZONE_OFFSET,
    };
    private static final int[] FORMAT_FIELDS = {
        ERA_FIELD, YEAR_FIELD, MONTH_FIELD, DATE_FIELD, HOUR_OF_DAY1_FIELD, HOUR_OF_DAY0_FIELD,
        MINUTE_FIELD, SECOND_FIELD, MILLISECOND_FIELD, DAY_OF_WEEK_FIELD, DAY_OF_YEAR_FIELD,
        DAY_OF_WEEK_IN_MONTH_FIELD, WEEK_OF_YEAR_FIELD, WEEK_OF_MONTH_FIELD, AM_PM_FIELD,
        HOUR1_FIELD, HOUR0_FIELD, TIMEZONE_FIELD, TIMEZONE_FIELD,
    };
    // Indices of the letters in the pattern characters.
    private static final int ERA = 0;
    private static final int YEAR = 1;
    private static final int MONTH = 2;
    private static final int HOUR_OF_DAY1 = 4;
    private static final int DAY_OF_WEEK = 9;
    private static final int AM_PM = 14;
    private static final int HOUR1 = 15;
    private static final int ZONE_NAME = 17;
    private static final int ZONE_OFFSET = 18;

    private static final int NAME_WIDTH = 4;
    private static final int SHORT_NAME_WIDTH = 3;
    private static final int TWO_DIGITS = 2;
    private static final int CENTURY = 100;
    private static final int CENTURY_LOOKBACK_YEARS = 80;
    private static final int HOURS_IN_HALF_DAY = 12;
    private static final int HOURS_IN_DAY = 24;
    private static final int MINUTE_MS = 60 * 1000;
    private static final int HOUR_MS = 60 * MINUTE_MS;

    private String pattern;
    private DateFormatSymbols formatData;
    private Date defaultCenturyStart;
    private transient int defaultCenturyStartYear;

    public SimpleDateFormat() {
        this("M/d/yy h:mm a", Locale.getDefault());
    }

    public SimpleDateFormat(String pattern) {
        this(pattern, Locale.getDefault());
    }

    public SimpleDateFormat(String pattern, Locale locale) {
        this(pattern, new DateFormatSymbols(locale), locale);
    }

    public SimpleDateFormat(String pattern, DateFormatSymbols formatData) {
        this(pattern, formatData, Locale.getDefault());
    }

    private SimpleDateFormat(String pattern, DateFormatSymbols formatData, Locale locale) {
        this.formatData = (DateFormatSymbols) formatData.clone();
        calendar = newCalendar(locale);
        numberFormat = NumberFormat.getInstance(locale);
        numberFormat.setGroupingUsed(false);
        applyPattern(pattern);
        Calendar c = (Calendar) calendar.clone();
        c.setTime(new Date());
        c.add(Calendar.YEAR, -CENTURY_LOOKBACK_YEARS);
        set2DigitYearStart(c.getTime());
    }

    public void set2DigitYearStart(Date startDate) {
        defaultCenturyStart = startDate;
        Calendar c = (Calendar) calendar.clone();
        c.setTime(startDate);
        defaultCenturyStartYear = c.get(Calendar.YEAR);
    }

    public Date get2DigitYearStart() {
        return defaultCenturyStart;
    }

    public void applyPattern(String pattern) {
        checkPattern(pattern);
        this.pattern = pattern;
    }

    public void applyLocalizedPattern(String pattern) {
        applyPattern(pattern);
    }

    public String toPattern() {
        return pattern;
    }

    public String toLocalizedPattern() {
        return pattern;
    }

    public DateFormatSymbols getDateFormatSymbols() {
        return (DateFormatSymbols) formatData.clone();
    }

    public void setDateFormatSymbols(DateFormatSymbols newFormatSymbols) {
        formatData = (DateFormatSymbols) newFormatSymbols.clone();
    }

    private static void checkPattern(String pattern) {
        boolean quoted = false;
        for (int i = 0; i < pattern.length(); i++) {
            char c = pattern.charAt(i);
            if (c == QUOTE)
                quoted = !quoted;
            else if (!quoted && isLetter(c) && DateFormatSymbols.patternChars().indexOf(c) < 0)
                throw new IllegalArgumentException("Illegal pattern character '" + c + "'");
        }
        if (quoted)
            throw new IllegalArgumentException("Unterminated quote");
    }

    private static boolean isLetter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    // Formatting.

    public StringBuffer format(Date date, StringBuffer toAppendTo, FieldPosition pos) {
        pos.beginIndex = 0;
        pos.endIndex = 0;
        calendar.setTime(date);
        int n = pattern.length();
        for (int i = 0; i < n;) {
            char c = pattern.charAt(i);
            if (c == QUOTE) {
                i = appendQuoted(toAppendTo, i);
                continue;
            }
            int index = isLetter(c) ? DateFormatSymbols.patternChars().indexOf(c) : -1;
            if (index < 0) {
                toAppendTo.append(c);
                i++;
                continue;
            }
            int count = 1;
            while (i + count < n && pattern.charAt(i + count) == c)
                count++;
            int start = toAppendTo.length();
            appendField(toAppendTo, index, count);
            if (FORMAT_FIELDS[index] == pos.field && pos.endIndex == 0) {
                pos.beginIndex = start;
                pos.endIndex = toAppendTo.length();
            }
            i += count;
        }
        return toAppendTo;
    }

    private int appendQuoted(StringBuffer out, int i) {
        if (i + 1 < pattern.length() && pattern.charAt(i + 1) == QUOTE) {
            out.append(QUOTE);
            return i + 2;
        }
        int j = i + 1;
        while (j < pattern.length()) {
            char c = pattern.charAt(j);
            if (c == QUOTE) {
                if (j + 1 < pattern.length() && pattern.charAt(j + 1) == QUOTE) {
                    out.append(QUOTE);
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            out.append(c);
            j++;
        }
        return j;
    }

    private void appendField(StringBuffer out, int index, int count) {
        int value = calendar.get(CALENDAR_FIELDS[index]);
        switch (index) {
        case ERA:
            out.append(formatData.eras[value]);
            break;
        case YEAR:
            if (count == TWO_DIGITS)
                appendNumber(out, value % CENTURY, TWO_DIGITS);
            else
                appendNumber(out, value, count);
            break;
        case MONTH:
            if (count >= NAME_WIDTH)
                out.append(formatData.months[value]);
            else if (count == SHORT_NAME_WIDTH)
                out.append(formatData.shortMonths[value]);
            else
                appendNumber(out, value + 1, count);
            break;
        case HOUR_OF_DAY1:
            appendNumber(out, value == 0 ? HOURS_IN_DAY : value, count);
            break;
        case DAY_OF_WEEK:
            out.append(count >= NAME_WIDTH ? formatData.weekdays[value]
                                           : formatData.shortWeekdays[value]);
            break;
        case AM_PM:
            out.append(formatData.ampms[value]);
            break;
        case HOUR1:
            appendNumber(out, value == 0 ? HOURS_IN_HALF_DAY : value, count);
            break;
        case ZONE_NAME: {
            TimeZone zone = calendar.getTimeZone();
            boolean daylight = calendar.get(Calendar.DST_OFFSET) != 0;
            out.append(zone.getDisplayName(daylight, count >= NAME_WIDTH ? TimeZone.LONG
                                                                         : TimeZone.SHORT));
            break;
        }
        case ZONE_OFFSET: {
            int offset = (value + calendar.get(Calendar.DST_OFFSET)) / MINUTE_MS;
            out.append(offset < 0 ? '-' : '+');
            if (offset < 0)
                offset = -offset;
            appendNumber(out, offset / 60, TWO_DIGITS);
            appendNumber(out, offset % 60, TWO_DIGITS);
            break;
        }
        default:
            appendNumber(out, value, count);
        }
    }

    private static void appendNumber(StringBuffer out, int value, int width) {
        String digits = String.valueOf(value < 0 ? -(long) value : value);
        if (value < 0)
            out.append('-');
        for (int i = digits.length(); i < width; i++)
            out.append('0');
        out.append(digits);
    }

    // Parsing.

    public Date parse(String text, ParsePosition pos) {
        int start = pos.index;
        int at = start;
        Calendar cal = (Calendar) calendar.clone();
        cal.clear();
        int n = pattern.length();
        for (int i = 0; i < n;) {
            char c = pattern.charAt(i);
            if (c == QUOTE) {
                StringBuffer literal = new StringBuffer();
                i = appendQuoted(literal, i);
                if (!text.startsWith(literal.toString(), at))
                    return fail(pos, start, at);
                at += literal.length();
                continue;
            }
            int index = isLetter(c) ? DateFormatSymbols.patternChars().indexOf(c) : -1;
            if (index < 0) {
                if (Character.isWhitespace(c)) {
                    while (at < text.length() && Character.isWhitespace(text.charAt(at)))
                        at++;
                } else if (at < text.length() && text.charAt(at) == c) {
                    at++;
                } else {
                    return fail(pos, start, at);
                }
                i++;
                continue;
            }
            int count = 1;
            while (i + count < n && pattern.charAt(i + count) == c)
                count++;
            i += count;
            // A number that runs straight into another takes only its own width.
            boolean abuts = i < n && isLetter(pattern.charAt(i)) && isNumeric(pattern.charAt(i));
            int next = parseField(text, at, index, count, abuts && isNumeric(c), cal);
            if (next < 0)
                return fail(pos, start, at);
            at = next;
        }
        try {
            Date result = cal.getTime();
            pos.index = at;
            return result;
        } catch (IllegalArgumentException e) {
            return fail(pos, start, at);
        }
    }

    private static Date fail(ParsePosition pos, int start, int at) {
        pos.index = start;
        pos.errorIndex = at;
        return null;
    }

    private boolean isNumeric(char c) {
        int index = DateFormatSymbols.patternChars().indexOf(c);
        if (index < 0)
            return false;
        if (index == MONTH)
            return true;
        return index != ERA && index != DAY_OF_WEEK && index != AM_PM && index != ZONE_NAME
                && index != ZONE_OFFSET;
    }

    // Parses one field at `at` into the calendar; the position after it, or -1.
    private int parseField(String text, int at, int index, int count, boolean fixedWidth,
            Calendar cal) {
        while (at < text.length() && Character.isWhitespace(text.charAt(at)))
            at++;
        switch (index) {
        case ERA:
            return matchName(text, at, formatData.eras, Calendar.ERA, 0, cal);
        case DAY_OF_WEEK: {
            int end = matchName(text, at, formatData.weekdays, Calendar.DAY_OF_WEEK, 0, cal);
            return end >= 0 ? end
                            : matchName(text, at, formatData.shortWeekdays, Calendar.DAY_OF_WEEK,
                                    0, cal);
        }
        case AM_PM:
            return matchName(text, at, formatData.ampms, Calendar.AM_PM, 0, cal);
        case ZONE_NAME:
        case ZONE_OFFSET:
            return parseZone(text, at, cal);
        case MONTH:
            if (count >= SHORT_NAME_WIDTH) {
                int end = matchName(text, at, formatData.months, Calendar.MONTH, 0, cal);
                return end >= 0 ? end
                                : matchName(text, at, formatData.shortMonths, Calendar.MONTH, 0,
                                        cal);
            }
            break;
        default:
            break;
        }
        int end = at;
        boolean negative = end < text.length() && text.charAt(end) == '-' && !fixedWidth;
        if (negative)
            end++;
        int digitsStart = end;
        long value = 0;
        while (end < text.length() && Character.digit(text.charAt(end), 10) >= 0
                && (!fixedWidth || end - digitsStart < count) && value < Integer.MAX_VALUE / 10) {
            value = value * 10 + Character.digit(text.charAt(end), 10);
            end++;
        }
        if (end == digitsStart)
            return -1;
        int v = (int) (negative ? -value : value);
        switch (index) {
        case YEAR:
            if (count <= TWO_DIGITS && end - digitsStart == TWO_DIGITS && !negative)
                v = resolveTwoDigitYear(v);
            cal.set(Calendar.YEAR, v);
            break;
        case MONTH:
            cal.set(Calendar.MONTH, v - 1);
            break;
        case HOUR_OF_DAY1:
            cal.set(Calendar.HOUR_OF_DAY, v == HOURS_IN_DAY ? 0 : v);
            break;
        case HOUR1:
            cal.set(Calendar.HOUR, v == HOURS_IN_HALF_DAY ? 0 : v);
            break;
        default:
            cal.set(CALENDAR_FIELDS[index], v);
        }
        return end;
    }

    // A two-digit year lies in the hundred years that start at the century start.
    private int resolveTwoDigitYear(int twoDigits) {
        int century = (defaultCenturyStartYear / CENTURY) * CENTURY;
        int year = century + twoDigits;
        if (year < defaultCenturyStartYear)
            year += CENTURY;
        return year;
    }

    private static int matchName(String text, int at, String[] names, int field, int offset,
            Calendar cal) {
        int best = -1;
        int bestLength = 0;
        for (int i = 0; i < names.length; i++) {
            int length = names[i].length();
            if (length > bestLength && text.regionMatches(true, at, names[i], 0, length)) {
                best = i;
                bestLength = length;
            }
        }
        if (best < 0)
            return -1;
        cal.set(field, best + offset);
        return at + bestLength;
    }

    private static final String GMT = "GMT";
    private static final String[] ZONE_IDS = {
        "GMT", "UTC", "JST", "PST", "MST", "CST", "EST", "HST", "AST",
    };
    private static final String[] DAYLIGHT_NAMES = {"PDT", "MDT", "CDT", "EDT"};
    private static final int[] DAYLIGHT_OFFSETS = {-7, -6, -5, -4};
    private static final String[] DAYLIGHT_ZONES = {
        "America/Los_Angeles", "America/Denver", "America/Chicago", "America/New_York",
    };

    // "GMT", "GMT+hh:mm", "+hhmm", or a zone's short name.
    private int parseZone(String text, int at, Calendar cal) {
        int end = at;
        if (text.startsWith(GMT, at))
            end += GMT.length();
        if (end < text.length() && (text.charAt(end) == '+' || text.charAt(end) == '-')) {
            boolean negative = text.charAt(end) == '-';
            int p = end + 1;
            int digits = 0;
            int value = 0;
            while (p < text.length() && Character.digit(text.charAt(p), 10) >= 0 && digits < 4) {
                value = value * 10 + Character.digit(text.charAt(p), 10);
                p++;
                digits++;
            }
            int minutes;
            if (p < text.length() && text.charAt(p) == ':' && digits <= 2) {
                int q = p + 1;
                int m = 0;
                int md = 0;
                while (q < text.length() && Character.digit(text.charAt(q), 10) >= 0 && md < 2) {
                    m = m * 10 + Character.digit(text.charAt(q), 10);
                    q++;
                    md++;
                }
                if (md != 2)
                    return -1;
                minutes = value * 60 + m;
                p = q;
            } else if (digits == 4) {
                minutes = (value / 100) * 60 + value % 100;
            } else if (digits > 0 && digits <= 2) {
                minutes = value * 60;
            } else {
                return -1;
            }
            setOffset(cal, (negative ? -minutes : minutes) * MINUTE_MS, 0);
            return p;
        }
        if (end > at) {
            setOffset(cal, 0, 0);
            return end;
        }
        // The format's own zone first, so that what it wrote reads back to the same moment
        // where two zones share a short name ("CST" of China and of the United States).
        TimeZone own = calendar.getTimeZone();
        int named = matchZoneNames(text, at, DateFormatSymbols.zoneRow(own, Locale.getDefault()),
                cal, own);
        if (named >= 0)
            return named;
        for (int i = 0; i < DAYLIGHT_NAMES.length; i++) {
            if (text.startsWith(DAYLIGHT_NAMES[i], at)) {
                setOffset(cal, (DAYLIGHT_OFFSETS[i] - 1) * HOUR_MS, HOUR_MS);
                adoptZone(DAYLIGHT_ZONES[i]);
                return at + DAYLIGHT_NAMES[i].length();
            }
        }
        for (int i = 0; i < ZONE_IDS.length; i++) {
            if (text.startsWith(ZONE_IDS[i], at)) {
                setOffset(cal, TimeZone.getTimeZone(ZONE_IDS[i]).getRawOffset(), 0);
                adoptZone(ZONE_IDS[i]);
                return at + ZONE_IDS[i].length();
            }
        }
        return parseZoneName(text, at, cal);
    }

    // The longest of the zones' names, in any case, that the text holds at `at`.
    private int parseZoneName(String text, int at, Calendar cal) {
        String[][] rows = formatData.zoneRows();
        int bestRow = -1;
        int bestColumn = -1;
        int bestLength = 0;
        for (int i = 0; i < rows.length; i++) {
            for (int c = DateFormatSymbols.ZONE_LONG; c <= DateFormatSymbols.ZONE_DAYLIGHT_SHORT; c++) {
                String name = rows[i][c];
                if (name.length() > bestLength && text.regionMatches(true, at, name, 0, name.length())) {
                    bestRow = i;
                    bestColumn = c;
                    bestLength = name.length();
                }
            }
        }
        if (bestRow < 0)
            return -1;
        String id = rows[bestRow][DateFormatSymbols.ZONE_ID];
        setOffset(cal, TimeZone.getTimeZone(id).getRawOffset(), daylightOffset(bestColumn));
        adoptZone(id);
        return at + bestLength;
    }

    private int matchZoneNames(String text, int at, String[] row, Calendar cal, TimeZone zone) {
        int bestColumn = -1;
        int bestLength = 0;
        for (int c = DateFormatSymbols.ZONE_LONG; c <= DateFormatSymbols.ZONE_DAYLIGHT_SHORT; c++) {
            String name = row[c];
            if (name.length() > bestLength && text.regionMatches(true, at, name, 0, name.length())) {
                bestColumn = c;
                bestLength = name.length();
            }
        }
        if (bestColumn < 0)
            return -1;
        setOffset(cal, zone.getRawOffset(), daylightOffset(bestColumn));
        return at + bestLength;
    }

    // A daylight name means an hour of saving, also for a zone that keeps none.
    private static int daylightOffset(int column) {
        boolean daylight = column == DateFormatSymbols.ZONE_DAYLIGHT_LONG
                || column == DateFormatSymbols.ZONE_DAYLIGHT_SHORT;
        return daylight ? HOUR_MS : 0;
    }

    // A zone named in the text becomes the format's own, as programs of this format expect.
    private void adoptZone(String id) {
        calendar.setTimeZone(TimeZone.getTimeZone(id));
    }

    private static void setOffset(Calendar cal, int raw, int dst) {
        cal.set(Calendar.ZONE_OFFSET, raw);
        cal.set(Calendar.DST_OFFSET, dst);
    }

    public int hashCode() {
        return pattern.hashCode();
    }

    public boolean equals(Object obj) {
        return super.equals(obj) && pattern.equals(((SimpleDateFormat) obj).pattern);
    }

    public Object clone() {
        SimpleDateFormat other = (SimpleDateFormat) super.clone();
        other.formatData = (DateFormatSymbols) formatData.clone();
        return other;
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (pattern == null || formatData == null || calendar == null || numberFormat == null)
            throw new java.io.InvalidObjectException("date format without its pattern or data");
        if (defaultCenturyStart == null) {
            Calendar c = (Calendar) calendar.clone();
            c.setTime(new Date());
            c.add(Calendar.YEAR, -CENTURY_LOOKBACK_YEARS);
            defaultCenturyStart = c.getTime();
        }
        set2DigitYearStart(defaultCenturyStart);
    }
}
