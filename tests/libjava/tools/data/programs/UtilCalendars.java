import java.util.Calendar;
import java.util.Date;
import java.util.GregorianCalendar;
import java.util.Locale;
import java.util.SimpleTimeZone;
import java.util.TimeZone;

/** Dates, calendars and zones: fields, arithmetic and daylight saving in several zones. */
public class UtilCalendars {
    static final int HOUR = 60 * 60 * 1000;

    static final int[] FIELDS = {
        Calendar.ERA, Calendar.YEAR, Calendar.MONTH, Calendar.WEEK_OF_YEAR, Calendar.WEEK_OF_MONTH,
        Calendar.DAY_OF_MONTH, Calendar.DAY_OF_YEAR, Calendar.DAY_OF_WEEK,
        Calendar.DAY_OF_WEEK_IN_MONTH, Calendar.AM_PM, Calendar.HOUR, Calendar.HOUR_OF_DAY,
        Calendar.MINUTE, Calendar.SECOND, Calendar.MILLISECOND, Calendar.ZONE_OFFSET,
        Calendar.DST_OFFSET,
    };

    static String fields(Calendar c) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < FIELDS.length; i++) {
            if (i > 0)
                sb.append(' ');
            sb.append(c.get(FIELDS[i]));
        }
        return sb.toString();
    }

    static void moments(String zoneId) {
        TimeZone zone = TimeZone.getTimeZone(zoneId);
        System.out.println("zone " + zone.getID() + " raw " + zone.getRawOffset() + " dst "
                + zone.useDaylightTime());
        long[] times = {
            0L, 951782400000L, 1000000000000L, 1234567890123L, 1710054000000L, 1710061200000L,
            1730613600000L, 1735689599999L, -1L, -12219292800000L, -12219292800001L,
            -62135769600000L, -30610224000000L, 253402300799999L,
        };
        GregorianCalendar c = new GregorianCalendar(zone, Locale.US);
        for (int i = 0; i < times.length; i++) {
            c.setTime(new Date(times[i]));
            System.out.println("  " + times[i] + ": " + fields(c) + " in "
                    + zone.inDaylightTime(new Date(times[i])));
        }
    }

    static void fromFields() {
        GregorianCalendar c = new GregorianCalendar(TimeZone.getTimeZone("PST"), Locale.US);
        c.clear();
        c.set(2024, Calendar.JULY, 4, 12, 30, 15);
        System.out.println("july " + c.getTime().getTime() + " " + fields(c));
        c.set(Calendar.DAY_OF_MONTH, 0);
        System.out.println("day 0 " + fields(c));
        c.set(Calendar.MONTH, 14);
        System.out.println("month 14 " + fields(c));
        c.set(Calendar.DAY_OF_WEEK, Calendar.FRIDAY);
        System.out.println("friday " + fields(c));
        c.set(Calendar.DAY_OF_YEAR, 200);
        System.out.println("day 200 " + fields(c));
        c.set(Calendar.WEEK_OF_YEAR, 1);
        System.out.println("week 1 " + fields(c));
        c.set(Calendar.DAY_OF_WEEK_IN_MONTH, -1);
        System.out.println("last " + fields(c));
        c.set(Calendar.HOUR, 3);
        c.set(Calendar.AM_PM, Calendar.PM);
        System.out.println("3 pm " + fields(c));
        c.set(Calendar.HOUR_OF_DAY, 1);
        System.out.println("1 am " + fields(c));
        c.setLenient(false);
        c.set(Calendar.MONTH, Calendar.FEBRUARY);
        c.set(Calendar.DAY_OF_MONTH, 30);
        try {
            c.getTime();
            System.out.println("strict accepted");
        } catch (IllegalArgumentException e) {
            System.out.println("strict " + e.getClass().getName());
        }
        GregorianCalendar year1 = new GregorianCalendar(TimeZone.getTimeZone("GMT"), Locale.US);
        year1.clear();
        year1.set(Calendar.ERA, GregorianCalendar.BC);
        year1.set(45, Calendar.MARCH, 1);
        System.out.println("45 bc " + year1.getTime().getTime() + " " + fields(year1));
        year1.clear();
        year1.set(1582, Calendar.OCTOBER, 4);
        System.out.println("julian end " + year1.getTime().getTime());
        year1.add(Calendar.DAY_OF_MONTH, 1);
        System.out.println("next day " + fields(year1));
    }

    static void arithmetic() {
        GregorianCalendar c = new GregorianCalendar(TimeZone.getTimeZone("America/New_York"),
                Locale.US);
        c.clear();
        c.set(2024, Calendar.JANUARY, 31, 10, 0, 0);
        int[][] steps = {
            {Calendar.MONTH, 1}, {Calendar.MONTH, 1}, {Calendar.DAY_OF_MONTH, 10},
            {Calendar.HOUR_OF_DAY, 24}, {Calendar.YEAR, -1}, {Calendar.WEEK_OF_YEAR, 30},
            {Calendar.MINUTE, -90}, {Calendar.MONTH, -13}, {Calendar.DAY_OF_YEAR, 400},
            {Calendar.SECOND, 3600}, {Calendar.MILLISECOND, -1},
        };
        for (int i = 0; i < steps.length; i++) {
            c.add(steps[i][0], steps[i][1]);
            System.out.println("add " + steps[i][0] + " " + steps[i][1] + ": " + fields(c));
        }
        c.clear();
        c.set(2024, Calendar.JANUARY, 31, 23, 59, 58);
        int[][] rolls = {
            {Calendar.MONTH, 1}, {Calendar.DAY_OF_MONTH, 5}, {Calendar.HOUR_OF_DAY, 3},
            {Calendar.MINUTE, -61}, {Calendar.MONTH, -3}, {Calendar.DAY_OF_YEAR, -100},
            {Calendar.YEAR, 2}, {Calendar.DAY_OF_WEEK, 4}, {Calendar.AM_PM, 1},
            {Calendar.HOUR, 7}, {Calendar.DAY_OF_WEEK_IN_MONTH, 2},
        };
        for (int i = 0; i < rolls.length; i++) {
            c.roll(rolls[i][0], rolls[i][1]);
            System.out.println("roll " + rolls[i][0] + " " + rolls[i][1] + ": " + fields(c));
        }
        c.roll(Calendar.MONTH, true);
        System.out.println("roll up " + fields(c));
        System.out.println("max " + c.getActualMaximum(Calendar.DAY_OF_MONTH) + " "
                + c.getActualMaximum(Calendar.DAY_OF_YEAR) + " "
                + c.getMaximum(Calendar.DAY_OF_MONTH) + " " + c.getLeastMaximum(Calendar.DAY_OF_MONTH)
                + " " + c.getMinimum(Calendar.DAY_OF_WEEK));
        System.out.println("leap " + c.isLeapYear(1900) + " " + c.isLeapYear(2000) + " "
                + c.isLeapYear(1500) + " " + c.isLeapYear(2023));
        GregorianCalendar other = (GregorianCalendar) c.clone();
        System.out.println("clone " + other.equals(c) + " " + other.before(c));
        other.add(Calendar.SECOND, 1);
        System.out.println("after " + other.after(c) + " " + c.before(other) + " " + other.equals(c));
        try {
            c.add(Calendar.ZONE_OFFSET, 1);
        } catch (IllegalArgumentException e) {
            System.out.println("zone add " + e.getClass().getName());
        }
    }

    static void weeks() {
        Locale[] locales = {Locale.US, Locale.JAPAN, Locale.UK, Locale.GERMANY};
        int[][] dates = {{2020, 11, 31}, {2021, 0, 1}, {2021, 0, 3}, {2021, 0, 4}, {2026, 11, 29}};
        for (int l = 0; l < locales.length; l++) {
            GregorianCalendar c = new GregorianCalendar(TimeZone.getTimeZone("GMT"), locales[l]);
            StringBuffer sb = new StringBuffer(locales[l] + " " + c.getFirstDayOfWeek() + " "
                    + c.getMinimalDaysInFirstWeek() + ":");
            for (int i = 0; i < dates.length; i++) {
                c.clear();
                c.set(dates[i][0], dates[i][1], dates[i][2]);
                sb.append(' ').append(c.get(Calendar.WEEK_OF_YEAR)).append('/')
                        .append(c.get(Calendar.WEEK_OF_MONTH));
            }
            c.clear();
            c.set(Calendar.YEAR, 2021);
            c.set(Calendar.WEEK_OF_YEAR, 10);
            c.set(Calendar.DAY_OF_WEEK, Calendar.WEDNESDAY);
            sb.append(" w10 ").append(c.get(Calendar.MONTH)).append('-').append(c.get(Calendar.DATE));
            System.out.println(sb);
        }
    }

    static void zones() {
        SimpleTimeZone custom = new SimpleTimeZone(-5 * HOUR, "Custom", Calendar.APRIL, 1,
                -Calendar.SUNDAY, 2 * HOUR, Calendar.OCTOBER, -1, Calendar.SUNDAY, 2 * HOUR);
        int[][] dates = {{2024, 3, 6}, {2024, 3, 7}, {2024, 9, 26}, {2024, 9, 27}, {2024, 0, 1}};
        for (int i = 0; i < dates.length; i++) {
            GregorianCalendar g = new GregorianCalendar(TimeZone.getTimeZone("GMT"), Locale.US);
            g.clear();
            g.set(dates[i][0], dates[i][1], dates[i][2]);
            int dow = g.get(Calendar.DAY_OF_WEEK);
            System.out.println("custom " + dates[i][1] + "/" + dates[i][2] + " "
                    + custom.getOffset(GregorianCalendar.AD, dates[i][0], dates[i][1], dates[i][2],
                            dow, HOUR)
                    + " " + custom.getOffset(GregorianCalendar.AD, dates[i][0], dates[i][1],
                            dates[i][2], dow, 3 * HOUR));
        }
        SimpleTimeZone south = new SimpleTimeZone(10 * HOUR, "South", Calendar.OCTOBER, 1,
                Calendar.SUNDAY, 2 * HOUR, Calendar.APRIL, 1, Calendar.SUNDAY, 3 * HOUR);
        long[] times = {1704067200000L, 1719792000000L, 1728144000000L, 1727971200000L};
        for (int i = 0; i < times.length; i++)
            System.out.println("south " + south.inDaylightTime(new Date(times[i])));
        custom.setStartYear(2030);
        System.out.println("start year " + custom.inDaylightTime(new Date(1719792000000L)));
        try {
            new SimpleTimeZone(0, "Bad", 12, 1, 0, 0, 0, 1, 0, 0);
        } catch (IllegalArgumentException e) {
            System.out.println("bad month " + e.getClass().getName());
        }
        System.out.println("same " + custom.hasSameRules((TimeZone) custom.clone()) + " "
                + custom.equals(custom.clone()) + " " + custom.equals(south));
        String[] ids = {"JST", "GMT+9", "GMT-05:30", "GMT+0130", "GMT+24", "Nowhere", "GMT+"};
        for (int i = 0; i < ids.length; i++) {
            TimeZone z = TimeZone.getTimeZone(ids[i]);
            System.out.println("id " + ids[i] + " " + z.getID() + " " + z.getRawOffset());
        }
        String[] names = {"PST", "JST", "GMT", "America/New_York", "Europe/Paris", "UTC"};
        for (int i = 0; i < names.length; i++) {
            TimeZone z = TimeZone.getTimeZone(names[i]);
            System.out.println("name " + names[i] + " " + z.getDisplayName(false, TimeZone.SHORT, Locale.US)
                    + " " + z.getDisplayName(true, TimeZone.SHORT, Locale.US) + " "
                    + z.getDisplayName(false, TimeZone.LONG, Locale.US));
        }
    }

    // The three-letter zones of the first release, each in winter and summer, with the moments on
    // either side of Egypt's changes (its rule's times are local: midnight, then midnight again).
    static void zoneTable() {
        String[] ids = {"MIT", "HST", "AST", "PST", "PNT", "MST", "CST", "EST", "IET", "PRT",
            "CNT", "AGT", "BET", "CAT", "GMT", "ECT", "EET", "ART", "EAT", "MET", "NET", "PLT",
            "IST", "BST", "VST", "CTT", "JST", "ACT", "AET", "SST", "NST"};
        long[] moments = {1736942400000L, 1752580800000L, 1745530200000L, 1745533800000L,
            1761856200000L, 1761859800000L};
        for (int i = 0; i < ids.length; i++) {
            TimeZone z = TimeZone.getTimeZone(ids[i]);
            StringBuffer sb = new StringBuffer("zone " + ids[i] + " " + z.getID() + " "
                    + z.getRawOffset() / 60000 + " " + z.useDaylightTime());
            for (int j = 0; j < moments.length; j++)
                sb.append(z.inDaylightTime(new Date(moments[j])) ? " S" : " W");
            sb.append(' ').append(z.getDisplayName(false, TimeZone.SHORT, Locale.US));
            sb.append(' ').append(z.getDisplayName(true, TimeZone.SHORT, Locale.US));
            System.out.println(sb);
        }
    }

    static void dates() {
        String[] zones = {"JST", "PST"};
        for (int i = 0; i < zones.length; i++) {
            TimeZone.setDefault(TimeZone.getTimeZone(zones[i]));
            Date d = new Date(1234567890123L);
            Date summer = new Date(1719792000000L);
            System.out.println(zones[i] + " " + d + " | " + summer + " | " + d.toGMTString() + " | "
                    + d.getTimezoneOffset() + " " + summer.getTimezoneOffset());
            System.out.println("  fields " + d.getYear() + " " + d.getMonth() + " " + d.getDate()
                    + " " + d.getDay() + " " + d.getHours() + " " + d.getMinutes() + " "
                    + d.getSeconds());
            Date made = new Date(99, 11, 31, 23, 59, 59);
            System.out.println("  made " + made.getTime() + " " + made);
            made.setMonth(1);
            made.setDate(29);
            made.setYear(100);
            System.out.println("  set " + made.getTime());
            System.out.println("  utc " + Date.UTC(70, 0, 1, 0, 0, 0) + " "
                    + Date.UTC(124, 1, 29, 12, 0, 0));
            String[] texts = {
                "Sat, 12 Aug 1995 13:30:00 GMT", "Sat, 12 Aug 1995 13:30:00 GMT+0430",
                "12 Aug 1995 13:30:00 PDT", "Aug 12, 1995 1:30 PM", "8/12/95", "1/1/2000 10:00",
                "Mon Dec 29 11:55:50 EST 2026",
            };
            for (int j = 0; j < texts.length; j++)
                System.out.println("  parse " + Date.parse(texts[j]));
            String[] bad = {"", "nonsense", "12 Foo 1995"};
            for (int j = 0; j < bad.length; j++) {
                try {
                    Date.parse(bad[j]);
                    System.out.println("  parsed " + bad[j]);
                } catch (IllegalArgumentException e) {
                    System.out.println("  bad " + e.getClass().getName());
                }
            }
            System.out.println("  compare " + d.before(summer) + " " + d.after(summer) + " "
                    + d.equals(new Date(1234567890123L)) + " " + d.hashCode() + " "
                    + d.equals(d.clone()));
        }
    }

    public static void main(String[] args) {
        moments("GMT");
        moments("JST");
        moments("PST");
        fromFields();
        arithmetic();
        weeks();
        zones();
        zoneTable();
        dates();
    }
}
