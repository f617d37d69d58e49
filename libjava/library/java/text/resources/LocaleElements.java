package java.text.resources;

import java.util.ListResourceBundle;

/**
 * The text classes' data of the root locale, which is English: number and date patterns, the
 * names of dates, and what a locale adds to the default collation rules (here nothing).
 */
public class LocaleElements extends ListResourceBundle {
    private static final Object[][] CONTENTS = {
        // Number, currency and percent.
        {"NumberPatterns", new String[] {
            "#,##0.###", "\u00a4#,##0.00;(\u00a4#,##0.00)", "#,##0%",
        }},
        // Full, long, medium and short time, then the same dates, then how a date and a time
        // are joined.
        {"DateTimePatterns", new String[] {
            "h:mm:ss a z", "h:mm:ss a z", "h:mm:ss a", "h:mm a",
            "EEEE, MMMM d, yyyy", "MMMM d, yyyy", "MMM d, yyyy", "M/d/yy", "{1} {0}",
        }},
        {"Eras", new String[] {"BC", "AD"}},
        {"MonthNames", new String[] {
            "January", "February", "March", "April", "May", "June", "July", "August",
            "September", "October", "November", "December", "",
        }},
        {"MonthAbbreviations", new String[] {
            "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "",
        }},
        {"DayNames", new String[] {
            "", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
        }},
        {"DayAbbreviations", new String[] {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {"AmPmMarkers", new String[] {"AM", "PM"}},
        {"CollationElements", ""},
    };

    public Object[][] getContents() {
        return CONTENTS;
    }
}
