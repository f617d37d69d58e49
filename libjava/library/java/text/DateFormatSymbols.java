package java.text;

import java.util.Locale;
import java.util.ResourceBundle;
import java.util.TimeZone;

/** The names a SimpleDateFormat writes and reads: eras, months, days, AM and PM, zones. */
public class DateFormatSymbols implements java.io.Serializable, Cloneable {
    private static final long serialVersionUID = -5987973545549424702L;

    private static final String PATTERN_CHARS = "GyMdkHmsSEDFwWahKzZ";

    // Serial fields, in the published order.
    String[] eras;
    String[] months;
    String[] shortMonths;
    String[] weekdays;
    String[] shortWeekdays;
    String[] ampms;
    /** Each zone's ID and names, as getZoneStrings gives them; null until first asked for. */
    String[][] zoneStrings;
    /** Whose names zoneStrings holds. */
    private transient Locale locale;
    String localPatternChars = PATTERN_CHARS;

    public DateFormatSymbols() {
        this(Locale.getDefault());
    }

    public DateFormatSymbols(Locale locale) {
        ResourceBundle elements = LocaleData.elements(locale);
        eras = elements.getStringArray("Eras");
        months = elements.getStringArray("MonthNames");
        shortMonths = elements.getStringArray("MonthAbbreviations");
        weekdays = elements.getStringArray("DayNames");
        shortWeekdays = elements.getStringArray("DayAbbreviations");
        ampms = elements.getStringArray("AmPmMarkers");
        this.locale = locale;
    }

    // The columns of a row of the zone strings.
    static final int ZONE_ID = 0;
    static final int ZONE_LONG = 1;
    static final int ZONE_SHORT = 2;
    static final int ZONE_DAYLIGHT_LONG = 3;
    static final int ZONE_DAYLIGHT_SHORT = 4;

    /** The zone strings themselves, made from TimeZone's zones when none were set. */
    String[][] zoneRows() {
        if (zoneStrings == null) {
            Locale names = locale != null ? locale : Locale.getDefault();
            String[] ids = TimeZone.getAvailableIDs();
            String[][] rows = new String[ids.length][];
            for (int i = 0; i < ids.length; i++)
                rows[i] = zoneRow(TimeZone.getTimeZone(ids[i]), names);
            zoneStrings = rows;
        }
        return zoneStrings;
    }

    static String[] zoneRow(TimeZone zone, Locale names) {
        String[] row = new String[ZONE_DAYLIGHT_SHORT + 1];
        row[ZONE_ID] = zone.getID();
        row[ZONE_LONG] = zone.getDisplayName(false, TimeZone.LONG, names);
        row[ZONE_SHORT] = zone.getDisplayName(false, TimeZone.SHORT, names);
        row[ZONE_DAYLIGHT_LONG] = zone.getDisplayName(true, TimeZone.LONG, names);
        row[ZONE_DAYLIGHT_SHORT] = zone.getDisplayName(true, TimeZone.SHORT, names);
        return row;
    }

    public String[] getEras() {
        return copy(eras);
    }

    public void setEras(String[] newEras) {
        eras = copy(newEras);
    }

    public String[] getMonths() {
        return copy(months);
    }

    public void setMonths(String[] newMonths) {
        months = copy(newMonths);
    }

    public String[] getShortMonths() {
        return copy(shortMonths);
    }

    public void setShortMonths(String[] newShortMonths) {
        shortMonths = copy(newShortMonths);
    }

    public String[] getWeekdays() {
        return copy(weekdays);
    }

    public void setWeekdays(String[] newWeekdays) {
        weekdays = copy(newWeekdays);
    }

    public String[] getShortWeekdays() {
        return copy(shortWeekdays);
    }

    public void setShortWeekdays(String[] newShortWeekdays) {
        shortWeekdays = copy(newShortWeekdays);
    }

    public String[] getAmPmStrings() {
        return copy(ampms);
    }

    public void setAmPmStrings(String[] newAmpms) {
        ampms = copy(newAmpms);
    }

    public String[][] getZoneStrings() {
        String[][] rows = zoneRows();
        String[][] out = new String[rows.length][];
        for (int i = 0; i < out.length; i++)
            out[i] = copy(rows[i]);
        return out;
    }

    public void setZoneStrings(String[][] newZoneStrings) {
        String[][] in = new String[newZoneStrings.length][];
        for (int i = 0; i < in.length; i++)
            in[i] = copy(newZoneStrings[i]);
        zoneStrings = in;
    }

    public String getLocalPatternChars() {
        return localPatternChars;
    }

    public void setLocalPatternChars(String newLocalPatternChars) {
        localPatternChars = newLocalPatternChars;
    }

    static String patternChars() {
        return PATTERN_CHARS;
    }

    private static String[] copy(String[] a) {
        String[] out = new String[a.length];
        System.arraycopy(a, 0, out, 0, a.length);
        return out;
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }
}
