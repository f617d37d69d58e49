// With z = x^2, asin(x) = x + x R(z), where R(z) = asin(sqrt z)/sqrt z - 1 = z P(z) and P is a
// polynomial of degree 13 fitted by weighted least squares on [0, 1/4], its coefficients rounded
// one at a time from the lowest and the rest fitted again (a relative error near 2^-63).
// That serves for |x| < 1/2. Above, with z = (1 - |x|)/2 and s = sqrt(z),
//     asin(|x|) = pi/2 - 2 asin(s) = pi/2 - 2 (s + s R(z)),
// where near |x| = 1 the rounding of pi/2 - 2s is harmless, but below 0.975 s is split as
// w + c, w being s with its low 32 bits cleared (so that w^2 is exact) and c = (z - w^2)/(s + w),
// and the sum is formed around pi/4, where it loses least:
//     asin(|x|) = pi/4 - (2 s R(z) - (pi/2's low part - 2c) - (pi/4 - 2w)).
// acos(x) is pi/2 - asin(x) below |x| = 1/2; above, 2 asin(s) for x > 0, split the same way, and
// pi - 2 asin(s) for x < 0.

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "libjava/host/lang/java_math_functions.h"

namespace {

// P(z) = kSeries[0] + kSeries[1] z + ... + kSeries[13] z^13.
constexpr double kSeries[] = {
    0x1.5555555555553p-3,  0x1.33333333339d7p-4, 0x1.6db6db6d4dba5p-5,  0x1.f1c71ca62329bp-6,
    0x1.6e8b9b3481269p-6,  0x1.1c4f80135ad8dp-6, 0x1.c9817886701dep-7,  0x1.7b9e67cfb9ea2p-7,
    0x1.36eaf7c896752p-7,  0x1.47480ce0dce89p-7, 0x1.8bdbc107ad8a5p-11, 0x1.9429a76996149p-6,
    -0x1.a91e63c319ddcp-6, 0x1.12aa0f89cfaa7p-5,
};

// pi/2 as high + low, and pi/4's high part.
constexpr double kHalfPiHigh = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;
constexpr double kQuarterPiHigh = 0x1.921fb54442d18p-1;

/// Below this size asin(x) rounds to x, and acos(x) to pi/2.
constexpr double kTinyArcsine = 0x1p-27;
constexpr double kTinyArccosine = 0x1p-57;
/// Below |x| = 1/2 the series serves directly.
constexpr double kSeriesLimit = 0.5;
/// From here to 1 the square root need not be split: 0.975 with its low 32 bits cleared.
constexpr double kNearOne = 0x1.f333300000000p-1;
/// Clears the low 32 bits of a double's fraction.
constexpr uint64_t kHighWordMask = 0xFFFFFFFF00000000;

/// R(z) = z P(z).
double Series(double z) {
    double sum = 0;
    for (auto term = std::rbegin(kSeries); term != std::rend(kSeries); ++term)
        sum = *term + z * sum;
    return z * sum;
}

double HighPart(double value) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(value) & kHighWordMask);
}

}  // namespace

double cvJavaArcsine(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude <= 1.0))
        return std::numeric_limits<double>::quiet_NaN();
    if (magnitude == 1.0)
        return value * kHalfPiHigh + value * kHalfPiLow;
    if (magnitude < kSeriesLimit) {
        if (magnitude < kTinyArcsine)
            return value;
        return value + value * Series(value * value);
    }
    const double z = (1.0 - magnitude) * 0.5;
    const double r = Series(z);
    const double s = std::sqrt(z);
    double angle = 0;
    if (magnitude >= kNearOne) {
        angle = kHalfPiHigh - (2.0 * (s + s * r) - kHalfPiLow);
    } else {
        const double w = HighPart(s);
        const double c = (z - w * w) / (s + w);
        const double p = 2.0 * s * r - (kHalfPiLow - 2.0 * c);
        const double q = kQuarterPiHigh - 2.0 * w;
        angle = kQuarterPiHigh - (p - q);
    }
    return std::signbit(value) ? -angle : angle;
}

double cvJavaArccosine(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude <= 1.0))
        return std::numeric_limits<double>::quiet_NaN();
    if (magnitude == 1.0)
        return value > 0 ? 0.0 : 2.0 * kHalfPiHigh + 2.0 * kHalfPiLow;
    if (magnitude < kSeriesLimit) {
        if (magnitude <= kTinyArccosine)
            return kHalfPiHigh + kHalfPiLow;
        const double r = Series(value * value);
        return kHalfPiHigh - (value - (kHalfPiLow - value * r));
    }
    if (value < 0) {
        const double z = (1.0 + value) * 0.5;
        const double s = std::sqrt(z);
        const double w = Series(z) * s - kHalfPiLow;
        return 2.0 * kHalfPiHigh - 2.0 * (s + w);
    }
    const double z = (1.0 - value) * 0.5;
    const double s = std::sqrt(z);
    const double high = HighPart(s);
    const double c = (z - high * high) / (s + high);
    const double w = Series(z) * s + c;
    return 2.0 * (high + w);
}
