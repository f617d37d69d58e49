import java.text.DateFormat;
import java.text.DateFormatSymbols;
import java.text.FieldPosition;
import java.text.ParseException;
import java.text.ParsePosition;
import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

/** Date formats of Locale.US and Locale.JAPAN in two zones: styles, patterns and parsing. */
public class TextDates {
    static String visible(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 0x20 || c > 0x7e)
                sb.append("<").append(Integer.toHexString(c)).append(">");
            else
                sb.append(c);
        }
        return sb.toString();
    }

    public static void main(String[] args) throws ParseException {
        long[] times = {0L, 1234567890123L, 1719792000000L, 951825600000L, -1L};
        Locale[] locales = {Locale.US, Locale.JAPAN};
        String[] zones = {"JST", "PST"};
        int[] styles = {DateFormat.SHORT, DateFormat.MEDIUM, DateFormat.LONG, DateFormat.FULL};
        for (int z = 0; z < zones.length; z++) {
            TimeZone zone = TimeZone.getTimeZone(zones[z]);
            for (int l = 0; l < locales.length; l++) {
                for (int s = 0; s < styles.length; s++) {
                    DateFormat d = DateFormat.getDateInstance(styles[s], locales[l]);
                    DateFormat t = DateFormat.getTimeInstance(styles[s], locales[l]);
                    DateFormat dt = DateFormat.getDateTimeInstance(styles[s], DateFormat.SHORT, locales[l]);
                    d.setTimeZone(zone);
                    t.setTimeZone(zone);
                    dt.setTimeZone(zone);
                    StringBuffer sb = new StringBuffer(zones[z] + " " + locales[l] + " " + styles[s] + ":");
                    for (int i = 0; i < times.length; i++) {
                        Date date = new Date(times[i]);
                        sb.append(" [").append(d.format(date)).append(" | ");
                        if (styles[s] != DateFormat.FULL || locales[l] == Locale.US)
                            sb.append(t.format(date));
                        sb.append(" | ").append(dt.format(date)).append(']');
                    }
                    System.out.println(visible(sb.toString()));
                }
            }
        }
        String[] patterns = {
            "yyyy.MM.dd G 'at' HH:mm:ss z", "EEE, MMM d, ''yy", "h:mm a", "hh 'o''clock' a, zzzz",
            "K:mm a, z", "yyyyy.MMMMM.dd GGG hh:mm aaa", "D F w W k K S SSSS", "yyMMddHHmmssZ",
            "EEEE d MMMM y", "M/d/yy",
        };
        for (int i = 0; i < patterns.length; i++) {
            SimpleDateFormat f = new SimpleDateFormat(patterns[i], Locale.US);
            f.setTimeZone(TimeZone.getTimeZone("PST"));
            System.out.println(patterns[i] + " -> " + f.format(new Date(1234567890123L)) + " / "
                    + f.format(new Date(1719792000000L)) + " / " + f.toPattern());
        }
        SimpleDateFormat ja = new SimpleDateFormat("yyyy'\u5e74'M'\u6708'd'\u65e5' EEEE a h:mm", Locale.JAPAN);
        ja.setTimeZone(TimeZone.getTimeZone("JST"));
        System.out.println(visible(ja.format(new Date(1234567890123L))));
        try {
            new SimpleDateFormat("yyyy-MM-dd qq");
        } catch (IllegalArgumentException e) {
            System.out.println("bad pattern " + e.getClass().getName());
        }
        SimpleDateFormat p = new SimpleDateFormat("yyyy-MM-dd HH:mm:ss", Locale.US);
        p.setTimeZone(TimeZone.getTimeZone("GMT"));
        p.set2DigitYearStart(new Date(0L));
        String[][] parses = {
            {"yyyy-MM-dd HH:mm:ss", "2024-02-29 13:45:30"},
            {"yyyy-MM-dd HH:mm:ss", "2024-02-30 13:45:30"},
            {"MMM d, yyyy", "Jul 4, 1776"},
            {"MMMM d, yyyy h:mm a", "december 25, 2000 9:30 pm"},
            {"yyMMddHHmmss", "240102030405"},
            {"M/d/yy", "2/3/45"},
            {"M/d/yy", "2/3/97"},
            {"M/d/yyyy", "2/3/45"},
            {"yyyy-MM-dd HH:mm z", "2024-07-01 09:00 PDT"},
            {"yyyy-MM-dd HH:mm z", "2024-07-01 09:00 GMT+09:00"},
            {"yyyy-MM-dd HH:mm Z", "2024-07-01 09:00 -0500"},
            {"EEE, d MMM yyyy", "Sat, 12 Aug 1995"},
            {"yyyy-MM-dd", "2024/01/01"},
            {"yyyy-MM-dd", "2024-01"},
            {"HH:mm", "25:61"},
        };
        for (int i = 0; i < parses.length; i++) {
            p.applyPattern(parses[i][0]);
            ParsePosition pos = new ParsePosition(0);
            Date d = p.parse(parses[i][1], pos);
            System.out.println("parse " + parses[i][1] + " -> " + (d == null ? "null" : String.valueOf(d.getTime()))
                    + " " + pos.getIndex() + " " + pos.getErrorIndex());
        }
        p.setLenient(false);
        p.applyPattern("yyyy-MM-dd");
        try {
            p.parse("2023-02-29");
            System.out.println("strict accepted");
        } catch (ParseException e) {
            System.out.println("strict " + e.getClass().getName() + " " + e.getErrorOffset());
        }
        FieldPosition year = new FieldPosition(DateFormat.YEAR_FIELD);
        FieldPosition month = new FieldPosition(DateFormat.MONTH_FIELD);
        SimpleDateFormat f = new SimpleDateFormat("EEE MMM d yyyy", Locale.US);
        f.setTimeZone(TimeZone.getTimeZone("GMT"));
        String a = f.format(new Date(0L), new StringBuffer(), year).toString();
        f.format(new Date(0L), new StringBuffer(), month);
        System.out.println("fields " + a + " " + year.getBeginIndex() + "-" + year.getEndIndex() + " "
                + month.getBeginIndex() + "-" + month.getEndIndex());
        zoneNames();
    }

    // Zone names that name one offset, long and short, standard and daylight, in any case; and
    // a short name that two zones share, read as the format's own zone's.
    static void zoneNames() throws ParseException {
        String[] names = {"Japan Standard Time", "Pacific Daylight Time", "CET",
            "Central European Summer Time", "MEST", "MET", "EEST", "NZDT", "ADT", "pst", "PDT",
            "JST", "HST", "BST", "UTC", "eastern standard time"};
        String[] zones = {"GMT", "CTT"};
        for (int k = 0; k < zones.length; k++) {
            StringBuffer sb = new StringBuffer("zone names in " + zones[k] + ":");
            for (int i = 0; i < names.length; i++) {
                SimpleDateFormat f = new SimpleDateFormat("yyyy-MM-dd HH:mm z", Locale.US);
                f.setTimeZone(TimeZone.getTimeZone(zones[k]));
                Date d = f.parse("2025-07-15 14:00 " + names[i]);
                sb.append(' ').append((d.getTime() - 1752588000000L) / 60000);
            }
            SimpleDateFormat own = new SimpleDateFormat("yyyy-MM-dd HH:mm z", Locale.US);
            own.setTimeZone(TimeZone.getTimeZone(zones[k]));
            sb.append(" | CST ").append((own.parse("2025-07-15 14:00 CST").getTime() - 1752588000000L) / 60000);
            System.out.println(sb);
        }
        String[][] rows = new DateFormatSymbols(Locale.US).getZoneStrings();
        String[] shown = {"JST", "MET", "PST"};
        for (int k = 0; k < shown.length; k++) {
            for (int i = 0; i < rows.length; i++) {
                if (rows[i][0].equals(shown[k]))
                    System.out.println("zone strings " + rows[i][0] + ": " + rows[i][1] + ", "
                            + rows[i][2] + ", " + rows[i][3] + ", " + rows[i][4]);
            }
        }
    }
}
