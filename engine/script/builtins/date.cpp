// Date objects: a time value in milliseconds since 1970 UTC, or NaN for the invalid date. The
// calendar is the runtime library's; one time-zone bias serves for all dates.
#include <array>
#include <cmath>

#include "base/dates/date.h"
#include "script/builtins/builtin_setup.h"
#include "script/value/conversions.h"

namespace {

/// The furthest a date may lie from 1970, either way.
constexpr double kMaxTime = 8.64e15;
/// Beyond this many years from 1970 no date is in range.
constexpr double kMaxYears = 400'000;
constexpr double kMillisPerSecond = 1000;
constexpr int32_t kMonthsPerYear = 12;
constexpr int32_t kYearOf1900 = 1900;
constexpr double kEpochYear = 1970;
constexpr int32_t kTwoDigitYears = 100;
constexpr size_t kDateTextSize = 64;

std::string_view DateClassName(const TJsObject&) {
    return "Date";
}

/// A date converts to its string unless a number is asked for.
bool DateDefaultValue(TJsContext& context, TJsObject& object, JsHint hint, int attempt) {
    return TJsObject_DefaultValue(context, object, hint == JsHint::None ? JsHint::String : hint,
                                  attempt);
}

const TJsClass TJsDateClass{.className = DateClassName, .defaultValue = DateDefaultValue};

double TimeClip(double time) {
    if (!std::isfinite(time) || std::fabs(time) > kMaxTime)
        return kJsNaN;
    return std::trunc(time) + 0.0;
}

// The port's clock is read as it stands: it counts milliseconds already.
double TJsClock_Now() {
    return static_cast<double>(TDate_ToMillis(TDate_Now()));
}

double LocalOffset() {
    return -static_cast<double>(TDate_LocalBias()) * kMillisPerMinute;
}

// The fields of a date, in the order that the constructor and the setters take them.
enum Field : int { Year, Month, DayOfMonth, Hours, Minutes, Seconds, Millis, kFieldCount };
using Fields = std::array<double, kFieldCount>;

Fields PartsToFields(const TDateParts& parts) {
    return {double(parts.year),       double(parts.month),  double(parts.day),
            double(parts.hour),       double(parts.minute), double(parts.second),
            double(parts.millisecond)};
}

TDateParts PartsOf(double time, bool utc) {
    const TDate date = TDate_FromMillis(static_cast<int64_t>(time));
    return utc ? TDate_ToParts(date) : TDate_ToLocalParts(date);
}

double DaysBeforeMonth(int64_t year, int32_t month) {
    static constexpr std::array<int32_t, kMonthsPerYear> kDays = {0,   31,  59,  90,  120, 151,
                                                                  181, 212, 243, 273, 304, 334};
    const bool leapDay = month > 1 && TDate_IsLeapYear(year);
    return static_cast<double>(TDate_DaysBeforeYear(year)) + kDays[month] + (leapDay ? 1 : 0);
}

/// Moves the whole multiples of `divisor` in `low` to `high`, leaving 0 <= low < divisor.
void TJsValue_CarryDivide(double& high, double& low, double divisor) {
    const double carried = std::floor(low / divisor);
    high += carried;
    low -= carried * divisor;
}

/// The time value of the fields, computed wide so that no field can overflow; NaN when a field
/// is no finite number.
double TJsDate_FromFields(const Fields& fields, bool utc) {
    for (double field : fields) {
        if (!std::isfinite(field))
            return kJsNaN;
    }
    double year = std::trunc(fields[Year]);
    double month = std::trunc(fields[Month]);
    TJsValue_CarryDivide(year, month, kMonthsPerYear);
    if (std::fabs(year - kEpochYear) > kMaxYears)
        return kJsNaN;
    const double day = DaysBeforeMonth(static_cast<int64_t>(year), static_cast<int32_t>(month)) +
                       std::trunc(fields[DayOfMonth]) - 1;
    const double time = std::trunc(fields[Hours]) * kMillisPerHour +
                        std::trunc(fields[Minutes]) * kMillisPerMinute +
                        std::trunc(fields[Seconds]) * kMillisPerSecond + std::trunc(fields[Millis]);
    const double local = day * kMillisPerDay + time;
    return TimeClip(utc ? local : local - LocalOffset());
}

/// Two-digit years are of the 1900s where the constructor, Date.UTC and setYear take a year.
void ApplyTwoDigitYear(Fields& fields) {
    const double year = std::trunc(fields[Year]);
    if (year >= 0 && year < kTwoDigitYears)
        fields[Year] = kYearOf1900 + year;
}

/// The arguments from `first` on in the place of the fields from `field` on, at most `count`.
void TakeArguments(TJsArgs args, int first, Fields& fields, int field, int count) {
    for (int i = 0; i < count && field + i < kFieldCount && first + i < args.count(); ++i)
        fields[field + i] = TJsValue_ToNumber(args[first + i]);
}

bool TJsDate_IsDateObject(const TJsObject& object) {
    return object.objectClass == &TJsDateClass;
}

TJsObject* ThisDate(TJsContext& context, TJsArgs args) {
    TJsObject* self = args[TJsArgs::kThis].asObject();
    if (!self || !TJsDate_IsDateObject(*self)) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return nullptr;
    }
    return self;
}

double TimeOf(const TJsObject& date) {
    return date.value.isNumber() ? date.value.number() : kJsNaN;
}

void SetTime(TJsObject& date, double time) {
    TJsObject_SetValue(date, TJsValue::Number(time));
}

// The string forms.
struct DateFormat {
    bool utc;
    std::string_view format;
};

/// Rows of `TJsDateFormats`.
enum class DateText : uint8_t {
    Full,
    Date,
    Time,
    LocaleFull,
    LocaleDate,
    LocaleTime,
    Utc,
};

constexpr DateFormat TJsDateFormats[] = {
    {false, "%a %b %d %H:%M:%S UTC%Z %Y"},  // toString, and Date called as a function
    {false, "%a %b %d %Y"},                 // toDateString
    {false, "%H:%M:%S"},                    // toTimeString
    {false, "%A, %B %d, %Y %H:%M:%S"},      // toLocaleString
    {false, "%A, %B %d, %Y"},               // toLocaleDateString
    {false, "%H:%M:%S"},                    // toLocaleTimeString
    {true, "%a, %d %b %Y %H:%M:%S UTC"},    // toUTCString, toGMTString
};

void ReturnFormatted(TJsContext& context, double time, DateText row) {
    const DateFormat& format = TJsDateFormats[static_cast<size_t>(row)];
    if (std::isnan(time)) {
        TJsContext_ReturnNewString(context, "Invalid Date");
        return;
    }
    std::array<char, kDateTextSize> text;
    const size_t length = TDate_Format(text, format.format, PartsOf(time, format.utc));
    TJsContext_ReturnNewString(context, {text.data(), length});
}

template <DateText Format>
void ToText(TJsContext& context, TJsArgs args) {
    if (const TJsObject* self = ThisDate(context, args))
        ReturnFormatted(context, TimeOf(*self), Format);
}

void ValueOf(TJsContext& context, TJsArgs args) {
    if (const TJsObject* self = ThisDate(context, args))
        TJsContext_ReturnNumber(context, TimeOf(*self));
}

// The getters name a field of the local or UTC parts.
enum class Part : uint8_t { FullYear, Year, Month, Date, Day, Hours, Minutes, Seconds, Millis };

template <Part Which, bool Utc>
void Get(TJsContext& context, TJsArgs args) {
    const TJsObject* self = ThisDate(context, args);
    if (!self)
        return;
    const double time = TimeOf(*self);
    if (std::isnan(time)) {
        TJsContext_ReturnNumber(context, kJsNaN);
        return;
    }
    const TDateParts parts = PartsOf(time, Utc);
    int64_t value = 0;
    switch (Which) {
    case Part::FullYear: value = parts.year; break;
    case Part::Year: value = int64_t{parts.year} - kYearOf1900; break;
    case Part::Month: value = parts.month; break;
    case Part::Date: value = parts.day; break;
    case Part::Day: value = parts.weekday; break;
    case Part::Hours: value = parts.hour; break;
    case Part::Minutes: value = parts.minute; break;
    case Part::Seconds: value = parts.second; break;
    case Part::Millis: value = parts.millisecond; break;
    }
    TJsContext_ReturnInt(context, value);
}

void GetTimezoneOffset(TJsContext& context, TJsArgs args) {
    if (const TJsObject* self = ThisDate(context, args))
        TJsContext_ReturnNumber(context, std::isnan(TimeOf(*self)) ? kJsNaN : TDate_LocalBias());
}

void SetTimeValue(TJsContext& context, TJsArgs args) {
    TJsObject* self = ThisDate(context, args);
    if (!self)
        return;
    const std::optional<double> time = TJsArgs_GetNumber(context, args, 0);
    if (!time)
        return;
    SetTime(*self, TimeClip(*time));
    TJsContext_ReturnNumber(context, TimeOf(*self));
}

/// A setter of `Count` fields from `First` on; the year-first one is setYear.
template <int First, int Count, bool Utc, bool YearFirst = false>
void Set(TJsContext& context, TJsArgs args) {
    TJsObject* self = ThisDate(context, args);
    if (!self)
        return;
    // Arguments beyond those that the setter takes are not even converted.
    for (int i = 0; i < Count && i < args.count(); ++i) {
        if (!TJsArgs_GetNumber(context, args, i))
            return;
    }
    double time = TimeOf(*self);
    if (args.count() == 0) {
        time = kJsNaN;
    } else if (std::isnan(time) && First != Year) {
        // Only the year can make an invalid date valid again.
    } else {
        Fields fields =
            std::isnan(time) ? Fields{0, 0, 1, 0, 0, 0, 0} : PartsToFields(PartsOf(time, Utc));
        TakeArguments(args, 0, fields, First, Count);
        if (YearFirst)
            ApplyTwoDigitYear(fields);
        time = TJsDate_FromFields(fields, Utc);
    }
    SetTime(*self, time);
    TJsContext_ReturnNumber(context, time);
}

/// Date.UTC and the constructor with fields.
double TimeFromArguments(TJsArgs args, bool utc) {
    Fields fields{0, 0, 1, 0, 0, 0, 0};
    TakeArguments(args, 0, fields, Year, kFieldCount);
    ApplyTwoDigitYear(fields);
    return TJsDate_FromFields(fields, utc);
}

/// Date.UTC needs a year and a month: a missing one is undefined, which is NaN as a number.
constexpr int kUtcRequiredFields = 2;

void Utc(TJsContext& context, TJsArgs args) {
    if (!TJsArgs_ConvertAll(context, args, JsHint::Number))
        return;
    TJsContext_ReturnNumber(
        context, args.count() < kUtcRequiredFields ? kJsNaN : TimeFromArguments(args, true));
}

double ParseTime(std::string_view text) {
    const std::optional<TDate> date = TDate_Parse(text, TwoDigitYear::In1900s);
    return date ? TimeClip(static_cast<double>(TDate_ToMillis(*date))) : kJsNaN;
}

void Parse(TJsContext& context, TJsArgs args) {
    if (const TJsString* text = TJsArgs_GetString(context, args, 0))
        TJsContext_ReturnNumber(context, ParseTime(text->text()));
}

void TJsDate_Construct(TJsContext& context, TJsArgs args) {
    if (!args.constructing()) {
        ReturnFormatted(context, TJsClock_Now(), DateText::Full);
        return;
    }
    double time = 0;
    if (args.count() == 0) {
        time = TJsClock_Now();
    } else if (args.count() == 1) {
        if (!TJsArgs_ToPrimitive(context, args, 0, JsHint::None))
            return;
        const TJsValue& value = args[0];
        time = value.isString() ? ParseTime(value.string().text())
                                : TimeClip(TJsValue_ToNumber(value));
    } else {
        if (!TJsArgs_ConvertAll(context, args, JsHint::Number))
            return;
        time = TimeFromArguments(args, false);
    }
    TJsObject& self = args.self();
    self.objectClass = &TJsDateClass;
    SetTime(self, time);
    TJsContext_ReturnObject(context, &self);
}

constexpr TJsMethodDesc kConstructorMethods[] = {
    {"parse", Parse, 1},
    {"UTC", Utc, 7},
};

constexpr TJsMethodDesc TJsDateMethods[] = {
    {"toString", ToText<DateText::Full>, 0},
    {"toDateString", ToText<DateText::Date>, 0},
    {"toTimeString", ToText<DateText::Time>, 0},
    {"toLocaleString", ToText<DateText::LocaleFull>, 0},
    {"toLocaleDateString", ToText<DateText::LocaleDate>, 0},
    {"toLocaleTimeString", ToText<DateText::LocaleTime>, 0},
    {"toUTCString", ToText<DateText::Utc>, 0},
    {"valueOf", ValueOf, 0},
    {"getTime", ValueOf, 0},
    {"getYear", Get<Part::Year, false>, 0},
    {"getFullYear", Get<Part::FullYear, false>, 0},
    {"getUTCFullYear", Get<Part::FullYear, true>, 0},
    {"getMonth", Get<Part::Month, false>, 0},
    {"getUTCMonth", Get<Part::Month, true>, 0},
    {"getDate", Get<Part::Date, false>, 0},
    {"getUTCDate", Get<Part::Date, true>, 0},
    {"getDay", Get<Part::Day, false>, 0},
    {"getUTCDay", Get<Part::Day, true>, 0},
    {"getHours", Get<Part::Hours, false>, 0},
    {"getUTCHours", Get<Part::Hours, true>, 0},
    {"getMinutes", Get<Part::Minutes, false>, 0},
    {"getUTCMinutes", Get<Part::Minutes, true>, 0},
    {"getSeconds", Get<Part::Seconds, false>, 0},
    {"getUTCSeconds", Get<Part::Seconds, true>, 0},
    {"getMilliseconds", Get<Part::Millis, false>, 0},
    {"getUTCMilliseconds", Get<Part::Millis, true>, 0},
    {"getTimezoneOffset", GetTimezoneOffset, 0},
    {"setTime", SetTimeValue, 1},
    {"setYear", Set<Year, 1, false, true>, 1},
    {"setFullYear", Set<Year, 3, false>, 3},
    {"setUTCFullYear", Set<Year, 3, true>, 3},
    {"setMonth", Set<Month, 2, false>, 2},
    {"setUTCMonth", Set<Month, 2, true>, 2},
    {"setDate", Set<DayOfMonth, 1, false>, 1},
    {"setUTCDate", Set<DayOfMonth, 1, true>, 1},
    {"setHours", Set<Hours, 4, false>, 4},
    {"setUTCHours", Set<Hours, 4, true>, 4},
    {"setMinutes", Set<Minutes, 3, false>, 3},
    {"setUTCMinutes", Set<Minutes, 3, true>, 3},
    {"setSeconds", Set<Seconds, 2, false>, 2},
    {"setUTCSeconds", Set<Seconds, 2, true>, 2},
    {"setMilliseconds", Set<Millis, 1, false>, 1},
    {"setUTCMilliseconds", Set<Millis, 1, true>, 1},
};

// The prototype is a Date object itself, of the invalid date.
JsLocked TJsDate_MakePrototype(TJsContext& context, TJsObject* parent) {
    JsLocked prototype = TJsObject_New(context, JsLevel::Environment, TJsDateClass, parent);
    if (prototype)
        SetTime(*prototype, kJsNaN);
    return prototype;
}

bool TJsDate_InitConstructor(TJsContext& context, TJsObject&, TJsObject& prototype) {
    // toGMTString is the very function of toUTCString, under a second name.
    TJsValue utcString;
    TJsObject_GetChainByName(context, prototype, "toUTCString", utcString);
    return utcString.isObject() &&
           TJsObject_PutByName(context, prototype, "toGMTString", utcString, JsAttribute::DontEnum);
}

}  // namespace

bool TJsDate_Register(TJsContext& context, TJsObject& global) {
    return TJsObject_DefineConstructor(context, global,
                                       {.name = "Date",
                                        .construct = TJsDate_Construct,
                                        .length = 7,
                                        .builtin = JsBuiltin::Date,
                                        .newPrototype = TJsDate_MakePrototype,
                                        .prototypeMethods = TJsDateMethods,
                                        .constructorMethods = kConstructorMethods,
                                        .finish = TJsDate_InitConstructor});
}
