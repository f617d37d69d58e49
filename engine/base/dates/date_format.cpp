/*
 * Expands a strftime-like format into text. TDate_Format runs EmitDate twice, first without a
 * destination to learn the length and then into the caller's buffer once the text is known to fit.
 * EmitDate copies plain characters and hands each directive letter to PutDirective, which picks
 * the field and leaves digits, zone and era to the small writers above it.
 */
#include <cstdlib>

#include "base/dates/date.h"
#include "base/dates/date_names.h"
#include "base/strings/emitter.h"
#include "base/strings/str.h"
#include "base/strings/str_emit.h"

namespace {

constexpr size_t kAbbreviationLength = 3;
constexpr size_t kAllDigits = 0;

std::string_view NameAt(std::span<const std::string_view> names, size_t index) {
    return index < names.size() ? names[index] : "";
}

/// Writes the last `width` digits.
void TDateFmt_PutNumber(Emitter& out, int64_t value, size_t width, bool pad) {
    char buffer[kMaxNumberText];
    std::string_view digits{buffer, TStr_EmitUInt(buffer, std::abs(value))};
    if (value < 0)
        out.put('-');
    // Year 2024 at width 2 becomes "24". The sign is already out, so padding goes between it and
    // the digits: -5 at width 3 is "-005".
    if (width != kAllDigits && width < digits.size())
        digits.remove_prefix(digits.size() - width);
    if (pad && width > digits.size())
        out.fill('0', width - digits.size());
    out.put(digits);
}

void PutZone(Emitter& out) {
    if (const int32_t bias = TDate_LocalBias(); bias != 0) {
        // The bias is what local time lacks to reach UTC, so its sign is reversed: 300 gives
        // "-0500" and -330 gives "+0530". A bias of 0 writes nothing.
        out.put(bias > 0 ? '-' : '+');
        TDateFmt_PutNumber(out, std::abs(bias) / kMinutesPerHour, 2, true);
        TDateFmt_PutNumber(out, std::abs(bias) % kMinutesPerHour, 2, true);
    }
}

void PutYearWithEra(Emitter& out, int64_t year) {
    // There is no year 0 in this notation: 0 prints as "1 B.C." and -43 as "44 B.C.".
    TDateFmt_PutNumber(out, year < 1 ? 1 - year : year, kAllDigits, false);
    out.put(year < 1 ? " B.C." : "");
}

void PutDirective(Emitter& out, char letter, bool pad, const TDateParts& parts) {
    // A negative field turns into a huge index, so NameAt answers an empty name for it as for one
    // past the end.
    const std::string_view weekday = NameAt(kWeekdayNames, parts.weekday);
    const std::string_view month = NameAt(kMonthNames, parts.month);
    switch (letter) {
    case 'A': return out.put(weekday);
    case 'a': return out.put(weekday.substr(0, kAbbreviationLength));
    case 'B': return out.put(month);
    case 'b': return out.put(month.substr(0, kAbbreviationLength));
    case 'd': return TDateFmt_PutNumber(out, parts.day, 2, pad);
    case 'E': return PutYearWithEra(out, parts.year);
    case 'F': return TDateFmt_PutNumber(out, parts.millisecond, 3, pad);
    case 'H': return TDateFmt_PutNumber(out, parts.hour, 2, pad);
    case 'I':
        // Hours 0 and 12 both print as 12, and 13 prints as 1.
        return TDateFmt_PutNumber(out, parts.hour % kNoon == 0 ? kNoon : parts.hour % kNoon, 2,
                                  pad);
    case 'j': return TDateFmt_PutNumber(out, parts.yearDay, 3, pad);
    case 'M': return TDateFmt_PutNumber(out, parts.minute, 2, pad);
    case 'm': return TDateFmt_PutNumber(out, int64_t{parts.month} + 1, 2, pad);
    case 'p': return out.put(parts.hour < kNoon ? "AM" : "PM");
    case 'S': return TDateFmt_PutNumber(out, parts.second, 2, pad);
    case 'w': return TDateFmt_PutNumber(out, parts.weekday, 1, pad);
    case 'Y': return TDateFmt_PutNumber(out, parts.year, kAllDigits, pad);
    case 'y': return TDateFmt_PutNumber(out, parts.year, 2, pad);
    case 'Z': return PutZone(out);
    case '%': return out.put('%');
    default: return;
    }
}

size_t EmitDate(char* destination, std::string_view format, const TDateParts& parts) {
    Emitter out{destination};
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.put(format[i]);
            continue;
        }
        // Steps over "%" or "%#" to the letter. A format that ends before the letter writes
        // nothing for it.
        const bool pad = !format.substr(i).starts_with("%#");
        i += pad ? 1 : 2;
        if (i < format.size())
            PutDirective(out, format[i], pad, parts);
    }
    return out.count();
}

}  // namespace

size_t TDate_Format(std::span<char> buffer, std::string_view format, const TDateParts& parts) {
    const size_t length = EmitDate(nullptr, format, parts);
    if (!buffer.data())
        return length;
    // The terminator needs a place too: 10 characters take a buffer of 11. A text that does not
    // fit leaves the buffer untouched.
    if (length >= buffer.size())
        return 0;
    buffer[EmitDate(buffer.data(), format, parts)] = '\0';
    return length;
}
