package java.text;

import java.util.Locale;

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
    String[][] zoneStrings;
    String localPatternChars = PATTERN_CHARS;

    private static final String[] US_ERAS = {"BC", "AD"};
    private static final String[] US_MONTHS = {
        "January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December", "",
    };
    private static final String[] US_SHORT_MONTHS = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "",
    };
    private static final String[] US_WEEKDAYS = {
        "", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
    };
    private static final String[] US_SHORT_WEEKDAYS = {
        "", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
    };
    private static final String[] US_AMPMS = {"AM", "PM"};

    private static final String[] JA_ERAS = {"\u7d00\u5143\u524d", "\u897f\u66a6"};
    private static final String[] JA_MONTHS = {
        "1\u6708", "2\u6708", "3\u6708", "4\u6708", "5\u6708", "6\u6708", "7\u6708", "8\u6708",
        "9\u6708", "10\u6708", "11\u6708", "12\u6708", "",
    };
    private static final String[] JA_SHORT_MONTHS = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "",
    };
    private static final String[] JA_WEEKDAYS = {
        "", "\u65e5\u66dc\u65e5", "\u6708\u66dc\u65e5", "\u706b\u66dc\u65e5", "\u6c34\u66dc\u65e5",
        "\u6728\u66dc\u65e5", "\u91d1\u66dc\u65e5", "\u571f\u66dc\u65e5",
    };
    private static final String[] JA_SHORT_WEEKDAYS = {
        "", "\u65e5", "\u6708", "\u706b", "\u6c34", "\u6728", "\u91d1", "\u571f",
    };
    private static final String[] JA_AMPMS = {"\u5348\u524d", "\u5348\u5f8c"};

    public DateFormatSymbols() {
        this(Locale.getDefault());
    }

    public DateFormatSymbols(Locale locale) {
        boolean ja = LocaleData.isJapanese(locale);
        eras = ja ? JA_ERAS : US_ERAS;
        months = ja ? JA_MONTHS : US_MONTHS;
        shortMonths = ja ? JA_SHORT_MONTHS : US_SHORT_MONTHS;
        weekdays = ja ? JA_WEEKDAYS : US_WEEKDAYS;
        shortWeekdays = ja ? JA_SHORT_WEEKDAYS : US_SHORT_WEEKDAYS;
        ampms = ja ? JA_AMPMS : US_AMPMS;
        zoneStrings = new String[0][];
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
        String[][] out = new String[zoneStrings.length][];
        for (int i = 0; i < out.length; i++)
            out[i] = copy(zoneStrings[i]);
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
