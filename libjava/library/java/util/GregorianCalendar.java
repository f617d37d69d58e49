package java.util;

/**
 * The calendar of most of the world: the Julian calendar until the change (October 15, 1582 by
 * default) and the Gregorian one from then on, with eras BC and AD.
 */
public class GregorianCalendar extends Calendar {
    private static final long serialVersionUID = -8125100834729963327L;

    public static final int BC = 0;
    public static final int AD = 1;

    private static final long DEFAULT_CUTOVER = -12219292800000L;
    private static final int DEFAULT_YEAR = 1970;

    private static final int MINUTE_MS = 60 * 1000;
    private static final int HOUR_MS = 60 * MINUTE_MS;
    private static final int HALF_DAY_MS = 12 * HOUR_MS;
    private static final int DAYS_IN_WEEK = 7;
    private static final int MONTHS_IN_YEAR = 12;
    private static final int HOURS_IN_HALF_DAY = 12;

    // Per field: least minimum, greatest minimum, least maximum, greatest maximum.
    private static final int[][] LIMITS = {
        {BC, BC, AD, AD},
        {1, 1, 292269054, 292278994},
        {JANUARY, JANUARY, DECEMBER, DECEMBER},
        {1, 1, 52, 53},
        {0, 0, 4, 6},
        {1, 1, 28, 31},
        {1, 1, 365, 366},
        {SUNDAY, SUNDAY, SATURDAY, SATURDAY},
        {1, 1, 4, 6},
        {AM, AM, PM, PM},
        {0, 0, 11, 11},
        {0, 0, 23, 23},
        {0, 0, 59, 59},
        {0, 0, 59, 59},
        {0, 0, 999, 999},
        {-13 * HOUR_MS, -13 * HOUR_MS, 14 * HOUR_MS, 14 * HOUR_MS},
        {0, 0, 0, 2 * HOUR_MS},
    };
    private static final int LEAST_MIN = 0;
    private static final int GREATEST_MIN = 1;
    private static final int LEAST_MAX = 2;
    private static final int GREATEST_MAX = 3;

    private long gregorianCutover = DEFAULT_CUTOVER;
    private transient long cutoverFixed = fixedOfMoment(DEFAULT_CUTOVER);
    private transient int cutoverYear = 1582;

    public GregorianCalendar() {
        this(TimeZone.getDefault(), Locale.getDefault());
    }

    public GregorianCalendar(TimeZone zone) {
        this(zone, Locale.getDefault());
    }

    public GregorianCalendar(Locale aLocale) {
        this(TimeZone.getDefault(), aLocale);
    }

    public GregorianCalendar(TimeZone zone, Locale aLocale) {
        super(zone, aLocale);
        setTimeInMillis(System.currentTimeMillis());
    }

    public GregorianCalendar(int year, int month, int date) {
        this(year, month, date, 0, 0, 0);
    }

    public GregorianCalendar(int year, int month, int date, int hour, int minute) {
        this(year, month, date, hour, minute, 0);
    }

    public GregorianCalendar(int year, int month, int date, int hour, int minute, int second) {
        super(TimeZone.getDefault(), Locale.getDefault());
        clear();
        set(ERA, AD);
        set(year, month, date, hour, minute, second);
    }

    private static long fixedOfMoment(long millis) {
        return CalendarMath.EPOCH_FIXED + CalendarMath.floorDiv(millis, CalendarMath.DAY_MS);
    }

    public void setGregorianChange(Date date) {
        gregorianCutover = date.getTime();
        cutoverFixed = fixedOfMoment(gregorianCutover);
        cutoverYear = CalendarMath.dateOf(cutoverFixed, false)[0];
        if (isTimeSet || areFieldsSet) {
            long t = getTimeInMillis();
            setTimeInMillis(t);
        }
    }

    public final Date getGregorianChange() {
        return new Date(gregorianCutover);
    }

    public boolean isLeapYear(int year) {
        return year >= cutoverYear ? CalendarMath.isGregorianLeap(year)
                                   : CalendarMath.isJulianLeap(year);
    }

    private boolean isJulianDay(long fixed) {
        return fixed < cutoverFixed;
    }

    /** The fixed day of a date, in the Julian calendar when it falls before the change. */
    private long fixedOfDate(long year, int month, int day) {
        long gregorian = CalendarMath.fixedFromGregorian(year, month, day);
        return isJulianDay(gregorian) ? CalendarMath.fixedFromJulian(year, month, day) : gregorian;
    }

    private boolean isLeapAstronomical(long year) {
        long jan1 = CalendarMath.fixedFromGregorian(year, JANUARY, 1);
        return isJulianDay(jan1) ? CalendarMath.isJulianLeap(year)
                                 : CalendarMath.isGregorianLeap(year);
    }

    private int monthLength(long year, int month) {
        return CalendarMath.monthLength(month, isLeapAstronomical(year));
    }

    private int yearLength(long year) {
        return (int) (fixedOfDate(year + 1, JANUARY, 1) - fixedOfDate(year, JANUARY, 1));
    }

    protected void computeFields() {
        TimeZone zone = getTimeZone();
        int raw = zone.getRawOffset();
        setDateFields(time + raw);
        int dst = zone.getOffset(fields[ERA], fields[YEAR], fields[MONTH], fields[DAY_OF_MONTH],
                          fields[DAY_OF_WEEK], millisInDay(time + raw))
                - raw;
        if (dst != 0)
            setDateFields(time + raw + dst);
        fields[ZONE_OFFSET] = raw;
        fields[DST_OFFSET] = dst;
    }

    private static int millisInDay(long local) {
        return (int) CalendarMath.floorMod(local, CalendarMath.DAY_MS);
    }

    private void setDateFields(long local) {
        long fixed = fixedOfMoment(local);
        int[] date = CalendarMath.dateOf(fixed, isJulianDay(fixed));
        int year = date[0];
        int dayOfWeek = CalendarMath.dayOfWeek(fixed);
        // Days are counted from the first of the month and year as the calendar of that day
        // gave them, so that across the change October 15, 1582 is the month's fifth day.
        int dayOfYear = (int) (fixed - fixedOfDate(year, JANUARY, 1)) + 1;
        int dayOfMonthCount = (int) (fixed - fixedOfDate(year, date[1], 1)) + 1;
        fields[ERA] = year > 0 ? AD : BC;
        fields[YEAR] = year > 0 ? year : 1 - year;
        fields[MONTH] = date[1];
        fields[DAY_OF_MONTH] = date[2];
        fields[DAY_OF_YEAR] = dayOfYear;
        fields[DAY_OF_WEEK] = dayOfWeek;
        fields[DAY_OF_WEEK_IN_MONTH] = (dayOfMonthCount - 1) / DAYS_IN_WEEK + 1;
        fields[WEEK_OF_MONTH] = weekNumber(dayOfMonthCount, dayOfWeek);
        fields[WEEK_OF_YEAR] = weekOfYear(year, dayOfYear, dayOfWeek);
        int millis = millisInDay(local);
        fields[MILLISECOND] = millis % 1000;
        millis /= 1000;
        fields[SECOND] = millis % 60;
        millis /= 60;
        fields[MINUTE] = millis % 60;
        int hour = millis / 60;
        fields[HOUR_OF_DAY] = hour;
        fields[AM_PM] = hour / HOURS_IN_HALF_DAY;
        fields[HOUR] = hour % HOURS_IN_HALF_DAY;
    }

    // Day of the week relative to the first day of the week, 0 to 6.
    private int relativeDayOfWeek(int dayOfWeek) {
        return (int) CalendarMath.floorMod(dayOfWeek - getFirstDayOfWeek(), DAYS_IN_WEEK);
    }

    /** The week of a period (month or year) in which a day falls; 0 before the first week. */
    private int weekNumber(int dayOfPeriod, int dayOfWeek) {
        int periodStart = (int) CalendarMath.floorMod(
                relativeDayOfWeek(dayOfWeek) - (dayOfPeriod - 1), DAYS_IN_WEEK);
        int week = (dayOfPeriod + periodStart - 1) / DAYS_IN_WEEK;
        if (DAYS_IN_WEEK - periodStart >= getMinimalDaysInFirstWeek())
            week++;
        return week;
    }

    private int weekOfYear(int year, int dayOfYear, int dayOfWeek) {
        int week = weekNumber(dayOfYear, dayOfWeek);
        if (week == 0)
            return weekNumber(dayOfYear + yearLength(year - 1), dayOfWeek);
        // A week that runs into the next year is that year's first when it has enough days there.
        int daysInNextYear = dayOfYear - relativeDayOfWeek(dayOfWeek) + DAYS_IN_WEEK - 1
                - yearLength(year);
        if (daysInNextYear >= getMinimalDaysInFirstWeek())
            return 1;
        return week;
    }

    /** The fixed day on which a period's first week starts. */
    private long firstWeekStart(long periodStart) {
        int relative = relativeDayOfWeek(CalendarMath.dayOfWeek(periodStart));
        long start = periodStart - relative;
        if (DAYS_IN_WEEK - relative < getMinimalDaysInFirstWeek())
            start += DAYS_IN_WEEK;
        return start;
    }

    protected void computeTime() {
        if (!isLenient())
            checkFields();
        long year = internalGet(YEAR, DEFAULT_YEAR);
        if (internalGet(ERA, AD) == BC)
            year = 1 - year;
        long monthValue = internalGet(MONTH, JANUARY);
        year += CalendarMath.floorDiv(monthValue, MONTHS_IN_YEAR);
        int month = (int) CalendarMath.floorMod(monthValue, MONTHS_IN_YEAR);
        long fixed = fixedOfFields(year, month);
        long local = (fixed - CalendarMath.EPOCH_FIXED) * CalendarMath.DAY_MS + millisOfFields();
        time = local - zoneOffsets(local);
    }

    private static final int BY_DAY_OF_MONTH = 0;
    private static final int BY_WEEK_OF_MONTH = 1;
    private static final int BY_DAY_OF_WEEK_IN_MONTH = 2;
    private static final int BY_WEEK_OF_YEAR = 3;
    private static final int BY_DAY_OF_YEAR = 4;

    // The rival ways of naming the day; the most recently set wins, the day of the month on ties.
    private int dayRule() {
        int dayOfWeek = stampOf(DAY_OF_WEEK);
        int[] stamps = {
            stampOf(DAY_OF_MONTH),
            withDayOfWeek(stampOf(WEEK_OF_MONTH), dayOfWeek),
            withDayOfWeek(stampOf(DAY_OF_WEEK_IN_MONTH), dayOfWeek),
            withDayOfWeek(stampOf(WEEK_OF_YEAR), dayOfWeek),
            stampOf(DAY_OF_YEAR),
        };
        int best = BY_DAY_OF_MONTH;
        for (int i = 1; i < stamps.length; i++) {
            if (stamps[i] > stamps[best])
                best = i;
        }
        return best;
    }

    private static int withDayOfWeek(int stamp, int dayOfWeekStamp) {
        return stamp == UNSET ? UNSET : Math.max(stamp, dayOfWeekStamp);
    }

    private long fixedOfFields(long year, int month) {
        int dayOfWeek = internalGet(DAY_OF_WEEK, getFirstDayOfWeek());
        switch (dayRule()) {
        case BY_WEEK_OF_MONTH: {
            long start = firstWeekStart(fixedOfDate(year, month, 1));
            return start + (long) (internalGet(WEEK_OF_MONTH) - 1) * DAYS_IN_WEEK
                    + relativeDayOfWeek(dayOfWeek);
        }
        case BY_DAY_OF_WEEK_IN_MONTH: {
            int n = internalGet(DAY_OF_WEEK_IN_MONTH, 1);
            if (n > 0) {
                long first = fixedOfDate(year, month, 1);
                long match = first
                        + CalendarMath.floorMod(dayOfWeek - CalendarMath.dayOfWeek(first),
                                DAYS_IN_WEEK);
                return match + (long) (n - 1) * DAYS_IN_WEEK;
            }
            long last = fixedOfDate(year, month, 1) + monthLength(year, month) - 1;
            long match = last
                    - CalendarMath.floorMod(CalendarMath.dayOfWeek(last) - dayOfWeek, DAYS_IN_WEEK);
            return match + (long) (n + 1) * DAYS_IN_WEEK;
        }
        case BY_WEEK_OF_YEAR: {
            long start = firstWeekStart(fixedOfDate(year, JANUARY, 1));
            return start + (long) (internalGet(WEEK_OF_YEAR) - 1) * DAYS_IN_WEEK
                    + relativeDayOfWeek(dayOfWeek);
        }
        case BY_DAY_OF_YEAR:
            return fixedOfDate(year, JANUARY, 1) + internalGet(DAY_OF_YEAR) - 1;
        default:
            return fixedOfDate(year, month, 1) + internalGet(DAY_OF_MONTH, 1) - 1;
        }
    }

    private long millisOfFields() {
        long hour;
        if (stampOf(HOUR_OF_DAY) >= Math.max(stampOf(AM_PM), stampOf(HOUR)))
            hour = internalGet(HOUR_OF_DAY);
        else
            hour = (long) internalGet(AM_PM) * HOURS_IN_HALF_DAY + internalGet(HOUR);
        return ((hour * 60 + internalGet(MINUTE)) * 60 + internalGet(SECOND)) * 1000
                + internalGet(MILLISECOND);
    }

    // The zone and daylight offsets at a local time, unless the fields name them.
    private long zoneOffsets(long local) {
        TimeZone zone = getTimeZone();
        int raw = stampOf(ZONE_OFFSET) > COMPUTED ? internalGet(ZONE_OFFSET) : zone.getRawOffset();
        if (stampOf(DST_OFFSET) > COMPUTED)
            return raw + internalGet(DST_OFFSET);
        long fixed = fixedOfMoment(local);
        int[] date = CalendarMath.dateOf(fixed, isJulianDay(fixed));
        int era = date[0] > 0 ? AD : BC;
        int year = date[0] > 0 ? date[0] : 1 - date[0];
        int dst = zone.getOffset(era, year, date[1], date[2], CalendarMath.dayOfWeek(fixed),
                          millisInDay(local))
                - zone.getRawOffset();
        return (long) raw + dst;
    }

    // Outside lenient mode, a field set out of its range is an error rather than a carry.
    private void checkFields() {
        for (int field = 0; field < FIELD_COUNT; field++) {
            if (stampOf(field) <= COMPUTED)
                continue;
            int value = internalGet(field);
            int max = LIMITS[field][GREATEST_MAX];
            if (field == DAY_OF_MONTH || field == DAY_OF_YEAR) {
                long year = internalGet(YEAR, DEFAULT_YEAR);
                if (internalGet(ERA, AD) == BC)
                    year = 1 - year;
                max = field == DAY_OF_MONTH ? monthLength(year, internalGet(MONTH, JANUARY) % 12)
                                            : yearLength(year);
            }
            if (value < LIMITS[field][LEAST_MIN] || value > max)
                throw new IllegalArgumentException(fieldName(field));
        }
    }

    /** Refuses what add and roll cannot move: the zone's offsets and no field at all. */
    private static void checkMovable(int field) {
        if (field == ZONE_OFFSET || field == DST_OFFSET || field < 0 || field >= FIELD_COUNT)
            throw new IllegalArgumentException();
    }

    public void add(int field, int amount) {
        checkMovable(field);
        if (amount == 0)
            return;
        complete();
        boolean wasLenient = isLenient();
        setLenient(true);
        try {
            switch (field) {
            case ERA:
                set(ERA, get(ERA) + amount);
                pinDayOfMonth();
                break;
            case YEAR:
            case MONTH:
                addMonths(field == YEAR ? (long) amount * MONTHS_IN_YEAR : amount);
                break;
            case WEEK_OF_YEAR:
            case WEEK_OF_MONTH:
            case DAY_OF_WEEK_IN_MONTH:
                addDays((long) amount * DAYS_IN_WEEK);
                break;
            case DAY_OF_MONTH:
            case DAY_OF_YEAR:
            case DAY_OF_WEEK:
                addDays(amount);
                break;
            case AM_PM:
                setTimeInMillis(getTimeInMillis() + (long) amount * HALF_DAY_MS);
                break;
            case HOUR:
            case HOUR_OF_DAY:
                setTimeInMillis(getTimeInMillis() + (long) amount * HOUR_MS);
                break;
            case MINUTE:
                setTimeInMillis(getTimeInMillis() + (long) amount * MINUTE_MS);
                break;
            case SECOND:
                setTimeInMillis(getTimeInMillis() + (long) amount * 1000);
                break;
            default:
                setTimeInMillis(getTimeInMillis() + amount);
            }
            complete();
        } finally {
            setLenient(wasLenient);
        }
    }

    private long astronomicalYear() {
        return fields[ERA] == BC ? 1 - fields[YEAR] : fields[YEAR];
    }

    private void setAstronomicalYear(long year) {
        set(ERA, year > 0 ? AD : BC);
        set(YEAR, (int) (year > 0 ? year : 1 - year));
    }

    private void addMonths(long months) {
        long total = astronomicalYear() * MONTHS_IN_YEAR + fields[MONTH] + months;
        long year = CalendarMath.floorDiv(total, MONTHS_IN_YEAR);
        int month = (int) CalendarMath.floorMod(total, MONTHS_IN_YEAR);
        int day = Math.min(fields[DAY_OF_MONTH], monthLength(year, month));
        setAstronomicalYear(year);
        set(MONTH, month);
        set(DAY_OF_MONTH, day);
    }

    private void addDays(long days) {
        set(DAY_OF_MONTH, (int) (fields[DAY_OF_MONTH] + days));
    }

    private void pinDayOfMonth() {
        complete();
        int length = monthLength(astronomicalYear(), fields[MONTH]);
        if (fields[DAY_OF_MONTH] > length)
            set(DAY_OF_MONTH, length);
    }

    public void roll(int field, boolean up) {
        roll(field, up ? 1 : -1);
    }

    /** Adds to one field, wrapping within its range and changing no larger field. */
    public void roll(int field, int amount) {
        checkMovable(field);
        if (amount == 0)
            return;
        complete();
        boolean wasLenient = isLenient();
        setLenient(true);
        try {
            switch (field) {
            case DAY_OF_WEEK: {
                int relative = relativeDayOfWeek(fields[DAY_OF_WEEK]);
                int target = (int) CalendarMath.floorMod(relative + amount, DAYS_IN_WEEK);
                addDays(target - relative);
                break;
            }
            case DAY_OF_WEEK_IN_MONTH: {
                int day = fields[DAY_OF_MONTH];
                int length = monthLength(astronomicalYear(), fields[MONTH]);
                int first = (day - 1) % DAYS_IN_WEEK + 1;
                int count = (length - first) / DAYS_IN_WEEK + 1;
                int index = (int) CalendarMath.floorMod((day - first) / DAYS_IN_WEEK + amount,
                        count);
                set(DAY_OF_MONTH, first + index * DAYS_IN_WEEK);
                break;
            }
            case WEEK_OF_YEAR:
            case WEEK_OF_MONTH: {
                int dayOfWeek = fields[DAY_OF_WEEK];
                int min = getMinimum(field);
                int max = getActualMaximum(field);
                set(field, wrap(fields[field], amount, min, max));
                set(DAY_OF_WEEK, dayOfWeek);
                break;
            }
            case HOUR:
            case HOUR_OF_DAY:
            case AM_PM:
            case MINUTE:
            case SECOND:
            case MILLISECOND: {
                int value = fields[field];
                int next = wrap(value, amount, getMinimum(field), getMaximum(field));
                long unit = field == AM_PM ? HALF_DAY_MS
                        : field == HOUR || field == HOUR_OF_DAY ? HOUR_MS
                        : field == MINUTE ? MINUTE_MS
                        : field == SECOND ? 1000 : 1;
                setTimeInMillis(getTimeInMillis() + (next - value) * unit);
                break;
            }
            default: {
                int max = field == DAY_OF_MONTH
                        ? monthLength(astronomicalYear(), fields[MONTH])
                        : field == DAY_OF_YEAR ? yearLength(astronomicalYear())
                                               : getMaximum(field);
                set(field, wrap(fields[field], amount, getMinimum(field), max));
                if (field == MONTH || field == YEAR || field == ERA)
                    pinDayAfterRoll();
            }
            }
            complete();
        } finally {
            setLenient(wasLenient);
        }
    }

    private void pinDayAfterRoll() {
        long year = fields[ERA] == BC ? 1 - fields[YEAR] : fields[YEAR];
        int length = monthLength(year, fields[MONTH]);
        if (fields[DAY_OF_MONTH] > length)
            set(DAY_OF_MONTH, length);
    }

    private static int wrap(int value, int amount, int min, int max) {
        return min + (int) CalendarMath.floorMod((long) value - min + amount, (long) max - min + 1);
    }

    public int getMinimum(int field) {
        return LIMITS[field][LEAST_MIN];
    }

    public int getMaximum(int field) {
        return LIMITS[field][GREATEST_MAX];
    }

    public int getGreatestMinimum(int field) {
        return LIMITS[field][GREATEST_MIN];
    }

    public int getLeastMaximum(int field) {
        return LIMITS[field][LEAST_MAX];
    }

    public int getActualMaximum(int field) {
        complete();
        switch (field) {
        case DAY_OF_MONTH:
            return monthLength(astronomicalYear(), fields[MONTH]);
        case DAY_OF_YEAR:
            return yearLength(astronomicalYear());
        case WEEK_OF_YEAR:
        case WEEK_OF_MONTH:
        case DAY_OF_WEEK_IN_MONTH:
            return super.getActualMaximum(field);
        default:
            return getMaximum(field);
        }
    }

    public boolean equals(Object obj) {
        return obj instanceof GregorianCalendar && super.equals(obj)
                && gregorianCutover == ((GregorianCalendar) obj).gregorianCutover;
    }

    public int hashCode() {
        return super.hashCode() ^ (int) gregorianCutover;
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        cutoverFixed = fixedOfMoment(gregorianCutover);
        cutoverYear = CalendarMath.dateOf(cutoverFixed, false)[0];
    }
}
