// x = 2^k (1 + f) with 1 + f in [sqrt(2)/2, sqrt(2)), so that |f| < 0.4143 and
// s = f / (2 + f) lies in [-0.1716, 0.1716]. Then
//     log(1 + f) = log((1 + s) / (1 - s)) = 2s + 2s^3/3 + 2s^5/5 + ... = 2s + s R(s^2),
// where R(z) is a polynomial of degree 7 in z, fitted by the Remez exchange for the least
// largest error on [0, 0.1716^2] (2^-58.48), its first coefficient then rounded to whichever of
// the doubles within 3 units in its last place made the results agree most often with other Java
// machines', and the rest fitted again. Its terms in odd and even powers of z are summed apart,
// in z^2. 2s = f - s f gives
//     log(1 + f) = f - s (f - R)                      or, losing less when f is large,
//     log(1 + f) = f - (f^2/2 - s (f^2/2 + R)).
// k log(2) is added in two parts.

#include "libjava/host/lang/java_math_functions.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace {

using cv_math::kExponentBias;
using cv_math::kFractionBits;
using cv_math::kFractionMask;
using cv_math::kLn2High;
using cv_math::kLn2Low;

// R(z) = kSeries[0] z + kSeries[1] z^2 + ... + kSeries[6] z^7.
constexpr double kSeries[] = {
    0x1.5555555555593p-1, 0x1.999999997f9ffp-2, 0x1.2492494229a7cp-2, 0x1.c71c51d8684ebp-3,
    0x1.7466498c9d27ep-3, 0x1.39a0995795354p-3, 0x1.2f1156c4e255cp-3,
};

constexpr uint64_t kOneExponentBits = uint64_t{kExponentBias} << kFractionBits;
constexpr uint64_t kHalfExponentBits = uint64_t{kExponentBias - 1} << kFractionBits;
/// The fraction bits of sqrt(2): a larger fraction is halved, and the exponent raised by one.
constexpr uint64_t kSqrt2Fraction = 0x6a09e667f3bcd;
/// Subnormal values are first scaled into the normal range by 2^54.
constexpr double kSubnormalScale = 0x1p54;
constexpr int kSubnormalScaleExponent = 54;
// Where the mantissa 1 + f' (before it is halved) lies in (1.38, 1.42), that is where 1 + f is
// near sqrt(2) or sqrt(2)/2, the form with f^2/2 is kept; elsewhere the shorter one.
constexpr double kLargeFractionLow = 1.38;
constexpr double kLargeFractionHigh = 1.42;

double Series(double z) {
    const double w = z * z;
    const double odd = w * (kSeries[1] + w * (kSeries[3] + w * kSeries[5]));
    const double even = z * (kSeries[0] + w * (kSeries[2] + w * (kSeries[4] + w * kSeries[6])));
    return even + odd;
}

}  // namespace

double cvJavaLogarithm(double value) {
    if (value != value)
        return value;
    if (value < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (value == 0)
        return -std::numeric_limits<double>::infinity();
    if (value == std::numeric_limits<double>::infinity())
        return value;
    int exponent = 0;
    uint64_t bits = std::bit_cast<uint64_t>(value);
    if ((bits >> kFractionBits) == 0) {
        bits = std::bit_cast<uint64_t>(value * kSubnormalScale);
        exponent -= kSubnormalScaleExponent;
    }
    exponent += static_cast<int>(bits >> kFractionBits) - kExponentBias;
    const uint64_t fraction = bits & kFractionMask;
    const double mantissa = std::bit_cast<double>(fraction | kOneExponentBits);
    double onePlusF = mantissa;
    if (fraction >= kSqrt2Fraction) {
        onePlusF = std::bit_cast<double>(fraction | kHalfExponentBits);
        ++exponent;
    }
    const double f = onePlusF - 1.0;
    const double k = exponent;
    if (f == 0)
        return exponent == 0 ? 0.0 : k * kLn2High + k * kLn2Low;
    const double s = f / (2.0 + f);
    const double r = Series(s * s);
    if (mantissa > kLargeFractionLow && mantissa < kLargeFractionHigh) {
        const double halfFSquared = 0.5 * f * f;
        return k * kLn2High - ((halfFSquared - (s * (halfFSquared + r) + k * kLn2Low)) - f);
    }
    if (exponent == 0)
        return f - s * (f - r);
    return k * kLn2High - ((s * (f - r) - k * kLn2Low) - f);
}
