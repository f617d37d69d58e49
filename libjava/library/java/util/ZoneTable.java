package java.util;

/** The zones that TimeZone.getTimeZone knows: offsets, daylight-saving rules and names. */
final class ZoneTable {
    private ZoneTable() {
    }

    static final String GMT_ID = "GMT";

    // The columns of a zone's names.
    static final int STANDARD_SHORT = 0;
    static final int STANDARD_LONG = 1;
    static final int DAYLIGHT_SHORT = 2;
    static final int DAYLIGHT_LONG = 3;

    // The daylight-saving rules, in SimpleTimeZone's terms.
    private static final int NO_DST = 0;
    /** Second Sunday of March at 2:00 to the first Sunday of November at 2:00, local time. */
    private static final int US_RULE = 1;
    /** Last Sunday of March to the last Sunday of October, both at 1:00 UTC. */
    private static final int EU_RULE = 2;
    /** First Sunday of October at 2:00 to the first Sunday of April at 3:00, local time. */
    private static final int AU_RULE = 3;
    /** Last Sunday of September at 2:00 to the first Sunday of April at 3:00, local time. */
    private static final int NZ_RULE = 4;
    /** Last Friday of April at 0:00 to the last Thursday of October at 24:00, local time. */
    private static final int EG_RULE = 5;

    private static final int MINUTE = 60 * 1000;
    private static final int HOUR = 60 * MINUTE;

    private static final class Zone {
        final String id;
        final int rawMinutes;
        final int rule;
        final String[] names;

        Zone(String id, int rawMinutes, int rule, String[] names) {
            this.id = id;
            this.rawMinutes = rawMinutes;
            this.rule = rule;
            this.names = names;
        }
    }

    private static Zone z(String id, int rawMinutes, int rule, String standard,
            String standardLong, String daylight, String daylightLong) {
        return new Zone(id, rawMinutes, rule,
                new String[] {standard, standardLong, daylight, daylightLong});
    }

    // Ordered by offset, as getAvailableIDs lists them.
    private static final Zone[] ZONES = {
        z("HST", -600, NO_DST, "HST", "Hawaii Standard Time", "HDT", "Hawaii Daylight Time"),
        z("AST", -540, US_RULE, "AKST", "Alaska Standard Time", "AKDT", "Alaska Daylight Time"),
        z("America/Los_Angeles", -480, US_RULE, "PST", "Pacific Standard Time", "PDT",
                "Pacific Daylight Time"),
        z("PST", -480, US_RULE, "PST", "Pacific Standard Time", "PDT", "Pacific Daylight Time"),
        z("MST", -420, NO_DST, "MST", "Mountain Standard Time", "MDT", "Mountain Daylight Time"),
        z("PNT", -420, NO_DST, "MST", "Mountain Standard Time", "MDT", "Mountain Daylight Time"),
        z("America/Denver", -420, US_RULE, "MST", "Mountain Standard Time", "MDT",
                "Mountain Daylight Time"),
        z("America/Chicago", -360, US_RULE, "CST", "Central Standard Time", "CDT",
                "Central Daylight Time"),
        z("CST", -360, US_RULE, "CST", "Central Standard Time", "CDT", "Central Daylight Time"),
        z("America/New_York", -300, US_RULE, "EST", "Eastern Standard Time", "EDT",
                "Eastern Daylight Time"),
        z("EST", -300, NO_DST, "EST", "Eastern Standard Time", "EDT", "Eastern Daylight Time"),
        z("IET", -300, US_RULE, "EST", "Eastern Standard Time", "EDT", "Eastern Daylight Time"),
        z("PRT", -240, NO_DST, "AST", "Atlantic Standard Time", "ADT", "Atlantic Daylight Time"),
        z("CNT", -210, US_RULE, "NST", "Newfoundland Standard Time", "NDT",
                "Newfoundland Daylight Time"),
        z("AGT", -180, NO_DST, "ART", "Argentine Time", "ARST", "Argentine Summer Time"),
        z("BET", -180, NO_DST, "BRT", "Brasilia Time", "BRST", "Brasilia Summer Time"),
        z(GMT_ID, 0, NO_DST, "GMT", "Greenwich Mean Time", "GMT", "Greenwich Mean Time"),
        z("UTC", 0, NO_DST, "UTC", "Coordinated Universal Time", "UTC",
                "Coordinated Universal Time"),
        z("Europe/London", 0, EU_RULE, "GMT", "Greenwich Mean Time", "BST",
                "British Summer Time"),
        z("ECT", 60, EU_RULE, "CET", "Central European Time", "CEST",
                "Central European Summer Time"),
        z("Europe/Paris", 60, EU_RULE, "CET", "Central European Time", "CEST",
                "Central European Summer Time"),
        z("MET", 60, EU_RULE, "MET", "Middle Europe Time", "MEST", "Middle Europe Summer Time"),
        z("Europe/Berlin", 60, EU_RULE, "CET", "Central European Time", "CEST",
                "Central European Summer Time"),
        z("CAT", 120, NO_DST, "CAT", "Central African Time", "CAST", "Central African Summer Time"),
        z("ART", 120, EG_RULE, "EET", "Eastern European Time", "EEST",
                "Eastern European Summer Time"),
        z("EET", 120, EU_RULE, "EET", "Eastern European Time", "EEST",
                "Eastern European Summer Time"),
        z("EAT", 180, NO_DST, "EAT", "Eastern African Time", "EAST", "Eastern African Summer Time"),
        z("NET", 240, NO_DST, "AMT", "Armenia Time", "AMST", "Armenia Summer Time"),
        z("PLT", 300, NO_DST, "PKT", "Pakistan Time", "PKST", "Pakistan Summer Time"),
        z("IST", 330, NO_DST, "IST", "India Standard Time", "IDT", "India Daylight Time"),
        z("BST", 360, NO_DST, "BDT", "Bangladesh Time", "BDST", "Bangladesh Summer Time"),
        z("VST", 420, NO_DST, "ICT", "Indochina Time", "ICST", "Indochina Summer Time"),
        z("CTT", 480, NO_DST, "CST", "China Standard Time", "CDT", "China Daylight Time"),
        z("JST", 540, NO_DST, "JST", "Japan Standard Time", "JDT", "Japan Daylight Time"),
        z("Asia/Tokyo", 540, NO_DST, "JST", "Japan Standard Time", "JDT", "Japan Daylight Time"),
        z("ACT", 570, NO_DST, "ACST", "Australian Central Standard Time (Northern Territory)",
                "ACDT", "Australian Central Daylight Time (Northern Territory)"),
        z("AET", 600, AU_RULE, "AEST", "Australian Eastern Standard Time (New South Wales)",
                "AEDT", "Australian Eastern Daylight Time (New South Wales)"),
        z("SST", 660, NO_DST, "SBT", "Solomon Is. Time", "SBST", "Solomon Is. Summer Time"),
        z("NST", 720, NZ_RULE, "NZST", "New Zealand Standard Time", "NZDT",
                "New Zealand Daylight Time"),
        z("MIT", 780, NO_DST, "WSST", "West Samoa Standard Time", "WSDT",
                "West Samoa Daylight Time"),
    };

    private static Zone find(String id) {
        if (id == null)
            return null;
        for (int i = 0; i < ZONES.length; i++) {
            if (ZONES[i].id.equals(id))
                return ZONES[i];
        }
        return null;
    }

    static String[] names(String id) {
        Zone zone = find(id);
        return zone == null ? null : zone.names;
    }

    /** A new zone of that ID, or null when the table lacks it. */
    static TimeZone make(String id) {
        Zone zone = find(id);
        if (zone == null)
            return null;
        int raw = zone.rawMinutes * MINUTE;
        SimpleTimeZone rules = withRule(zone, raw);
        int since = RULE_START_YEARS[zone.rule];
        if (since != 0)
            rules.setStartYear(since);
        return rules;
    }

    // The first year of each rule's daylight saving, before which a zone's time is standard.
    private static final int[] RULE_START_YEARS = {0, 1967, 1977, 1971, 1975, 2023};

    private static SimpleTimeZone withRule(Zone zone, int raw) {
        switch (zone.rule) {
        case US_RULE:
            return new SimpleTimeZone(raw, zone.id, Calendar.MARCH, 2, Calendar.SUNDAY,
                    2 * HOUR, Calendar.NOVEMBER, 1, Calendar.SUNDAY, 2 * HOUR);
        case EU_RULE:
            return new SimpleTimeZone(raw, zone.id, Calendar.MARCH, -1, Calendar.SUNDAY,
                    HOUR + raw, Calendar.OCTOBER, -1, Calendar.SUNDAY, 2 * HOUR + raw);
        case AU_RULE:
            return new SimpleTimeZone(raw, zone.id, Calendar.OCTOBER, 1, Calendar.SUNDAY,
                    2 * HOUR, Calendar.APRIL, 1, Calendar.SUNDAY, 3 * HOUR);
        case NZ_RULE:
            return new SimpleTimeZone(raw, zone.id, Calendar.SEPTEMBER, -1, Calendar.SUNDAY,
                    2 * HOUR, Calendar.APRIL, 1, Calendar.SUNDAY, 3 * HOUR);
        case EG_RULE:
            return new SimpleTimeZone(raw, zone.id, Calendar.APRIL, -1, Calendar.FRIDAY, 0,
                    Calendar.OCTOBER, -1, Calendar.THURSDAY, 24 * HOUR);
        default:
            return new SimpleTimeZone(raw, zone.id);
        }
    }

    /** The IDs of every zone, or of those with that raw offset. */
    static String[] ids(int rawOffset, boolean onlyThatOffset) {
        int n = 0;
        for (int i = 0; i < ZONES.length; i++) {
            if (!onlyThatOffset || ZONES[i].rawMinutes * MINUTE == rawOffset)
                n++;
        }
        String[] out = new String[n];
        n = 0;
        for (int i = 0; i < ZONES.length; i++) {
            if (!onlyThatOffset || ZONES[i].rawMinutes * MINUTE == rawOffset)
                out[n++] = ZONES[i].id;
        }
        return out;
    }
}
