package java.util;

/**
 * A moment in time and its fields (year, month, day, hour...) in a zone and locale. Setting a
 * field marks the fields stale; they are computed again from the time when next read, and the
 * time from the fields, the most recently set deciding between rival fields.
 */
public abstract class Calendar implements java.io.Serializable, Cloneable {
    private static final long serialVersionUID = -1807547505821590642L;

    public static final int ERA = 0;
    public static final int YEAR = 1;
    public static final int MONTH = 2;
    public static final int WEEK_OF_YEAR = 3;
    public static final int WEEK_OF_MONTH = 4;
    public static final int DATE = 5;
    public static final int DAY_OF_MONTH = 5;
    public static final int DAY_OF_YEAR = 6;
    public static final int DAY_OF_WEEK = 7;
    public static final int DAY_OF_WEEK_IN_MONTH = 8;
    public static final int AM_PM = 9;
    public static final int HOUR = 10;
    public static final int HOUR_OF_DAY = 11;
    public static final int MINUTE = 12;
    public static final int SECOND = 13;
    public static final int MILLISECOND = 14;
    public static final int ZONE_OFFSET = 15;
    public static final int DST_OFFSET = 16;
    public static final int FIELD_COUNT = 17;

    public static final int SUNDAY = 1;
    public static final int MONDAY = 2;
    public static final int TUESDAY = 3;
    public static final int WEDNESDAY = 4;
    public static final int THURSDAY = 5;
    public static final int FRIDAY = 6;
    public static final int SATURDAY = 7;

    public static final int JANUARY = 0;
    public static final int FEBRUARY = 1;
    public static final int MARCH = 2;
    public static final int APRIL = 3;
    public static final int MAY = 4;
    public static final int JUNE = 5;
    public static final int JULY = 6;
    public static final int AUGUST = 7;
    public static final int SEPTEMBER = 8;
    public static final int OCTOBER = 9;
    public static final int NOVEMBER = 10;
    public static final int DECEMBER = 11;
    public static final int UNDECIMBER = 12;

    public static final int AM = 0;
    public static final int PM = 1;

    protected int[] fields;
    protected boolean[] isSet;
    protected long time;
    protected boolean isTimeSet;
    protected boolean areFieldsSet;

    private boolean lenient = true;
    private TimeZone zone;
    private int firstDayOfWeek;
    private int minimalDaysInFirstWeek;

    // When each field was set: UNSET, COMPUTED from the time, or an order of setting after that.
    static final int UNSET = 0;
    static final int COMPUTED = 1;
    private static final int FIRST_SET = 2;
    transient int[] stamp;
    private transient int nextStamp = FIRST_SET;

    protected Calendar() {
        this(TimeZone.getDefault(), Locale.getDefault());
    }

    protected Calendar(TimeZone zone, Locale aLocale) {
        fields = new int[FIELD_COUNT];
        isSet = new boolean[FIELD_COUNT];
        stamp = new int[FIELD_COUNT];
        this.zone = zone;
        setWeekCountData(aLocale);
    }

    /** ISO 8601's first week: the one that holds most of its days in the new year. */
    private static final int EUROPEAN_FIRST_WEEK_DAYS = 4;

    // Sunday starts the week and one day makes the first one, outside the European countries the library knows.
    private void setWeekCountData(Locale locale) {
        String country = locale.getCountry();
        boolean european = country.equals("GB") || country.equals("FR") || country.equals("DE")
                || country.equals("IT");
        firstDayOfWeek = european ? MONDAY : SUNDAY;
        minimalDaysInFirstWeek = european ? EUROPEAN_FIRST_WEEK_DAYS : 1;
    }

    public static synchronized Calendar getInstance() {
        return new GregorianCalendar();
    }

    public static synchronized Calendar getInstance(TimeZone zone) {
        return new GregorianCalendar(zone, Locale.getDefault());
    }

    public static synchronized Calendar getInstance(Locale aLocale) {
        return new GregorianCalendar(TimeZone.getDefault(), aLocale);
    }

    public static synchronized Calendar getInstance(TimeZone zone, Locale aLocale) {
        return new GregorianCalendar(zone, aLocale);
    }

    public static synchronized Locale[] getAvailableLocales() {
        return new Locale[] {Locale.US, Locale.JAPAN};
    }

    protected abstract void computeTime();

    protected abstract void computeFields();

    public final Date getTime() {
        return new Date(getTimeInMillis());
    }

    public final void setTime(Date date) {
        setTimeInMillis(date.getTime());
    }

    protected long getTimeInMillis() {
        if (!isTimeSet)
            updateTime();
        return time;
    }

    protected void setTimeInMillis(long millis) {
        time = millis;
        isTimeSet = true;
        areFieldsSet = false;
        computeFieldsFromTime();
    }

    private void updateTime() {
        computeTime();
        isTimeSet = true;
    }

    private void computeFieldsFromTime() {
        computeFields();
        areFieldsSet = true;
        for (int i = 0; i < FIELD_COUNT; i++) {
            isSet[i] = true;
            stamp[i] = COMPUTED;
        }
        nextStamp = FIRST_SET;
    }

    public final int get(int field) {
        complete();
        return fields[field];
    }

    protected final int internalGet(int field) {
        return fields[field];
    }

    /** The field's value, or its default when never set since the last clear. */
    final int internalGet(int field, int defaultValue) {
        return stamp[field] == UNSET ? defaultValue : fields[field];
    }

    final int stampOf(int field) {
        return stamp[field];
    }

    public final void set(int field, int value) {
        if (isTimeSet && !areFieldsSet)
            computeFieldsFromTime();
        isTimeSet = false;
        areFieldsSet = false;
        fields[field] = value;
        isSet[field] = true;
        stamp[field] = nextStamp++;
    }

    public final void set(int year, int month, int date) {
        set(YEAR, year);
        set(MONTH, month);
        set(DATE, date);
    }

    public final void set(int year, int month, int date, int hour, int minute) {
        set(year, month, date);
        set(HOUR_OF_DAY, hour);
        set(MINUTE, minute);
    }

    public final void set(int year, int month, int date, int hour, int minute, int second) {
        set(year, month, date, hour, minute);
        set(SECOND, second);
    }

    public final void clear() {
        for (int i = 0; i < FIELD_COUNT; i++) {
            fields[i] = 0;
            isSet[i] = false;
            stamp[i] = UNSET;
        }
        isTimeSet = false;
        areFieldsSet = false;
        nextStamp = FIRST_SET;
    }

    public final void clear(int field) {
        if (isTimeSet && !areFieldsSet)
            computeFieldsFromTime();
        fields[field] = 0;
        isSet[field] = false;
        stamp[field] = UNSET;
        isTimeSet = false;
        areFieldsSet = false;
    }

    public final boolean isSet(int field) {
        return stamp[field] != UNSET;
    }

    /** Brings the time and all fields up to date. */
    protected void complete() {
        if (!isTimeSet)
            updateTime();
        if (!areFieldsSet)
            computeFieldsFromTime();
    }

    public boolean equals(Object obj) {
        if (this == obj)
            return true;
        if (!(obj instanceof Calendar))
            return false;
        Calendar that = (Calendar) obj;
        return getTimeInMillis() == that.getTimeInMillis() && lenient == that.lenient
                && firstDayOfWeek == that.firstDayOfWeek
                && minimalDaysInFirstWeek == that.minimalDaysInFirstWeek
                && zone.equals(that.zone);
    }

    public int hashCode() {
        int flags = (lenient ? 1 : 0) | (firstDayOfWeek << 1) | (minimalDaysInFirstWeek << 4);
        long t = getTimeInMillis();
        return (int) t ^ (int) (t >> 32) ^ flags;
    }

    public boolean before(Object when) {
        return when instanceof Calendar && getTimeInMillis() < ((Calendar) when).getTimeInMillis();
    }

    public boolean after(Object when) {
        return when instanceof Calendar && getTimeInMillis() > ((Calendar) when).getTimeInMillis();
    }

    public abstract void add(int field, int amount);

    public abstract void roll(int field, boolean up);

    public void roll(int field, int amount) {
        boolean up = amount > 0;
        for (int n = up ? amount : -amount; n > 0; n--)
            roll(field, up);
    }

    public void setTimeZone(TimeZone value) {
        zone = value;
        areFieldsSet = false;
        if (isTimeSet)
            computeFieldsFromTime();
    }

    public TimeZone getTimeZone() {
        return zone;
    }

    public void setLenient(boolean lenient) {
        this.lenient = lenient;
    }

    public boolean isLenient() {
        return lenient;
    }

    public void setFirstDayOfWeek(int value) {
        if (firstDayOfWeek == value)
            return;
        firstDayOfWeek = value;
        invalidateWeekFields();
    }

    public int getFirstDayOfWeek() {
        return firstDayOfWeek;
    }

    public void setMinimalDaysInFirstWeek(int value) {
        if (minimalDaysInFirstWeek == value)
            return;
        minimalDaysInFirstWeek = value;
        invalidateWeekFields();
    }

    public int getMinimalDaysInFirstWeek() {
        return minimalDaysInFirstWeek;
    }

    // The week fields depend on the week's definition: recompute them from the time.
    private void invalidateWeekFields() {
        if (isTimeSet || areFieldsSet) {
            getTimeInMillis();
            computeFieldsFromTime();
        }
    }

    public abstract int getMinimum(int field);

    public abstract int getMaximum(int field);

    public abstract int getGreatestMinimum(int field);

    public abstract int getLeastMaximum(int field);

    /** The largest value the field can take at this calendar's date. */
    public int getActualMaximum(int field) {
        Calendar work = (Calendar) clone();
        work.setLenient(true);
        int value = getLeastMaximum(field);
        int max = getMaximum(field);
        long t = getTimeInMillis();
        for (int v = value + 1; v <= max; v++) {
            work.setTimeInMillis(t);
            work.set(field, v);
            if (work.get(field) != v)
                break;
            value = v;
        }
        return value;
    }

    public int getActualMinimum(int field) {
        return getMinimum(field);
    }

    public Object clone() {
        try {
            Calendar other = (Calendar) super.clone();
            other.fields = (int[]) fields.clone();
            other.isSet = (boolean[]) isSet.clone();
            other.stamp = (int[]) stamp.clone();
            other.zone = (TimeZone) zone.clone();
            return other;
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    private static final String[] FIELD_NAMES = {
        "ERA", "YEAR", "MONTH", "WEEK_OF_YEAR", "WEEK_OF_MONTH", "DAY_OF_MONTH", "DAY_OF_YEAR",
        "DAY_OF_WEEK", "DAY_OF_WEEK_IN_MONTH", "AM_PM", "HOUR", "HOUR_OF_DAY", "MINUTE", "SECOND",
        "MILLISECOND", "ZONE_OFFSET", "DST_OFFSET",
    };

    static String fieldName(int field) {
        return FIELD_NAMES[field];
    }

    public String toString() {
        StringBuffer sb = new StringBuffer(getClass().getName());
        sb.append("[time=").append(isTimeSet ? String.valueOf(time) : "?");
        sb.append(",areFieldsSet=").append(areFieldsSet);
        sb.append(",lenient=").append(lenient);
        sb.append(",zone=").append(zone);
        sb.append(",firstDayOfWeek=").append(firstDayOfWeek);
        sb.append(",minimalDaysInFirstWeek=").append(minimalDaysInFirstWeek);
        for (int i = 0; i < FIELD_COUNT; i++) {
            sb.append(',').append(FIELD_NAMES[i]).append('=');
            sb.append(isSet(i) ? String.valueOf(fields[i]) : "?");
        }
        return sb.append(']').toString();
    }

    // The form keeps which fields are set but not in what order: those that are count as set
    // before any later change.
    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (fields == null || fields.length != FIELD_COUNT || isSet == null
                || isSet.length != FIELD_COUNT || zone == null)
            throw new java.io.InvalidObjectException("calendar without its fields or zone");
        stamp = new int[FIELD_COUNT];
        for (int i = 0; i < FIELD_COUNT; i++)
            stamp[i] = isSet[i] ? COMPUTED : UNSET;
        nextStamp = FIRST_SET;
    }
}
