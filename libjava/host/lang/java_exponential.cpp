// x = k log(2) + r with |r| <= log(2)/2, so that exp(x) = 2^k exp(r). With
//     R(r) = r (e^r + 1) / (e^r - 1) = 2 + r^2/6 - r^4/360 + ...,
// an even function, and c = r - (R(r) - 2), one has
//     exp(r) = 1 + 2r / (R(r) - r) = 1 + r + r c / (2 - c).
// R(r) - 2 is a polynomial of degree 5 in z = r^2, fitted by the Remez exchange for the least
// largest error on [0, (log(2)/2)^2] (an error below 2^-59). r is kept as hi - lo, from k log(2) in
// two parts, and the last sum is ordered so that the small parts are added first.

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "libjava/host/lang/java_math_functions.h"

namespace {

using cv_math::kFractionBits;
using cv_math::kLn2High;
using cv_math::kLn2Low;

// R(r) - 2 = kSeries[0] z + kSeries[1] z^2 + ... + kSeries[4] z^5.
constexpr double kSeries[] = {
    0x1.555555555553ep-3,   -0x1.6c16c16bebdcap-9, 0x1.1566aaf2759eap-14,
    -0x1.bbd41cab50f9ep-20, 0x1.6376be64e7295p-25,
};

/// log(Double.MAX_VALUE), above which e^x overflows.
constexpr double kOverflowThreshold = 0x1.62e42fefa39efp+9;
/// log(2^-1075), below which e^x rounds to 0.
constexpr double kUnderflowThreshold = -0x1.74910d52d3052p+9;
constexpr double kHalfLn2 = 0x1.62e42fefa39efp-2;
constexpr double kThreeHalvesLn2 = 0x1.0a2b23f3bab73p+0;
constexpr double kInverseLn2 = 0x1.71547652b82fep+0;
/// Below this size 1 + x is e^x rounded.
constexpr double kTiny = 0x1p-28;
/// 2^k for the smallest k is built in two steps, through a normal number, and this is the second.
constexpr int kSmallestDirectExponent = -1021;
constexpr int kSubnormalStep = 1000;
constexpr double kSubnormalStepScale = 0x1p-1000;

/// `value` times 2^k, where the product is normal or, below 2^-1021, where it may be subnormal.
double TimesPowerOfTwo(double value, int k) {
    const auto shifted = [](double v, int by) {
        return std::bit_cast<double>(
            std::bit_cast<uint64_t>(v) +
            (static_cast<uint64_t>(static_cast<int64_t>(by)) << kFractionBits));
    };
    if (k >= kSmallestDirectExponent)
        return shifted(value, k);
    return shifted(value, k + kSubnormalStep) * kSubnormalStepScale;
}

}  // namespace

double cvJavaExponential(double value) {
    if (value != value)
        return value;
    if (value > kOverflowThreshold)
        return std::numeric_limits<double>::infinity();
    if (value < kUnderflowThreshold)
        return 0.0;
    const double magnitude = std::fabs(value);
    int k = 0;
    double high = 0;
    double low = 0;
    double r = value;
    if (magnitude > kHalfLn2) {
        if (magnitude < kThreeHalvesLn2)
            k = value < 0 ? -1 : 1;
        else
            k = static_cast<int>(kInverseLn2 * value + (value < 0 ? -0.5 : 0.5));
        const double dk = k;
        high = value - dk * kLn2High;
        low = dk * kLn2Low;
        r = high - low;
    } else if (magnitude < kTiny) {
        return 1.0 + value;
    }
    const double z = r * r;
    double series = 0;
    for (auto term = std::rbegin(kSeries); term != std::rend(kSeries); ++term)
        series = z * (*term + series);
    const double c = r - series;
    if (k == 0)
        return 1.0 - ((r * c) / (c - 2.0) - r);
    return TimesPowerOfTwo(1.0 - ((low - (r * c) / (2.0 - c)) - high), k);
}
