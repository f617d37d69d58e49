package java.util;

/**
 * A zone of a fixed offset and one yearly daylight-saving rule of the Gregorian calendar. A rule's
 * day is an exact day of the month (day of week 0), the nth or, counted from the end, the -nth day
 * of a week in the month, or the first such day on or after (day of week negated) or on or before
 * (day and day of week negated) a day of the month. The start time is in standard time, the end
 * time in daylight time.
 */
public class SimpleTimeZone extends TimeZone {
    private static final long serialVersionUID = -403250971215465050L;

    private static final int HOUR = 60 * 60 * 1000;
    private static final int DAY = 24 * HOUR;

    // Serial fields, in the published order.
    private int startMonth;
    private int startDay;
    private int startDayOfWeek;
    private int startTime;
    private int endMonth;
    private int endDay;
    private int endDayOfWeek;
    private int endTime;
    private int startYear;
    private int rawOffset;
    private boolean useDaylight;
    private int dstSavings = HOUR;

    public SimpleTimeZone(int rawOffset, String ID) {
        this.rawOffset = rawOffset;
        setID(ID);
    }

    public SimpleTimeZone(int rawOffset, String ID, int startMonth, int startDay,
            int startDayOfWeek, int startTime, int endMonth, int endDay, int endDayOfWeek,
            int endTime) {
        this(rawOffset, ID);
        setStartRule(startMonth, startDay, startDayOfWeek, startTime);
        setEndRule(endMonth, endDay, endDayOfWeek, endTime);
    }

    public SimpleTimeZone(int rawOffset, String ID, int startMonth, int startDay,
            int startDayOfWeek, int startTime, int endMonth, int endDay, int endDayOfWeek,
            int endTime, int dstSavings) {
        this(rawOffset, ID, startMonth, startDay, startDayOfWeek, startTime, endMonth, endDay,
                endDayOfWeek, endTime);
        setDSTSavings(dstSavings);
    }

    public void setStartYear(int year) {
        startYear = year;
    }

    public void setStartRule(int month, int dayOfWeekInMonth, int dayOfWeek, int time) {
        checkRule(month, dayOfWeekInMonth, dayOfWeek, time);
        startMonth = month;
        startDay = dayOfWeekInMonth;
        startDayOfWeek = dayOfWeek;
        startTime = time;
        useDaylight = true;
    }

    public void setEndRule(int month, int dayOfWeekInMonth, int dayOfWeek, int time) {
        checkRule(month, dayOfWeekInMonth, dayOfWeek, time);
        endMonth = month;
        endDay = dayOfWeekInMonth;
        endDayOfWeek = dayOfWeek;
        endTime = time;
        useDaylight = true;
    }

    private static final int WEEKS_IN_MONTH = 5;
    private static final int MONTH_DAYS_MAX = 31;

    private static void checkRule(int month, int day, int dayOfWeek, int time) {
        if (month < Calendar.JANUARY || month > Calendar.DECEMBER)
            throw new IllegalArgumentException("Illegal month " + month);
        if (time < 0 || time > DAY)
            throw new IllegalArgumentException("Illegal time " + time);
        if (dayOfWeek == 0) {
            if (day < 1 || day > MONTH_DAYS_MAX)
                throw new IllegalArgumentException("Illegal day " + day);
            return;
        }
        int weekday = dayOfWeek < 0 ? -dayOfWeek : dayOfWeek;
        if (weekday > Calendar.SATURDAY)
            throw new IllegalArgumentException("Illegal day of week " + dayOfWeek);
        if (dayOfWeek > 0 && (day == 0 || day < -WEEKS_IN_MONTH || day > WEEKS_IN_MONTH))
            throw new IllegalArgumentException("Illegal day of week in month " + day);
        if (dayOfWeek < 0 && (day == 0 || day < -MONTH_DAYS_MAX || day > MONTH_DAYS_MAX))
            throw new IllegalArgumentException("Illegal day " + day);
    }

    public void setDSTSavings(int millisSavedDuringDST) {
        if (millisSavedDuringDST <= 0)
            throw new IllegalArgumentException("Illegal DST savings " + millisSavedDuringDST);
        dstSavings = millisSavedDuringDST;
    }

    public int getDSTSavings() {
        return useDaylight ? dstSavings : 0;
    }

    public int getOffset(int era, int year, int month, int day, int dayOfWeek, int millis) {
        if (month < Calendar.JANUARY || month > Calendar.DECEMBER)
            throw new IllegalArgumentException("Illegal month " + month);
        if (!useDaylight || era != GregorianCalendar.AD || year < startYear)
            return rawOffset;
        long now = (long) day * DAY + millis;
        boolean afterStart = compareToRule(month, now, year, startMonth, startDay,
                startDayOfWeek, startTime) >= 0;
        boolean beforeEnd = compareToRule(month, now, year, endMonth, endDay, endDayOfWeek,
                endTime - dstSavings) < 0;
        boolean inDaylight = startMonth < endMonth || (startMonth == endMonth && startDay <= endDay)
                ? afterStart && beforeEnd
                : afterStart || beforeEnd;
        return inDaylight ? rawOffset + dstSavings : rawOffset;
    }

    // Where a moment (day of month x DAY + millis) of a month stands against a rule's moment.
    private static int compareToRule(int month, long now, int year, int ruleMonth, int ruleDay,
            int ruleDayOfWeek, int ruleTime) {
        if (month != ruleMonth)
            return month < ruleMonth ? -1 : 1;
        long first = CalendarMath.fixedFromGregorian(year, month, 1);
        int length = CalendarMath.monthLength(month, CalendarMath.isGregorianLeap(year));
        int day = ruleDayOfMonth(first, length, ruleDay, ruleDayOfWeek);
        long rule = (long) day * DAY + ruleTime;
        return now < rule ? -1 : now == rule ? 0 : 1;
    }

    private static int ruleDayOfMonth(long first, int length, int day, int dayOfWeek) {
        if (dayOfWeek == 0)
            return day;
        if (dayOfWeek > 0) {
            if (day > 0) {
                int firstMatch = 1 + (int) CalendarMath.floorMod(
                        dayOfWeek - CalendarMath.dayOfWeek(first), 7);
                return firstMatch + (day - 1) * 7;
            }
            long last = first + length - 1;
            int lastMatch = length
                    - (int) CalendarMath.floorMod(CalendarMath.dayOfWeek(last) - dayOfWeek, 7);
            return lastMatch + (day + 1) * 7;
        }
        int weekday = -dayOfWeek;
        if (day > 0) {
            long from = first + day - 1;
            return day + (int) CalendarMath.floorMod(weekday - CalendarMath.dayOfWeek(from), 7);
        }
        long to = first - day - 1;
        return -day - (int) CalendarMath.floorMod(CalendarMath.dayOfWeek(to) - weekday, 7);
    }

    public int getRawOffset() {
        return rawOffset;
    }

    public void setRawOffset(int offsetMillis) {
        rawOffset = offsetMillis;
    }

    public boolean useDaylightTime() {
        return useDaylight;
    }

    /** Whether the moment falls in daylight time here. */
    public boolean inDaylightTime(Date date) {
        if (!useDaylight)
            return false;
        long local = date.getTime() + rawOffset;
        long fixed = CalendarMath.EPOCH_FIXED + CalendarMath.floorDiv(local, CalendarMath.DAY_MS);
        int millis = (int) CalendarMath.floorMod(local, CalendarMath.DAY_MS);
        int[] ymd = CalendarMath.dateOf(fixed, false);
        int era = ymd[0] > 0 ? GregorianCalendar.AD : GregorianCalendar.BC;
        int year = ymd[0] > 0 ? ymd[0] : 1 - ymd[0];
        return getOffset(era, year, ymd[1], ymd[2], CalendarMath.dayOfWeek(fixed), millis)
                != rawOffset;
    }

    public boolean hasSameRules(TimeZone other) {
        if (!(other instanceof SimpleTimeZone))
            return false;
        SimpleTimeZone o = (SimpleTimeZone) other;
        return rawOffset == o.rawOffset && useDaylight == o.useDaylight
                && (!useDaylight
                        || (dstSavings == o.dstSavings && startMonth == o.startMonth
                                && startDay == o.startDay && startDayOfWeek == o.startDayOfWeek
                                && startTime == o.startTime && endMonth == o.endMonth
                                && endDay == o.endDay && endDayOfWeek == o.endDayOfWeek
                                && endTime == o.endTime && startYear == o.startYear));
    }

    public boolean equals(Object obj) {
        if (this == obj)
            return true;
        if (!(obj instanceof SimpleTimeZone))
            return false;
        return getID().equals(((SimpleTimeZone) obj).getID()) && hasSameRules((SimpleTimeZone) obj);
    }

    public synchronized int hashCode() {
        return startMonth ^ startDay ^ startDayOfWeek ^ startTime ^ endMonth ^ endDay
                ^ endDayOfWeek ^ endTime ^ rawOffset;
    }

    public String toString() {
        return getClass().getName() + "[id=" + getID() + ",offset=" + rawOffset + ",dstSavings="
                + dstSavings + ",useDaylight=" + useDaylight + ",startYear=" + startYear
                + ",startMonth=" + startMonth + ",startDay=" + startDay + ",startDayOfWeek="
                + startDayOfWeek + ",startTime=" + startTime + ",endMonth=" + endMonth
                + ",endDay=" + endDay + ",endDayOfWeek=" + endDayOfWeek + ",endTime=" + endTime
                + "]";
    }
}
