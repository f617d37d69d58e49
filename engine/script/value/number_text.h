// Numbers to text and back.
//
// Texts are read with correct rounding, and printed with the fewest digits that read back as the
// same number, but never more than 16 of them.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/containers/vector.h"
#include "script/value/conversions.h"

/// A number read from the front of a text.
struct TJsNumberRead {
    double value = kJsNaN;
    size_t consumed = 0;  ///< 0 when no number was there, and the value is NaN.
};

/// The white space around a number in a text: the ASCII spaces and the no-break space (byte 0xA0,
/// which in a multi-byte charset only stands beside bytes that no number holds).
[[nodiscard]] std::string_view TJsNumConv_SkipSpace(std::string_view text);
[[nodiscard]] std::string_view TJsNumConv_TrimSpace(std::string_view text);

/// White space, then a hexadecimal integer after "0x" or "0X", or else a decimal number. A blank
/// text reads as 0.
TJsNumberRead TJsNumConv_FromString(std::string_view text);
/// White space, a sign, and digits below the radix. Radix 0 is 10, or 8 after a leading "0"; 0 and
/// 16 skip a "0x" and read hexadecimal.
TJsNumberRead TJsNumConv_ParseInt(std::string_view text, int radix);
/// White space, a sign, then "Infinity" or digits with at most one point, and an exponent.
TJsNumberRead TJsNumConv_ParseDecimal(std::string_view text);

double TJsNumConv_PowInt(double x, int32_t n);
/// Towards zero; 0 for NaN.
double TJsNumConv_ToInteger(double x);
char TJsNumConv_DigitChar(int digit);

inline constexpr int kJsMinRadix = 2;
inline constexpr int kJsMaxRadix = 36;

/// In radix 10. The buffer holds the text of any number.
std::string_view TJsNumConv_ToString(double x, JsTextBuffer& buffer);

// The others append to `out`, and answer false when memory runs out. The callers check the ranges
// of their arguments; each holds for any number but NaN and the infinities.

/// A radix other than 10 writes every digit of the integer part, and no exponent.
[[nodiscard]] bool TJsNumConv_ToRadix(double x, int radix, TByteBuffer& out);
/// For |x| below 1e21.
[[nodiscard]] bool TJsNumConv_ToFixed(double x, int decimals, TByteBuffer& out);
inline constexpr int kJsFewestDigitsNeeded = -1;
/// With `kJsFewestDigitsNeeded`, as many as make the number.
[[nodiscard]] bool TJsNumConv_ToExponential(double x, int fractionDigits, TByteBuffer& out);
[[nodiscard]] bool TJsNumConv_ToPrecision(double x, int precision, TByteBuffer& out);
