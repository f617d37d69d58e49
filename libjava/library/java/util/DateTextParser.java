package java.util;

/**
 * Date.parse: a date of the forms that mail and news headers use, "Sat, 12 Aug 1995 13:30:00 GMT",
 * "Aug 12, 1995 1:30 PM", "8/12/95" and the like. Without a zone the time is local.
 */
final class DateTextParser {
    private static final int UNSET = Integer.MIN_VALUE;
    private static final int TWO_DIGIT_YEAR_BASE = 1900;
    private static final int FIRST_TWO_DIGIT_YEAR = 70;
    private static final int CENTURY = 100;
    private static final int HOURS_IN_HALF_DAY = 12;
    private static final int MINUTE_MS = 60 * 1000;

    // Zones the format names, with their offsets in minutes east of UTC.
    private static final String[] ZONE_NAMES = {
        "GMT", "UT", "UTC", "EST", "EDT", "CST", "CDT", "MST", "MDT", "PST", "PDT",
    };
    private static final int[] ZONE_MINUTES = {
        0, 0, 0, -300, -240, -360, -300, -420, -360, -480, -420,
    };
    private static final String[] DAY_WORDS = {
        "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY",
    };
    private static final String[] MONTH_WORDS = {
        "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER",
        "OCTOBER", "NOVEMBER", "DECEMBER",
    };
    private static final int SHORTEST_WORD = 3;

    private final String text;
    private int pos;
    private int year = UNSET;
    private int month = UNSET;
    private int day = UNSET;
    private int hour = UNSET;
    private int minute = UNSET;
    private int second = UNSET;
    private int zoneMinutes = UNSET;
    private int halfDay = UNSET;

    DateTextParser(String text) {
        if (text == null)
            throw new IllegalArgumentException();
        this.text = text;
    }

    long parse() {
        int previous = 0;
        while (pos < text.length()) {
            char c = text.charAt(pos);
            if (c == '(') {
                skipComment();
            } else if (c >= '0' && c <= '9') {
                number(previous);
            } else if (Character.isLetter(c)) {
                word();
            } else {
                if (c == '+' || c == '-')
                    previous = c;
                else if (c != ' ' && c != ',' && c != '\t' && c != '\r' && c != '\n'
                        && c != '/' && c != ':' && c != '.')
                    throw new IllegalArgumentException();
                pos++;
                continue;
            }
            previous = 0;
        }
        return result();
    }

    private void skipComment() {
        int depth = 0;
        do {
            char c = text.charAt(pos++);
            if (c == '(')
                depth++;
            else if (c == ')')
                depth--;
        } while (depth > 0 && pos < text.length());
    }

    private void number(int sign) {
        int start = pos;
        int n = 0;
        while (pos < text.length() && text.charAt(pos) >= '0' && text.charAt(pos) <= '9') {
            n = n * 10 + (text.charAt(pos) - '0');
            if (n > 1000000)
                throw new IllegalArgumentException();
            pos++;
        }
        int digits = pos - start;
        char next = pos < text.length() ? text.charAt(pos) : ' ';
        if (sign != 0 && year != UNSET) {
            // An offset from GMT: "+0900" or "-5".
            int minutes = digits <= 2 ? n * 60 : (n / CENTURY) * 60 + n % CENTURY;
            zoneMinutes = sign == '-' ? -minutes : minutes;
        } else if (n >= FIRST_TWO_DIGIT_YEAR && year == UNSET && next != ':') {
            year = n;
        } else if (next == ':') {
            if (hour == UNSET)
                hour = n;
            else if (minute == UNSET)
                minute = n;
            else
                throw new IllegalArgumentException();
        } else if (next == '/') {
            if (month == UNSET)
                month = n - 1;
            else if (day == UNSET)
                day = n;
            else
                throw new IllegalArgumentException();
        } else if (hour != UNSET && minute == UNSET) {
            minute = n;
        } else if (minute != UNSET && second == UNSET && hour != UNSET
                && text.charAt(start - 1) == ':') {
            second = n;
        } else if (day == UNSET) {
            day = n;
        } else if (year == UNSET) {
            year = n;
        } else {
            throw new IllegalArgumentException();
        }
    }

    private void word() {
        int start = pos;
        while (pos < text.length() && Character.isLetter(text.charAt(pos)))
            pos++;
        String w = text.substring(start, pos).toUpperCase();
        if (w.equals("AM") || w.equals("PM")) {
            halfDay = w.equals("AM") ? 0 : 1;
            return;
        }
        for (int i = 0; i < ZONE_NAMES.length; i++) {
            if (w.equals(ZONE_NAMES[i])) {
                zoneMinutes = ZONE_MINUTES[i];
                return;
            }
        }
        if (w.length() < SHORTEST_WORD)
            throw new IllegalArgumentException();
        for (int i = 0; i < DAY_WORDS.length; i++) {
            if (DAY_WORDS[i].startsWith(w))
                return;
        }
        for (int i = 0; i < MONTH_WORDS.length; i++) {
            if (MONTH_WORDS[i].startsWith(w)) {
                if (month != UNSET)
                    throw new IllegalArgumentException();
                month = i;
                return;
            }
        }
        throw new IllegalArgumentException();
    }

    private long result() {
        if (year == UNSET || month == UNSET || day == UNSET)
            throw new IllegalArgumentException();
        if (year < CENTURY)
            year += TWO_DIGIT_YEAR_BASE;
        int h = hour == UNSET ? 0 : hour;
        if (halfDay != UNSET) {
            if (h > HOURS_IN_HALF_DAY)
                throw new IllegalArgumentException();
            h = h % HOURS_IN_HALF_DAY + halfDay * HOURS_IN_HALF_DAY;
        }
        TimeZone zone = zoneMinutes == UNSET ? TimeZone.getDefault()
                                             : TimeZone.getTimeZone(ZoneTable.GMT_ID);
        GregorianCalendar cal = new GregorianCalendar(zone, Locale.US);
        cal.clear();
        cal.set(year, month, day, h, minute == UNSET ? 0 : minute, second == UNSET ? 0 : second);
        long t = cal.getTimeInMillis();
        if (zoneMinutes != UNSET)
            t -= (long) zoneMinutes * MINUTE_MS;
        return t;
    }
}
