/*
 * Reads a date in free form by going through the text once and deciding what each token means from
 * its size, its neighbours and the fields already filled. DateReader::readFields splits the text
 * into separators, comments, numbers and words, and fails on a token it cannot place. Numbers are
 * tried as a zone offset first and then as a part of the date or time. After it succeeds, complete
 * settles century, half of day and zone and builds the UTC date, so the two must run in that
 * order.
 */
#include <algorithm>
#include <utility>

#include "base/checked.h"
#include "base/dates/date.h"
#include "base/dates/date_names.h"
#include "base/port/system.h"
#include "base/strings/str.h"

namespace {

enum class WordKind { Zone, HalfOfDay, Era };
enum { kMorning, kAfternoon };
enum { kBeforeChrist, kAnnoDomini };

/// A word may be abbreviated, and the first row that fits wins. Zones are minutes west of UTC.
constexpr struct {
    std::string_view text;
    WordKind kind;
    int value;
} kWords[] = {
    {"GMT", WordKind::Zone, 0},
    {"UTC", WordKind::Zone, 0},
    {"EST", WordKind::Zone, 300},
    {"EDT", WordKind::Zone, 240},
    {"CST", WordKind::Zone, 360},
    {"CDT", WordKind::Zone, 300},
    {"MST", WordKind::Zone, 420},
    {"MDT", WordKind::Zone, 360},
    {"PST", WordKind::Zone, 480},
    {"PDT", WordKind::Zone, 420},
    {"JST", WordKind::Zone, -540},
    {"AM", WordKind::HalfOfDay, kMorning},
    {"A.M.", WordKind::HalfOfDay, kMorning},
    {"PM", WordKind::HalfOfDay, kAfternoon},
    {"P.M.", WordKind::HalfOfDay, kAfternoon},
    {"BC", WordKind::Era, kBeforeChrist},
    {"B.C.", WordKind::Era, kBeforeChrist},
    {"AD", WordKind::Era, kAnnoDomini},
    {"A.D.", WordKind::Era, kAnnoDomini},
};

constexpr int kSmallestSureYear = 70;
constexpr int kHoursPerDay = 24;
constexpr int kCentury = 100;
constexpr int kYearsLookedBack = 80;

using Field = std::optional<int64_t>;

// Refusing a second value lets callers chain fields with ||, so that a number falls to the first
// one still empty.
bool SetOnce(Field& field, int64_t value) {
    if (field)
        return false;
    field = value;
    return true;
}

int64_t WithCentury(int64_t year, TwoDigitYear mode) {
    constexpr int k1900s = 1900;
    constexpr int kEarliestWithoutClock = 1990;
    if (mode == TwoDigitYear::In1900s)
        return k1900s + year;
    const std::optional<TDateParts> now = TPlat_GetLocalTime();
    const int64_t earliest = now ? now->year - kYearsLookedBack : kEarliestWithoutClock;
    // Picks the one year with these two digits in the hundred years that begin at `earliest`. With
    // the clock at 2024 that is 1944, so 44 becomes 1944 and 43 becomes 2043.
    return year + CeilDiv(earliest - year, kCentury) * kCentury;
}

class DateReader {
public:
    explicit DateReader(std::string_view text) : text_(text) {}

    bool readFields() {
        while (!(text_ = TStr_SkipSpace(text_)).empty()) {
            const char c = text_.front();
            if (std::string_view{",+-:/"}.find(c) != std::string_view::npos) {
                separator_ = c;
                text_.remove_prefix(1);
                continue;
            }
            if (c == '(')
                skipComment();
            else if (!(TChar_IsDigit(c) ? readNumber() : readWord()))
                return false;
            // A separator counts just for the token that follows it; spaces between the two do not
            // matter.
            separator_ = ' ';
        }
        // The time of day and the zone may be missing, but not a part of the date.
        return year_ && month_ && day_;
    }

    std::optional<TDate> complete(TwoDigitYear years) const {
        // A numeric offset beats a zone name, so "GMT+0900" is nine hours ahead of UTC.
        const Field zone = zoneOffset_ ? zoneOffset_ : zoneWord_;
        const int64_t year = fullYear(years);
        const int64_t hour = hourOfDay();
        // The zone is in minutes west of UTC, so adding it gives UTC, and TDate_FromParts carries
        // the excess: 09:00 +0900 is hour 9 and minute -540, which is midnight.
        const int64_t minute = minute_.value_or(0) + zone.value_or(0);
        if (year != Saturate32(year) || hour != Saturate32(hour) || minute != Saturate32(minute))
            return std::nullopt;

        const TDateParts parts{.year = Saturate32(year),
                               .month = Saturate32(month_.value_or(0)),
                               .day = Saturate32(day_.value_or(1)),
                               .hour = Saturate32(hour),
                               .minute = Saturate32(minute),
                               .second = Saturate32(second_.value_or(0))};
        const TDate date = zone ? TDate_FromParts(parts) : TDate_FromLocalParts(parts);
        // Saturation lands on the last day, and the local bias may move that by one.
        if (date.day >= INT32_MAX - 1 || date.day <= INT32_MIN + 1)
            return std::nullopt;
        return date;
    }

private:
    void skipComment() {
        int64_t depth = 0;
        do {
            // Parentheses nest, and an unclosed comment runs to the end of the text.
            depth += (text_.front() == '(') - (text_.front() == ')');
            text_.remove_prefix(1);
        } while (depth > 0 && !text_.empty());
    }

    bool readNumber() {
        const int32_t number = TStr_ParseIntSaturated(text_, &text_);
        // A number too large for 32 bits arrives as this limit and fails the whole date.
        if (number == INT32_MAX)
            return false;
        text_ = TStr_SkipSpace(text_);
        const char next = text_.empty() ? ' ' : text_.front();
        return takeZoneNumber(number, next) || placeNumber(number, next);
    }

    bool takeZoneNumber(int64_t number, char next) {
        // Must come before the date fields, because the digits of an offset would otherwise pass
        // for a year or a day.
        if (separator_ == '+' || (separator_ == '-' && !dashedDate_)) {
            const int sign = separator_ == '+' ? -1 : 1;
            // Below 24 the number is whole hours: "+9" becomes 900 and then -540 minutes, just as
            // "+0900" does.
            const int64_t hhmm = number < kHoursPerDay ? number * kZoneHourWeight : number;
            zoneOffset_ =
                sign * (hhmm / kZoneHourWeight * kMinutesPerHour + hhmm % kZoneHourWeight);
            zoneMinutesSign_ = next == ':' ? sign : 0;
            return true;
        }
        if (zoneMinutesSign_ == 0)
            return false;
        // Adds the minutes of "+09:30" with the sign of the hours, -540 - 30 = -570. The sign is
        // cleared at once so that the next number is an ordinary one again.
        zoneOffset_ = zoneOffset_.value_or(0) + std::exchange(zoneMinutesSign_, 0) * number;
        return true;
    }

    bool placeNumber(int64_t number, char next) {
        const bool continuesTime = std::exchange(colonPending_, false);
        // 70 and above can only be a year here. A smaller number is one when month and day are
        // known and it is not part of a time, like the 04 in "6 Nov 04".
        if (number >= kSmallestSureYear ||
            (month_ && day_ && !year_ && !continuesTime && next != ':')) {
            dashedDate_ = false;
            return SetOnce(year_, number);
        }
        if (next == ':') {
            // In "08:49:37" the colons make 8 the hour and 49 the minute, and the pending flag
            // then lets 37 become the second although no colon follows it.
            colonPending_ = SetOnce(hour_, number) || SetOnce(minute_, number);
            return colonPending_ || SetOnce(second_, number);
        }
        // The month comes first, as in "11/6/94", and is stored from 0.
        if (next == '/')
            return SetOnce(month_, number - 1) || SetOnce(day_, number);
        if (hour_ && (SetOnce(minute_, number) || (continuesTime && SetOnce(second_, number))))
            return true;
        // Remembers that the day was followed by a dash, so that the dash before the year is not
        // read as a zone. The year clears it, and a later "-0500" is an offset again.
        dashedDate_ = !month_ && !year_ && next == '-';
        return SetOnce(day_, number);
    }

    bool readWord() {
        size_t length = 1;
        while (length < text_.size() && (TChar_IsAlpha(text_[length]) || text_[length] == '.'))
            ++length;
        const std::string_view word = text_.substr(0, length);
        text_.remove_prefix(length);
        const size_t dots = std::count(word.begin(), word.end(), '.');
        // Asks for at least two characters besides dots: "A.M." passes with 4 against 2 dots,
        // while "A." and a single letter fail.
        return length >= dots + 2 && placeWord(word);
    }

    bool placeWord(std::string_view word) {
        // A weekday is accepted and dropped, without a check against the date.
        for (std::string_view weekday : kWeekdayNames) {
            if (TStr_StartsWithNoCase(weekday, word))
                return true;
        }
        // Going down from December decides short forms: "Ju" is July and "Ma" is May.
        for (int month = std::size(kMonthNames) - 1; month >= 0; --month) {
            if (TStr_StartsWithNoCase(kMonthNames[month], word))
                return SetOnce(month_, month);
        }
        for (const auto& [text, kind, value] : kWords) {
            // Unlike a month, a repeated zone, era or half of day replaces the earlier one.
            if (TStr_StartsWithNoCase(text, word)) {
                (kind == WordKind::Zone ? zoneWord_ : kind == WordKind::Era ? era_ : half_) = value;
                return true;
            }
        }
        return false;
    }

    int64_t fullYear(TwoDigitYear years) const {
        const int64_t year = year_.value_or(0);
        // With an era the year is taken as written, so A.D. 50 stays 50; 1 B.C. is year 0 and 44
        // B.C. is -43.
        if (era_)
            return era_ == kBeforeChrist ? 1 - year : year;
        return year < kCentury ? WithCentury(year, years) : year;
    }

    int64_t hourOfDay() const {
        const int64_t hour = hour_.value_or(0);
        // 12 PM stays 12, 1 PM becomes 13 and 12 AM becomes 0. An empty half_ equals neither
        // value, which leaves a 24-hour time alone.
        if (half_ == kAfternoon && hour != kNoon)
            return hour + kNoon;
        return half_ == kMorning && hour == kNoon ? 0 : hour;
    }

    std::string_view text_;
    char separator_ = ' ';
    bool colonPending_ = false;
    bool dashedDate_ = false;  ///< Inside "06-Nov-94", where a dash starts no zone offset.
    int zoneMinutesSign_ = 0;  ///< Nonzero after the colon of "+09:30".
    // Empty means not read yet, which differs from 0: January and midnight are both stored as 0.
    Field year_, month_, day_, hour_, minute_, second_, half_, era_, zoneOffset_, zoneWord_;
};

}  // namespace

std::optional<TDate> TDate_Parse(std::string_view text, TwoDigitYear years) {
    DateReader reader{text};
    return reader.readFields() ? reader.complete(years) : std::nullopt;
}
