package java.util;

/**
 * A time zone: its offset from UTC and its daylight-saving rule. The zones that getTimeZone knows
 * are the rows of one table; an ID it does not know gives GMT.
 */
public abstract class TimeZone implements java.io.Serializable, Cloneable {
    private static final long serialVersionUID = 3581463369166924961L;

    public static final int SHORT = 0;
    public static final int LONG = 1;

    private static final int HOUR = 60 * 60 * 1000;
    private static final int MINUTE = 60 * 1000;

    private String ID;

    private static TimeZone defaultZone;

    public TimeZone() {
    }

    /** The offset from UTC, daylight saving included, at a date given in local standard time. */
    public abstract int getOffset(int era, int year, int month, int day, int dayOfWeek,
            int milliseconds);

    public abstract void setRawOffset(int offsetMillis);

    public abstract int getRawOffset();

    public abstract boolean useDaylightTime();

    public abstract boolean inDaylightTime(Date date);

    public String getID() {
        return ID;
    }

    public void setID(String ID) {
        if (ID == null)
            throw new NullPointerException();
        this.ID = ID;
    }

    public final String getDisplayName() {
        return getDisplayName(false, LONG, Locale.getDefault());
    }

    public final String getDisplayName(Locale locale) {
        return getDisplayName(false, LONG, locale);
    }

    public final String getDisplayName(boolean daylight, int style) {
        return getDisplayName(daylight, style, Locale.getDefault());
    }

    /** The zone's name from the table, or its offset as "GMT+hh:mm" for a zone it lacks. */
    public String getDisplayName(boolean daylight, int style, Locale locale) {
        if (style != SHORT && style != LONG)
            throw new IllegalArgumentException("Illegal style: " + style);
        String[] row = ZoneTable.names(ID);
        if (row != null) {
            int column = (daylight ? ZoneTable.DAYLIGHT_SHORT : ZoneTable.STANDARD_SHORT)
                    + (style == LONG ? 1 : 0);
            return row[column];
        }
        int offset = getRawOffset();
        if (daylight && useDaylightTime())
            offset += HOUR;
        return offsetName(offset);
    }

    static String offsetName(int offset) {
        StringBuffer sb = new StringBuffer("GMT");
        sb.append(offset < 0 ? '-' : '+');
        if (offset < 0)
            offset = -offset;
        int minutes = offset / MINUTE;
        appendTwoDigits(sb, minutes / 60);
        sb.append(':');
        appendTwoDigits(sb, minutes % 60);
        return sb.toString();
    }

    private static void appendTwoDigits(StringBuffer sb, int n) {
        sb.append((char) ('0' + n / 10)).append((char) ('0' + n % 10));
    }

    /** True when the other zone has the same offset and daylight-saving rule. */
    public boolean hasSameRules(TimeZone other) {
        return other != null && getRawOffset() == other.getRawOffset()
                && useDaylightTime() == other.useDaylightTime();
    }

    /** The zone of that ID, a "GMT+hh:mm" custom zone, or GMT. */
    public static synchronized TimeZone getTimeZone(String ID) {
        TimeZone zone = ZoneTable.make(ID);
        if (zone == null)
            zone = parseCustomID(ID);
        if (zone == null)
            zone = ZoneTable.make(ZoneTable.GMT_ID);
        return zone;
    }

    private static final int MAX_CUSTOM_HOURS = 23;
    private static final int MAX_CUSTOM_MINUTES = 59;

    // "GMT+h", "GMT+hh", "GMT+hhmm", "GMT+h:mm" and "GMT+hh:mm", and the same with "-".
    private static TimeZone parseCustomID(String ID) {
        if (ID == null || !ID.startsWith(ZoneTable.GMT_ID) || ID.length() < 5)
            return null;
        char sign = ID.charAt(3);
        if (sign != '+' && sign != '-')
            return null;
        String rest = ID.substring(4);
        int colon = rest.indexOf(':');
        int hours;
        int minutes;
        try {
            if (colon >= 0) {
                if (colon == 0 || colon > 2 || rest.length() - colon != 3)
                    return null;
                hours = parseDigits(rest.substring(0, colon));
                minutes = parseDigits(rest.substring(colon + 1));
            } else if (rest.length() <= 2) {
                hours = parseDigits(rest);
                minutes = 0;
            } else if (rest.length() == 4) {
                hours = parseDigits(rest.substring(0, 2));
                minutes = parseDigits(rest.substring(2));
            } else {
                return null;
            }
        } catch (NumberFormatException e) {
            return null;
        }
        if (hours > MAX_CUSTOM_HOURS || minutes > MAX_CUSTOM_MINUTES)
            return null;
        int offset = (hours * 60 + minutes) * MINUTE;
        if (sign == '-')
            offset = -offset;
        return new SimpleTimeZone(offset, offset == 0 ? ZoneTable.GMT_ID : offsetName(offset));
    }

    private static int parseDigits(String s) {
        if (s.length() == 0)
            throw new NumberFormatException();
        for (int i = 0; i < s.length(); i++) {
            if (s.charAt(i) < '0' || s.charAt(i) > '9')
                throw new NumberFormatException();
        }
        return Integer.parseInt(s);
    }

    public static synchronized String[] getAvailableIDs(int rawOffset) {
        return ZoneTable.ids(rawOffset, true);
    }

    public static synchronized String[] getAvailableIDs() {
        return ZoneTable.ids(0, false);
    }

    /** The zone that "user.timezone" names, or GMT. */
    public static synchronized TimeZone getDefault() {
        if (defaultZone == null) {
            String id = null;
            try {
                id = System.getProperty("user.timezone");
            } catch (SecurityException e) {
                // Hidden from this caller: GMT, as for a zone that is not named.
            }
            defaultZone = getTimeZone(id == null || id.length() == 0 ? ZoneTable.GMT_ID : id);
        }
        return (TimeZone) defaultZone.clone();
    }

    /** Makes the zone the default; null forgets it, so that the next default is read again. */
    public static synchronized void setDefault(TimeZone zone) {
        defaultZone = zone == null ? null : (TimeZone) zone.clone();
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }
}
