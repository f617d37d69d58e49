/*
 * Compares the calendar code's day and millisecond pairs with the C library, with hand-counted
 * days and with the system clock. Date builds the fields, Convert turns them into a moment, and
 * FromTimegm gives an independent answer for the same UTC fields. Months count from 0 and days of
 * the month from 1. The zone tests change TZ for the whole process through ZoneScope, so they rely
 * on its destructor to put the old zone back.
 */
#include "libjava/host/runtime/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "libjava/kernel/vm/host_calls.h"

namespace {

CvDayMs Convert(CvDateFields fields) {
    CvDayMs moment;
    cvFieldsToDayMs(&fields, &moment);
    return moment;
}

CvDateFields Date(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                  int32_t second = 0, int32_t millisecond = 0) {
    CvDateFields fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    fields.millisecond = millisecond;
    return fields;
}

// Days and milliseconds as the C library counts them for the same UTC fields.
CvDayMs FromTimegm(int year, int month, int day, int hour, int minute, int second) {
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm reads the fields as UTC whatever TZ says, so this reference does not depend on the
    // machine's zone.
    const int64_t seconds = timegm(&fields);
    // Rounds towards minus infinity, because plain division would round a negative count up. Noon
    // on 1 January 1969 is -31492800 seconds: (-31492800 - 86399) / 86400 gives day -365, which
    // leaves 43200 seconds, a time of day that is not negative.
    const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    return {static_cast<int32_t>(days), static_cast<int32_t>((seconds - days * 86400) * 1000)};
}

// Sets TZ for the lifetime of the object. Two scopes may follow each other or nest, since each one
// restores what it found.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            saved_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone, so changing the variable has to be
        // followed by tzset, here and in the destructor.
        tzset();
    }
    ~ZoneScope() {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

TEST(Calendar, CountsDaysBeforeAYearByTheGregorianRules) {
    // 2000 is 30 * 365 days plus 7 leap days, 10957. 2001 lies 366 days later because 2000 is a
    // leap year, while 1900 and 2100 test the centuries that are not.
    const struct {
        int32_t year;
        int32_t days;
    } cases[] = {{1970, 0},      {2000, 10957}, {2001, 11323},  {1996, 9496},
                 {1900, -25567}, {2100, 47482}, {1601, -134774}};
    for (auto [year, days] : cases)
        EXPECT_EQ(cvDaysBeforeYear(year), days) << year;
}

TEST(Calendar, TurnsFieldsIntoTheSameMomentAsTheCLibrary) {
    const struct {
        int year, month, day, hour, minute, second;
    } cases[] = {{2000, 1, 29, 0, 0, 0},   {1999, 11, 31, 23, 59, 59}, {1969, 0, 1, 12, 0, 0},
                 {2024, 1, 29, 6, 30, 15}, {2038, 0, 19, 3, 14, 8},    {1900, 2, 1, 0, 0, 0},
                 {2100, 1, 28, 23, 0, 0}};
    // The rows sit at awkward places: a leap day, the last second of a year, a moment before 1970,
    // the first second past a signed 32-bit count (2038), and the end of February around centuries
    // without a leap day.
    for (auto [year, month, day, hour, minute, second] : cases) {
        const CvDayMs ours = Convert(Date(year, month, day, hour, minute, second));
        const CvDayMs expected = FromTimegm(year, month, day, hour, minute, second);
        EXPECT_EQ(ours.days, expected.days) << year << "-" << month << "-" << day;
        EXPECT_EQ(ours.millis, expected.millis) << year << "-" << month << "-" << day;
    }
    // 10957 days up to 2000, 31 for January and 28 in February make 11016.
    EXPECT_EQ(Convert(Date(2000, 1, 29)).days, 11016);
}

TEST(Calendar, CarriesFieldsThatLieOutsideTheirRange) {
    const struct {
        CvDateFields fields;
        CvDateFields same;
    } cases[] = {
        {Date(1999, 12, 1), Date(2000, 0, 1)},
        {Date(2000, -1, 1), Date(1999, 11, 1)},
        {Date(2000, 0, 2, -1), Date(2000, 0, 1, 23)},
        {Date(2000, 0, 1, 0, 1500), Date(2000, 0, 2, 1)},
        {Date(2000, 0, 1, 0, 0, -1), Date(1999, 11, 31, 23, 59, 59)},
        {Date(2000, 0, 1, 0, 0, 0, 86400000), Date(2000, 0, 2)},
        {Date(2000, 0, 1, 23, 1439, 86399, 999), Date(2000, 0, 3, 22, 58, 59, 999)},
    };
    // The last row overflows three fields at once: 23 h + 23 h 59 min + 23 h 59 min 59 s is
    // 70:58:59, so two days carry over and 22:58:59 remains on 3 January.
    for (const auto& [fields, same] : cases) {
        const CvDayMs a = Convert(fields), b = Convert(same);
        EXPECT_EQ(a.days, b.days);
        EXPECT_EQ(a.millis, b.millis);
        EXPECT_GE(a.millis, 0);
        EXPECT_LT(a.millis, kCvMillisPerDay);
    }
}

TEST(Calendar, NormalisesByBorrowingWholeDays) {
    const struct {
        CvDayMs moment, normal;
    } cases[] = {{{5, -1}, {4, kCvMillisPerDay - 1}},
                 {{0, kCvMillisPerDay}, {1, 0}},
                 {{0, -3 * kCvMillisPerDay}, {-3, 0}},
                 {{2, 10}, {2, 10}}};
    // An exact negative multiple must not borrow one day too many: minus three days of
    // milliseconds becomes day -3 with 0 left, not day -4 with a full day left.
    for (auto [moment, normal] : cases) {
        cvNormaliseDayMs(&moment);
        EXPECT_EQ(moment.days, normal.days);
        EXPECT_EQ(moment.millis, normal.millis);
    }
}

TEST(Calendar, TakesTheZonesStandardBiasAndLeavesSummerTimeOut) {
    const struct {
        const char* zone;
        int32_t bias;
    } cases[] = {
        {"UTC", 0}, {"Asia/Tokyo", -540}, {"America/New_York", 300}, {"Europe/Berlin", -60}};
    for (auto [zone, bias] : cases) {
        const ZoneScope scope{zone};
        // The bias is in minutes and is what must be added to local time to reach UTC, hence
        // negative east of Greenwich. New York and Berlin must give the same answer in July as in
        // January.
        EXPECT_EQ(cvHostTimeZoneBias(), bias) << zone;
    }
    const ZoneScope tokyo{"Asia/Tokyo"};
    CvDateFields noon = Date(2002, 6, 1, 12);
    CvDayMs utc;
    cvLocalFieldsToUtcDayMs(&noon, &utc);
    // Noon in Tokyo is nine hours ahead of UTC, which leaves 3 o'clock on the same day.
    EXPECT_EQ(utc.millis, 3 * 3600 * 1000);
}

// In summer, local time and the standard bias are an hour apart from UTC; the clock is not.
TEST(Calendar, ReadsTheCurrentMomentInUtcToTheMillisecondInAnyZone) {
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York"}) {
        const ZoneScope scope{zone};
        // Two readings of the system clock bracket the call, so the test needs no tolerance, and
        // an error of an hour falls outside.
        const int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
        int32_t high = 0, low = 0;
        cvCalendarNowMillis(&high, &low);
        const int64_t after = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        // low goes through uint32_t first; a negative low would otherwise extend its sign over the
        // high half.
        const int64_t ours = int64_t{high} << 32 | static_cast<uint32_t>(low);
        EXPECT_GE(ours, before) << zone;
        EXPECT_LE(ours, after) << zone;
    }
}

}  // namespace
