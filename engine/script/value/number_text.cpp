#include "script/value/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/checked.h"
#include "base/strings/char_class.h"
#include "base/strings/str.h"

namespace {

// What scripts see of a number's precision.
constexpr int kMaxPrintedDigits = 16;
// A double's exact decimal value has fewer significant digits than this.
constexpr int kExactPrecision = 1100;

// d1.d2d3... x 10^exponent, without a sign; no digits at all for zero.
struct Decimal {
    std::array<char, kExactPrecision + 2> digits;
    int count = 0;
    int exponent = 0;
};

// Reads the "d.ddde+x" that `std::to_chars` writes in scientific form.
void ReadScientific(Decimal& decimal, std::string_view text) {
    decimal.count = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.')
            decimal.digits[decimal.count++] = text[i];
    }
    decimal.exponent = TStr_ParseInt(text.substr(i + 1));
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0')
        --decimal.count;
}

// The fewest digits that read back as |x|, rounded further to what scripts may see.
void TJsNumConv_Digits(double x, Decimal& decimal) {
    std::array<char, 64> text;
    x = std::fabs(x);
    auto written = std::to_chars(text.begin(), text.end(), x, std::chars_format::scientific);
    ReadScientific(decimal, {text.data(), written.ptr});
    if (decimal.count > kMaxPrintedDigits) {
        written = std::to_chars(text.begin(), text.end(), x, std::chars_format::scientific,
                                kMaxPrintedDigits - 1);
        ReadScientific(decimal, {text.data(), written.ptr});
    }
    if (x == 0)
        decimal = Decimal{};
}

void ExactDigits(double x, Decimal& decimal) {
    std::array<char, kExactPrecision + 16> text;
    const auto written = std::to_chars(text.begin(), text.end(), std::fabs(x),
                                       std::chars_format::scientific, kExactPrecision);
    ReadScientific(decimal, {text.data(), written.ptr});
    if (x == 0)
        decimal = Decimal{};
}

// Keeps `keep` significant digits of an exact value, a half rounding away from zero as the
// standard's "pick the larger n" asks. `keep` may be 0 or less, when the value's first digit lies
// below the last place kept.
void RoundTo(Decimal& decimal, int keep) {
    if (decimal.count <= keep)
        return;
    const bool up = keep >= 0 && decimal.digits[keep] >= '5';
    decimal.count = std::max(keep, 0);
    if (!up) {
        while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0')
            --decimal.count;
        return;
    }
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '9')
        --decimal.count;
    if (decimal.count == 0) {
        decimal.digits[0] = '1';
        decimal.count = 1;
        decimal.exponent += 1;
        return;
    }
    ++decimal.digits[decimal.count - 1];
}

// The digits of every integer place and of `decimals` places after the point.
void TJsNumConv_FixedDigits(double x, int decimals, Decimal& decimal) {
    ExactDigits(x, decimal);
    RoundTo(decimal, decimal.exponent + 1 + decimals);
}

char DigitAt(const Decimal& decimal, int index) {
    return index >= 0 && index < decimal.count ? decimal.digits[index] : '0';
}

// Writes to a fixed buffer or to a growable one through the same code.
struct TextOut {
    char* cursor = nullptr;
    TByteBuffer* buffer = nullptr;
    bool failed = false;

    void put(char c) {
        if (buffer)
            failed |= !buffer->push(static_cast<uint8_t>(c));
        else
            *cursor++ = c;
    }
    void put(std::string_view text) {
        for (char c : text)
            put(c);
    }
    void zeros(int count) {
        for (int i = 0; i < count; ++i)
            put('0');
    }
    void exponent(int value) {
        put('e');
        put(value < 0 ? '-' : '+');
        std::array<char, 16> digits;
        const auto written = std::to_chars(digits.begin(), digits.end(), std::abs(value));
        put({digits.data(), written.ptr});
    }
};

// d1[.d2...dn] and the exponent, with `digits` digits in all.
void WriteExponential(TextOut& out, const Decimal& decimal, int digits) {
    out.put(DigitAt(decimal, 0));
    if (digits > 1) {
        out.put('.');
        for (int i = 1; i < digits; ++i)
            out.put(DigitAt(decimal, i));
    }
    out.exponent(decimal.count == 0 ? 0 : decimal.exponent);
}

// The value with `decimals` places after the point.
void WriteFixed(TextOut& out, const Decimal& decimal, int decimals) {
    if (decimal.count == 0 || decimal.exponent < 0) {
        out.put('0');
    } else {
        for (int i = 0; i <= decimal.exponent; ++i)
            out.put(DigitAt(decimal, i));
    }
    if (decimals > 0) {
        out.put('.');
        for (int i = 1; i <= decimals; ++i)
            out.put(decimal.count == 0 ? '0' : DigitAt(decimal, decimal.exponent + i));
    }
}

bool WriteSpecial(TextOut& out, double x) {
    if (std::isnan(x))
        out.put("NaN");
    else if (std::isinf(x))
        out.put(x < 0 ? "-Infinity" : "Infinity");
    else
        return false;
    return true;
}

/// Writes NaN or an infinity and answers true; otherwise only the sign of a negative number.
bool WriteSpecialOrSign(TextOut& out, double x) {
    if (WriteSpecial(out, x))
        return true;
    if (x < 0)
        out.put('-');
    return false;
}

void WriteShortest(TextOut& out, double x) {
    if (WriteSpecial(out, x))
        return;
    Decimal decimal;
    TJsNumConv_Digits(x, decimal);
    if (decimal.count == 0) {
        out.put('0');
        return;
    }
    if (x < 0)
        out.put('-');
    // n is the position of the point: the value is 0.d1d2... x 10^n.
    const int n = decimal.exponent + 1;
    const int k = decimal.count;
    const std::string_view digits{decimal.digits.data(), static_cast<size_t>(k)};
    constexpr int kMaxPlainPoint = 21;
    constexpr int kMinPlainPoint = -5;
    if (n < kMinPlainPoint || n > kMaxPlainPoint) {
        WriteExponential(out, decimal, k);
    } else if (k <= n) {
        out.put(digits);
        out.zeros(n - k);
    } else if (n > 0) {
        out.put(digits.substr(0, n));
        out.put('.');
        out.put(digits.substr(n));
    } else {
        out.put("0.");
        out.zeros(-n);
        out.put(digits);
    }
}

// Integer digits of a whole number, last first.
// An integral double as a binary integer of 32-bit limbs, lowest first: it has at most 1024 bits.
constexpr int kMantissaBits = 53;
constexpr int kLimbBits = 32;
constexpr size_t kWholeLimbs = 1024 / kLimbBits + 1;
using WholeLimbs = std::array<uint32_t, kWholeLimbs>;

WholeLimbs LimbsOf(double whole) {
    WholeLimbs limbs{};
    int exponent = 0;
    const double fraction = std::frexp(whole, &exponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, kMantissaBits));
    int shift = exponent - kMantissaBits;
    if (shift < 0) {
        mantissa >>= -shift;
        shift = 0;
    }
    const auto limb = static_cast<size_t>(shift / kLimbBits);
    const int bit = shift % kLimbBits;
    // The shifted mantissa spans three limbs at most.
    const uint64_t low = mantissa << bit;
    const uint64_t high = bit == 0 ? 0 : mantissa >> (2 * kLimbBits - bit);
    const uint32_t parts[] = {static_cast<uint32_t>(low), static_cast<uint32_t>(low >> kLimbBits),
                              static_cast<uint32_t>(high)};
    for (size_t i = 0; i < std::size(parts) && limb + i < kWholeLimbs; ++i)
        limbs[limb + i] = parts[i];
    return limbs;
}

/// Divides the integer by the radix in place, and answers the remainder.
uint32_t DivideLimbs(WholeLimbs& limbs, uint32_t radix) {
    uint64_t remainder = 0;
    for (size_t i = limbs.size(); i-- > 0;) {
        const uint64_t part = (remainder << kLimbBits) | limbs[i];
        limbs[i] = static_cast<uint32_t>(part / radix);
        remainder = part % radix;
    }
    return static_cast<uint32_t>(remainder);
}

bool IsZero(const WholeLimbs& limbs) {
    return std::all_of(limbs.begin(), limbs.end(), [](uint32_t limb) { return limb == 0; });
}

// Every digit, exactly: dividing the double itself would round away the low ones past 2^53.
void WriteIntegerDigits(TextOut& out, double whole, int radix) {
    WholeLimbs limbs = LimbsOf(whole);
    TVector<char> digits;
    do {
        const uint32_t digit = DivideLimbs(limbs, static_cast<uint32_t>(radix));
        if (!digits.push(TJsNumConv_DigitChar(static_cast<int>(digit)))) {
            out.failed = true;
            return;
        }
    } while (!IsZero(limbs));
    for (size_t i = digits.size(); i-- > 0;)
        out.put(digits[i]);
}

// How many digits of a fraction in that radix carry the 53 bits of a double.
int FractionDigitLimit(int radix) {
    constexpr double kMantissaBits = 53;
    return static_cast<int>(std::ceil(kMantissaBits / std::log2(radix))) + 1;
}

bool IsPowerOfTwo(int radix) {
    return (radix & (radix - 1)) == 0;
}

// Beyond this an exponent gives Infinity or 0, whatever the digits before it.
constexpr int64_t kExponentLimit = 100000;

// Where the digits of a decimal number start and end, and how large it is.
struct DecimalSpan {
    size_t end = 0;     ///< Past the last byte of the number.
    int64_t order = 0;  ///< The power of ten of its first significant digit, plus one.
    bool digits = false;
};

DecimalSpan ScanDecimal(std::string_view text) {
    DecimalSpan span;
    size_t i = 0;
    bool point = false;
    bool significant = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (TChar_IsDigit(c)) {
            span.digits = true;
            significant |= c != '0';
            if (!point && significant)
                ++span.order;
            else if (point && !significant)
                --span.order;
        } else {
            break;
        }
    }
    span.end = i;
    if (!span.digits || i + 1 >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return span;
    size_t j = i + 1;
    bool negative = false;
    if (text[j] == '+' || text[j] == '-')
        negative = text[j++] == '-';
    int64_t exponent = 0;
    const size_t firstDigit = j;
    for (; j < text.size() && TChar_IsDigit(text[j]); ++j)
        exponent = std::min(exponent * 10 + (text[j] - '0'), kExponentLimit);
    if (j == firstDigit)
        return span;
    span.end = j;
    span.order += negative ? -exponent : exponent;
    return span;
}

constexpr char kNoBreakSpace = '\xA0';

// Tab, line feed, vertical tab, form feed, carriage return, space and the no-break space; other
// control characters make the text no number.
bool IsNumberSpace(char c) {
    switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case kNoBreakSpace: return true;
    default: return false;
    }
}

// Skips white space and a sign, and answers whether the sign was "-".
bool SkipSpaceAndSign(std::string_view text, size_t& position) {
    const std::string_view rest = TJsNumConv_SkipSpace(text);
    position = text.size() - rest.size();
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        return text[position++] == '-';
    return false;
}

double ApplySign(double value, bool negative) {
    return negative ? -value : value;
}

}  // namespace

std::string_view TJsNumConv_SkipSpace(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TJsNumConv_TrimSpace(std::string_view text) {
    text = TJsNumConv_SkipSpace(text);
    while (!text.empty() && IsNumberSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

char TJsNumConv_DigitChar(int digit) {
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    return kDigits[static_cast<size_t>(digit) % kDigits.size()];
}

double TJsNumConv_PowInt(double x, int32_t n) {
    double result = 1;
    double square = x;
    for (uint32_t bits = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
         bits != 0; bits >>= 1) {
        if (bits & 1)
            result *= square;
        square *= square;
    }
    return n < 0 ? 1 / result : result;
}

double TJsNumConv_ToInteger(double x) {
    return std::isnan(x) ? 0 : std::trunc(x);
}

TJsNumberRead TJsNumConv_ParseInt(std::string_view text, int radix) {
    size_t position = 0;
    const bool negative = SkipSpaceAndSign(text, position);
    std::string_view rest = text.substr(position);
    const bool hexPrefix = rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X');
    if ((radix == 0 || radix == kHex) && hexPrefix) {
        radix = kHex;
        rest.remove_prefix(2);
    } else if (radix == 0) {
        radix = !rest.empty() && rest[0] == '0' ? kOctal : kDecimal;
    }
    size_t count = 0;
    while (count < rest.size() && TChar_DigitValue(rest[count]) >= 0 &&
           TChar_DigitValue(rest[count]) < radix)
        ++count;
    if (count == 0)
        return {};
    double value = 0;
    if (radix == kDecimal) {
        // Digits alone can only be too large, never too small.
        if (std::from_chars(rest.data(), rest.data() + count, value).ec ==
            std::errc::result_out_of_range)
            value = kJsInfinity;
    } else {
        for (size_t i = 0; i < count; ++i)
            value = value * radix + TChar_DigitValue(rest[i]);
    }
    const size_t consumed = static_cast<size_t>(rest.data() - text.data()) + count;
    return {ApplySign(value, negative), consumed};
}

TJsNumberRead TJsNumConv_ParseDecimal(std::string_view text) {
    size_t position = 0;
    const bool negative = SkipSpaceAndSign(text, position);
    const std::string_view rest = text.substr(position);
    constexpr std::string_view kInfinity = "Infinity";
    if (rest.starts_with(kInfinity))
        return {ApplySign(kJsInfinity, negative), position + kInfinity.size()};
    const DecimalSpan span = ScanDecimal(rest);
    if (!span.digits)
        return {};
    double value = 0;
    const auto read = std::from_chars(rest.data(), rest.data() + span.end, value);
    if (read.ec == std::errc::result_out_of_range)
        value = span.order > 0 ? kJsInfinity : 0;
    return {ApplySign(value, negative), position + span.end};
}

TJsNumberRead TJsNumConv_FromString(std::string_view text) {
    const std::string_view rest = TJsNumConv_SkipSpace(text);
    if (rest.empty())
        return {0, text.size()};
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        return TJsNumConv_ParseInt(text, kHex);
    return TJsNumConv_ParseDecimal(text);
}

std::string_view TJsNumConv_ToString(double x, JsTextBuffer& buffer) {
    TextOut out{buffer.data()};
    WriteShortest(out, x);
    return {buffer.data(), static_cast<size_t>(out.cursor - buffer.data())};
}

bool TJsNumConv_ToRadix(double x, int radix, TByteBuffer& out) {
    TextOut text{nullptr, &out};
    if (radix == kDecimal || !std::isfinite(x)) {
        WriteShortest(text, x);
        return !text.failed;
    }
    if (x < 0)
        text.put('-');
    const double magnitude = std::fabs(x);
    const double whole = std::floor(magnitude);
    WriteIntegerDigits(text, whole, radix);
    double fraction = magnitude - whole;
    if (fraction > 0) {
        text.put('.');
        // Multiplying by a power of two is exact, so those radixes end by themselves.
        const int limit = IsPowerOfTwo(radix) ? INT32_MAX : FractionDigitLimit(radix);
        for (int i = 0; fraction > 0 && i < limit; ++i) {
            fraction *= radix;
            const double digit = std::floor(fraction);
            text.put(TJsNumConv_DigitChar(static_cast<int>(digit)));
            fraction -= digit;
        }
    }
    return !text.failed;
}

bool TJsNumConv_ToFixed(double x, int decimals, TByteBuffer& out) {
    TextOut text{nullptr, &out};
    if (WriteSpecialOrSign(text, x))
        return !text.failed;
    Decimal decimal;
    TJsNumConv_FixedDigits(x, decimals, decimal);
    WriteFixed(text, decimal, decimals);
    return !text.failed;
}

bool TJsNumConv_ToExponential(double x, int fractionDigits, TByteBuffer& out) {
    TextOut text{nullptr, &out};
    if (WriteSpecialOrSign(text, x))
        return !text.failed;
    Decimal decimal;
    if (fractionDigits == kJsFewestDigitsNeeded) {
        TJsNumConv_Digits(x, decimal);
        WriteExponential(text, decimal, std::max(decimal.count, 1));
    } else {
        ExactDigits(x, decimal);
        RoundTo(decimal, fractionDigits + 1);
        WriteExponential(text, decimal, fractionDigits + 1);
    }
    return !text.failed;
}

bool TJsNumConv_ToPrecision(double x, int precision, TByteBuffer& out) {
    TextOut text{nullptr, &out};
    if (WriteSpecialOrSign(text, x))
        return !text.failed;
    Decimal decimal;
    ExactDigits(x, decimal);
    RoundTo(decimal, precision);
    // The exponent is that of the rounded value: 9.99 to two digits is 10, not 10.0.
    const int exponent = decimal.count == 0 ? 0 : decimal.exponent;
    constexpr int kMinFixedExponent = -6;
    if (exponent < kMinFixedExponent || exponent >= precision) {
        WriteExponential(text, decimal, precision);
    } else if (exponent >= 0) {
        WriteFixed(text, decimal, precision - 1 - exponent);
    } else {
        text.put("0.");
        text.zeros(-exponent - 1);
        for (int i = 0; i < precision; ++i)
            text.put(DigitAt(decimal, i));
    }
    return !text.failed;
}
