package java.util;

/**
 * A moment, in milliseconds since January 1, 1970 00:00:00 UTC. The field methods of the first
 * release work in the default zone through a Gregorian calendar.
 */
public class Date implements java.io.Serializable, Cloneable {
    private static final long serialVersionUID = 7523967970034938905L;

    private static final int YEAR_BASE = 1900;
    private static final int MINUTE_MS = 60 * 1000;

    private transient long fastTime;
    /** Fields set through the old setters, made a time only when next read. */
    private transient GregorianCalendar pending;

    public Date() {
        this(System.currentTimeMillis());
    }

    public Date(long date) {
        fastTime = date;
    }

    /** @deprecated Use a Calendar. */
    public Date(int year, int month, int date) {
        this(year, month, date, 0, 0, 0);
    }

    /** @deprecated Use a Calendar. */
    public Date(int year, int month, int date, int hrs, int min) {
        this(year, month, date, hrs, min, 0);
    }

    /** @deprecated Use a Calendar. */
    public Date(int year, int month, int date, int hrs, int min, int sec) {
        GregorianCalendar cal = new GregorianCalendar(YEAR_BASE + year, month, date, hrs, min, sec);
        fastTime = cal.getTimeInMillis();
    }

    /** @deprecated Use a DateFormat. */
    public Date(String s) {
        this(parse(s));
    }

    /** @deprecated Use a Calendar. */
    public static long UTC(int year, int month, int date, int hrs, int min, int sec) {
        GregorianCalendar cal = new GregorianCalendar(TimeZone.getTimeZone(ZoneTable.GMT_ID),
                Locale.US);
        cal.clear();
        cal.set(YEAR_BASE + year, month, date, hrs, min, sec);
        return cal.getTimeInMillis();
    }

    /** @deprecated Use a DateFormat. */
    public static long parse(String s) {
        return new DateTextParser(s).parse();
    }

    public Object clone() {
        getTime();
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    private GregorianCalendar localCalendar() {
        GregorianCalendar cal = new GregorianCalendar(TimeZone.getDefault(), Locale.US);
        cal.setTimeInMillis(getTime());
        return cal;
    }

    private int localField(int field) {
        return localCalendar().get(field);
    }

    // Out-of-range values carry only when the time is next read, so that setMonth(1),
    // setDate(29) on January 31 gives February 29.
    private synchronized void setLocalField(int field, int value) {
        if (pending == null)
            pending = localCalendar();
        pending.set(field, value);
    }

    /** @deprecated */
    public int getYear() {
        return localField(Calendar.YEAR) - YEAR_BASE;
    }

    /** @deprecated */
    public void setYear(int year) {
        setLocalField(Calendar.YEAR, year + YEAR_BASE);
    }

    /** @deprecated */
    public int getMonth() {
        return localField(Calendar.MONTH);
    }

    /** @deprecated */
    public void setMonth(int month) {
        setLocalField(Calendar.MONTH, month);
    }

    /** @deprecated */
    public int getDate() {
        return localField(Calendar.DAY_OF_MONTH);
    }

    /** @deprecated */
    public void setDate(int date) {
        setLocalField(Calendar.DAY_OF_MONTH, date);
    }

    /** @deprecated */
    public int getDay() {
        return localField(Calendar.DAY_OF_WEEK) - Calendar.SUNDAY;
    }

    /** @deprecated */
    public int getHours() {
        return localField(Calendar.HOUR_OF_DAY);
    }

    /** @deprecated */
    public void setHours(int hours) {
        setLocalField(Calendar.HOUR_OF_DAY, hours);
    }

    /** @deprecated */
    public int getMinutes() {
        return localField(Calendar.MINUTE);
    }

    /** @deprecated */
    public void setMinutes(int minutes) {
        setLocalField(Calendar.MINUTE, minutes);
    }

    /** @deprecated */
    public int getSeconds() {
        return localField(Calendar.SECOND);
    }

    /** @deprecated */
    public void setSeconds(int seconds) {
        setLocalField(Calendar.SECOND, seconds);
    }

    public synchronized long getTime() {
        if (pending != null) {
            fastTime = pending.getTimeInMillis();
            pending = null;
        }
        return fastTime;
    }

    public synchronized void setTime(long time) {
        fastTime = time;
        pending = null;
    }

    public boolean before(Date when) {
        return getTime() < when.getTime();
    }

    public boolean after(Date when) {
        return getTime() > when.getTime();
    }

    public boolean equals(Object obj) {
        return obj instanceof Date && ((Date) obj).getTime() == getTime();
    }

    public int hashCode() {
        long t = getTime();
        return (int) t ^ (int) (t >> 32);
    }

    private static final String[] DAY_NAMES = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static final String[] MONTH_NAMES = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    };

    /** "Wed Jan 01 09:00:00 JST 2025", in the default zone. */
    public String toString() {
        GregorianCalendar cal = localCalendar();
        TimeZone zone = cal.getTimeZone();
        StringBuffer sb = new StringBuffer(28);
        sb.append(DAY_NAMES[cal.get(Calendar.DAY_OF_WEEK) - Calendar.SUNDAY]).append(' ');
        sb.append(MONTH_NAMES[cal.get(Calendar.MONTH)]).append(' ');
        appendTwoDigits(sb, cal.get(Calendar.DAY_OF_MONTH)).append(' ');
        appendTime(sb, cal).append(' ');
        boolean daylight = cal.get(Calendar.DST_OFFSET) != 0;
        sb.append(zone.getDisplayName(daylight, TimeZone.SHORT, Locale.US)).append(' ');
        sb.append(cal.get(Calendar.YEAR));
        return sb.toString();
    }

    private static StringBuffer appendTwoDigits(StringBuffer sb, int n) {
        if (n < 10)
            sb.append('0');
        return sb.append(n);
    }

    private static StringBuffer appendTime(StringBuffer sb, Calendar cal) {
        appendTwoDigits(sb, cal.get(Calendar.HOUR_OF_DAY)).append(':');
        appendTwoDigits(sb, cal.get(Calendar.MINUTE)).append(':');
        return appendTwoDigits(sb, cal.get(Calendar.SECOND));
    }

    /** @deprecated "Jan 1, 2025 9:00:00 AM" in the default zone. */
    public String toLocaleString() {
        GregorianCalendar cal = localCalendar();
        StringBuffer sb = new StringBuffer();
        sb.append(MONTH_NAMES[cal.get(Calendar.MONTH)]).append(' ');
        sb.append(cal.get(Calendar.DAY_OF_MONTH)).append(", ");
        sb.append(cal.get(Calendar.YEAR)).append(' ');
        int hour = cal.get(Calendar.HOUR);
        sb.append(hour == 0 ? 12 : hour).append(':');
        appendTwoDigits(sb, cal.get(Calendar.MINUTE)).append(':');
        appendTwoDigits(sb, cal.get(Calendar.SECOND));
        sb.append(cal.get(Calendar.AM_PM) == Calendar.AM ? " AM" : " PM");
        return sb.toString();
    }

    /** @deprecated "1 Jan 2025 00:00:00 GMT". */
    public String toGMTString() {
        GregorianCalendar cal = new GregorianCalendar(TimeZone.getTimeZone(ZoneTable.GMT_ID),
                Locale.US);
        cal.setTimeInMillis(getTime());
        StringBuffer sb = new StringBuffer();
        sb.append(cal.get(Calendar.DAY_OF_MONTH)).append(' ');
        sb.append(MONTH_NAMES[cal.get(Calendar.MONTH)]).append(' ');
        sb.append(cal.get(Calendar.YEAR)).append(' ');
        appendTime(sb, cal);
        return sb.append(" GMT").toString();
    }

    /** @deprecated Minutes to add to local time to reach UTC. */
    public int getTimezoneOffset() {
        GregorianCalendar cal = localCalendar();
        return -(cal.get(Calendar.ZONE_OFFSET) + cal.get(Calendar.DST_OFFSET)) / MINUTE_MS;
    }

    /** The serialized form: no fields, then the time in milliseconds as a long. */
    private void writeObject(java.io.ObjectOutputStream out) throws java.io.IOException {
        out.defaultWriteObject();
        out.writeLong(getTime());
    }

    private void readObject(java.io.ObjectInputStream in)
            throws java.io.IOException, ClassNotFoundException {
        in.defaultReadObject();
        fastTime = in.readLong();
        pending = null;
    }
}
