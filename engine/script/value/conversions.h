// Conversions that run no script. An object counts as NaN or as "[object Class]" here; natives that
// want its valueOf or toString to run use the `TJsArgs_` functions.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "script/heap/name.h"
#include "script/value/value.h"

inline bool TJsValue_ToBoolean(const TJsValue& value) {
    switch (value.tag()) {
    case JsTag::Boolean:
    case JsTag::Int: return value.integer() != 0;
    case JsTag::Double: return value.number() != 0 && !std::isnan(value.number());
    case JsTag::String: return value.string().length != 0;
    default: return value.isObject();
    }
}

double TJsValue_ToNumber(const TJsValue& value);

/// Modulo 2^32.
int32_t TJsNumber_ToInt32(double number);
/// Truncated, and held to the range; 0 for NaN.
int32_t TJsValue_ToInt32Saturated(double number);

inline int32_t TJsValue_ToInt32(const TJsValue& value) {
    return value.isInt() ? value.integer() : TJsNumber_ToInt32(TJsValue_ToNumber(value));
}

inline uint32_t TJsValue_ToUint32(const TJsValue& value) {
    return static_cast<uint32_t>(TJsValue_ToInt32(value));
}

/// The number truncated towards zero; NaN gives 0.
double TJsValue_ToInteger(const TJsValue& value);

/// Modulo 2^16, as character codes are.
inline uint16_t TJsValue_ToUint16(const TJsValue& value) {
    return static_cast<uint16_t>(TJsValue_ToUint32(value));
}

/// Nothing unless the value's number is exactly an unsigned 32-bit integer.
std::optional<uint32_t> TJsValue_ToArrayIndex(const TJsValue& value);

/// The number truncated and held to 0..limit.
uint32_t TJsValue_ClampIndex(double number, uint32_t limit);
/// The same, with a negative number counted back from `length`.
uint32_t TJsNumber_RelativeIndex(double number, uint32_t length);

/// Room for the text of any value but a string.
using JsTextBuffer = std::array<char, 64>;

/// The value's display text, which lies in `buffer`, in the value's own string or in a constant.
std::string_view TJsValue_FormatText(JsTextBuffer& buffer, const TJsValue& value);
/// The display text as a string; null when memory runs out.
[[nodiscard]] JsStringRef TJsValue_ToString(const TJsValue& value);

std::string_view TJsValue_TypeofName(const TJsValue& value);

/// Null unless the value is an object that can be called.
TJsObject* TJsValue_GetCallable(const TJsValue& value);

/// The name under which a value names a property: an index without formatting it, else its
/// display text. A name that is no index may be held by `holder`, which must outlive it. Nothing
/// when memory runs out.
[[nodiscard]] std::optional<TJsName> TJsValue_ToPropertyName(const TJsValue& value,
                                                             ScopedAtom& holder);
