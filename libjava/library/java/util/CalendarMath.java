package java.util;

/**
 * Day arithmetic of the Gregorian and Julian calendars over fixed day numbers, where day 1 is
 * January 1 of year 1 in the proleptic Gregorian calendar. Years are astronomical: 0 is 1 BC.
 */
final class CalendarMath {
    private CalendarMath() {
    }

    static final long DAY_MS = 24L * 60 * 60 * 1000;
    /** The fixed day of January 1, 1970, where Java's time starts. */
    static final long EPOCH_FIXED = 719163;
    /** January 1 of year 1 in the Julian calendar, as a fixed day. */
    private static final long JULIAN_EPOCH_FIXED = -1;

    private static final int DAYS_IN_400_YEARS = 146097;
    private static final int DAYS_IN_100_YEARS = 36524;
    private static final int DAYS_IN_4_YEARS = 1461;
    private static final int DAYS_IN_YEAR = 365;

    private static final int[] MONTH_DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

    static long floorDiv(long a, long b) {
        long q = a / b;
        return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    }

    static long floorMod(long a, long b) {
        return a - floorDiv(a, b) * b;
    }

    static boolean isGregorianLeap(long year) {
        return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
    }

    static boolean isJulianLeap(long year) {
        return floorMod(year, 4) == 0;
    }

    static int monthLength(int month, boolean leap) {
        return month == Calendar.FEBRUARY && leap ? 29 : MONTH_DAYS[month];
    }

    // Days before the first of a month (0 to 11), counting February as 30 days and correcting.
    private static long daysBeforeMonth(int month, boolean leap) {
        long m = month + 1;
        long days = floorDiv(367 * m - 362, 12);
        if (m > 2)
            days -= leap ? 1 : 2;
        return days;
    }

    static long fixedFromGregorian(long year, int month, int day) {
        long y = year - 1;
        return DAYS_IN_YEAR * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400)
                + daysBeforeMonth(month, isGregorianLeap(year)) + day;
    }

    static long fixedFromJulian(long year, int month, int day) {
        long y = year - 1;
        return JULIAN_EPOCH_FIXED - 1 + DAYS_IN_YEAR * y + floorDiv(y, 4)
                + daysBeforeMonth(month, isJulianLeap(year)) + day;
    }

    static long gregorianYear(long fixed) {
        long d0 = fixed - 1;
        long n400 = floorDiv(d0, DAYS_IN_400_YEARS);
        long d1 = floorMod(d0, DAYS_IN_400_YEARS);
        long n100 = d1 / DAYS_IN_100_YEARS;
        long d2 = d1 % DAYS_IN_100_YEARS;
        long n4 = d2 / DAYS_IN_4_YEARS;
        long d3 = d2 % DAYS_IN_4_YEARS;
        long n1 = d3 / DAYS_IN_YEAR;
        long year = 400 * n400 + 100 * n100 + 4 * n4 + n1;
        return (n100 == 4 || n1 == 4) ? year : year + 1;
    }

    static long julianYear(long fixed) {
        return floorDiv(4 * (fixed - JULIAN_EPOCH_FIXED) + 1464, DAYS_IN_4_YEARS);
    }

    /** Year, month (0 to 11), day of month and day of year of a fixed day. */
    static int[] dateOf(long fixed, boolean julian) {
        long year = julian ? julianYear(fixed) : gregorianYear(fixed);
        boolean leap = julian ? isJulianLeap(year) : isGregorianLeap(year);
        long yearStart = julian ? fixedFromJulian(year, 0, 1) : fixedFromGregorian(year, 0, 1);
        int dayOfYear = (int) (fixed - yearStart) + 1;
        int month = 0;
        while (month < 11 && dayOfYear > daysBeforeMonth(month + 1, leap))
            month++;
        int day = dayOfYear - (int) daysBeforeMonth(month, leap);
        return new int[] {(int) year, month, day, dayOfYear};
    }

    /** Calendar's day of the week, SUNDAY (1) to SATURDAY (7): fixed day 0 was a Sunday. */
    static int dayOfWeek(long fixed) {
        return (int) floorMod(fixed, 7) + Calendar.SUNDAY;
    }
}
