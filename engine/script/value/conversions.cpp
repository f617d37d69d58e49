/*
 * Turns script values into the numbers, indexes, texts and property names that the engine works
 * with. None of it runs script code: an object becomes NaN as a number and "[object Name]" as
 * text. The index conversions build on the number conversions, while TJsValue_ToString and
 * TJsValue_ToPropertyName share TJsValue_FormatText, which writes into a buffer of the caller
 * where it needs room.
 */
#include "script/value/conversions.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/strings/str.h"
#include "script/heap/object.h"
#include "script/value/number_text.h"

namespace {

constexpr double kTwoTo32 = 4294967296.0;

// Room in a `JsTextBuffer` for a class name between "[object " and "]".
constexpr size_t kMaxShownClassName = 50;

}  // namespace

double TJsValue_ToNumber(const TJsValue& value) {
    switch (value.tag()) {
    case JsTag::Null: return 0;
    case JsTag::Boolean: return value.boolean() ? 1 : 0;
    case JsTag::Int:
    case JsTag::Double: return value.number();
    case JsTag::String: {
        // The number must take up the whole trimmed text: for "12px" the reader stops before the
        // end, so the result is NaN.
        const std::string_view text = TJsNumConv_TrimSpace(value.string().text());
        const TJsNumberRead read = TJsNumConv_FromString(text);
        return read.consumed == text.size() ? read.value : kJsNaN;
    }
    default: return kJsNaN;
    }
}

int32_t TJsNumber_ToInt32(double number) {
    if (!std::isfinite(number))
        return 0;
    // Wraps modulo 2^32. fmod keeps the sign, so -1 stays -1 and becomes 4294967295, which as a
    // signed value is -1 again; 3000000000 becomes -1294967296. The detour through uint32_t is
    // needed because converting a double beyond int32_t's range directly is undefined.
    const double wrapped = std::fmod(std::trunc(number), kTwoTo32);
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped < 0 ? wrapped + kTwoTo32 : wrapped));
}

// Clamps instead of wrapping: 1e10 gives 2147483647, and the infinities give the two limits. NaN
// is caught first, since clamping would let it through to the cast.
int32_t TJsValue_ToInt32Saturated(double number) {
    if (std::isnan(number))
        return 0;
    return static_cast<int32_t>(
        std::clamp(std::trunc(number), double{INT32_MIN}, double{INT32_MAX}));
}

std::optional<uint32_t> TJsValue_ToArrayIndex(const TJsValue& value) {
    if (value.isInt())
        return value.integer() >= 0 ? std::optional{static_cast<uint32_t>(value.integer())}
                                    : std::nullopt;
    const double number = TJsValue_ToNumber(value);
    // The round trip is the test: 1.5 comes back as 1, -1 as 4294967295 and NaN as 0, and as none
    // equals its source, none is an index.
    const uint32_t index = static_cast<uint32_t>(TJsNumber_ToInt32(number));
    if (number != index)
        return std::nullopt;
    return index;
}

uint32_t TJsValue_ClampIndex(double number, uint32_t limit) {
    // Written as a negation so that NaN also gives 0.
    if (!(number > 0))
        return 0;
    return number >= limit ? limit : static_cast<uint32_t>(number);
}

uint32_t TJsNumber_RelativeIndex(double number, uint32_t length) {
    if (std::isnan(number))
        return 0;
    number = std::trunc(number);
    // A negative position counts from the end: with length 5, -2 gives 3, and -9 stops at 0.
    if (number < 0)
        number = std::max(number + length, 0.0);
    return number >= length ? length : static_cast<uint32_t>(number);
}

// The view may point into `buffer`, into the value's own string or at a constant, so use it only
// while both arguments live.
std::string_view TJsValue_FormatText(JsTextBuffer& buffer, const TJsValue& value) {
    switch (value.tag()) {
    case JsTag::Undefined: return "undefined";
    case JsTag::Null: return "null";
    case JsTag::Boolean: return value.boolean() ? "true" : "false";
    case JsTag::Int: {
        // An int's shortest form is its decimal digits.
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.integer());
        return {buffer.data(), static_cast<size_t>(written.ptr - buffer.data())};
    }
    case JsTag::Double: return TJsNumConv_ToString(value.number(), buffer);
    case JsTag::String: return value.string().text();
    case JsTag::Object: {
        constexpr std::string_view kPrefix = "[object ";
        // The cut bounds the text to 8 + 50 + 1 = 59 characters, as the copies below do not check
        // the buffer's room.
        const std::string_view name =
            TJsObject_ClassName(value.object()).substr(0, kMaxShownClassName);
        char* end = std::copy(kPrefix.begin(), kPrefix.end(), buffer.data());
        end = std::copy(name.begin(), name.end(), end);
        *end++ = ']';
        return {buffer.data(), static_cast<size_t>(end - buffer.data())};
    }
    default: return "[unknown type]";
    }
}

JsStringRef TJsValue_ToString(const TJsValue& value) {
    if (value.isString())
        return JsStringRef{&value.string()};
    JsTextBuffer buffer;
    return TJsString_New(TJsValue_FormatText(buffer, value));
}

std::string_view TJsValue_TypeofName(const TJsValue& value) {
    switch (value.tag()) {
    case JsTag::Null: return "object";
    case JsTag::Boolean: return "boolean";
    case JsTag::Int:
    case JsTag::Double: return "number";
    case JsTag::String: return "string";
    case JsTag::Object: return value.object().objectClass->typeofName;
    default: return "undefined";
    }
}

TJsObject* TJsValue_GetCallable(const TJsValue& value) {
    TJsObject* object = value.asObject();
    return object && object->objectClass->call ? object : nullptr;
}

double TJsValue_ToInteger(const TJsValue& value) {
    return value.isInt() ? value.integer() : TJsNumConv_ToInteger(TJsValue_ToNumber(value));
}

std::optional<TJsName> TJsValue_ToPropertyName(const TJsValue& value, ScopedAtom& holder) {
    // Whole numbers from 0 up to the limit become indexes without making text, whether stored as
    // int or double.
    if (value.isInt() && value.integer() >= 0)
        return TJsName::Index(static_cast<uint32_t>(value.integer()));
    if (value.isString())
        return TJsName_FromString(value.string());
    if (value.isNumber()) {
        const double number = value.number();
        if (number >= 0 && number <= kJsMaxArrayIndex && number == std::trunc(number))
            return TJsName::Index(static_cast<uint32_t>(number));
    }
    JsTextBuffer buffer;
    // Other values, such as -1 or 1.5, are named by their text. `holder` owns the atom, so it
    // should outlive the name; an empty one after interning gives nullopt.
    holder.reset(TAtom_Intern(TJsValue_FormatText(buffer, value)));
    if (!holder)
        return std::nullopt;
    return TJsName_FromAtom(holder.get());
}
