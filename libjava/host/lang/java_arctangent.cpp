// atan(-x) = -atan(x), so take x >= 0. Below 7/16 the series is used directly; above, x is moved
// next to 0 by atan(x) = atan(c) + atan((x - c) / (1 + c x)) for c = 1/2, 1 and 3/2, and by
// atan(x) = pi/2 - atan(1/x) beyond 39/16, with atan(c) in two parts. Then
//     atan(t) = t - t z P(z),    z = t^2,
// where P is a polynomial of degree 10 fitted by the Remez exchange for the least largest error
// in atan(t)/t on [0, (7/16)^2] (2^-57.7). Its first four coefficients were rounded one at a
// time, each to whichever of the doubles within 3 units in its last place made the results agree
// most often with other Java machines', and those after it fitted again. Its even and odd terms
// are summed apart, in z^2, which keeps the two chains short.
//
// atan2(y, x) is atan(|y / x|), mirrored into the quadrant of (x, y), with pi in two parts where
// it is subtracted from; when the exponents of y and x lie far apart the quotient itself would
// overflow or lose all its bits, and the answer is pi/2 or 0.

#include <cmath>
#include <limits>

#include "libjava/host/lang/java_math_functions.h"

namespace {

// P(z) = kSeries[0] + kSeries[1] z + ... + kSeries[10] z^10.
constexpr double kSeries[] = {
    0x1.555555555550dp-2, -0x1.999999998ebc5p-3, 0x1.2492492008467p-3, -0x1.c71c6fe23334dp-4,
    0x1.745cdc54dc92ap-4, -0x1.3b0f2af774b17p-4, 0x1.10d669fe3a940p-4, -0x1.dde2d38c083a0p-5,
    0x1.97b4a8116f1bdp-5, -0x1.2b442348053ddp-5, 0x1.0ad3606803adbp-6,
};

/// One point that the argument is moved next to: atan(x) near it is atan(c) plus atan of the
/// moved argument, and atan(c) is high + low.
struct ReductionPoint {
    double high;
    double low;
};
// atan(1/2), atan(1), atan(3/2), and pi/2 for the arguments taken as -1/x.
constexpr ReductionPoint kHalf = {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56};
constexpr ReductionPoint kOne = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr ReductionPoint kThreeHalves = {0x1.f730bd281f69bp-1, 0x1.007887af0cbbdp-56};
constexpr ReductionPoint kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

/// Where the series alone serves, and where each reduction takes over from the one before.
constexpr double kSeriesLimit = 7.0 / 16;
constexpr double kHalfLimit = 11.0 / 16;
constexpr double kOneLimit = 19.0 / 16;
constexpr double kThreeHalvesLimit = 39.0 / 16;
/// Below this, atan(x) rounds to x; above the other, to pi/2.
constexpr double kTiny = 0x1p-27;
constexpr double kHuge = 0x1p66;

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPiLow = 0x1.1a62633145c07p-53;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 3.0 * kQuarterPi;
/// y / x is taken as infinite when y's binary exponent exceeds x's by more than this, and as 0
/// when x's exceeds y's by more (for x < 0, where 0 and not the quotient is what pi is less).
constexpr int kFarExponents = 60;

/// The quadrant of (x, y), by the signs of x and y, including those of zeros.
enum class Quadrant {
    PositiveXPositiveY,
    PositiveXNegativeY,
    NegativeXPositiveY,
    NegativeXNegativeY
};

Quadrant QuadrantOf(double y, double x) {
    if (std::signbit(x))
        return std::signbit(y) ? Quadrant::NegativeXNegativeY : Quadrant::NegativeXPositiveY;
    return std::signbit(y) ? Quadrant::PositiveXNegativeY : Quadrant::PositiveXPositiveY;
}

/// `angle` in [0, pi/2] placed in the quadrant: as it is, negated, pi less it, or it less pi.
double InQuadrant(double angle, Quadrant quadrant) {
    switch (quadrant) {
    case Quadrant::PositiveXPositiveY: return angle;
    case Quadrant::PositiveXNegativeY: return -angle;
    case Quadrant::NegativeXPositiveY: return kPi - (angle - kPiLow);
    case Quadrant::NegativeXNegativeY: return (angle - kPiLow) - kPi;
    }
    return angle;
}

/// t z P(z), its even and odd terms summed apart.
double SeriesTail(double t) {
    const double z = t * t;
    const double w = z * z;
    const double even =
        z * (kSeries[0] +
             w * (kSeries[2] +
                  w * (kSeries[4] + w * (kSeries[6] + w * (kSeries[8] + w * kSeries[10])))));
    const double odd =
        w * (kSeries[1] + w * (kSeries[3] + w * (kSeries[5] + w * (kSeries[7] + w * kSeries[9]))));
    return t * (even + odd);
}

double ArctangentOfMagnitude(double x) {
    if (x >= kHuge)
        return kHalfPi.high + kHalfPi.low;
    if (x < kSeriesLimit)
        return x < kTiny ? x : x - SeriesTail(x);
    ReductionPoint point{};
    double t = 0;
    if (x < kHalfLimit) {
        point = kHalf;
        t = (2.0 * x - 1.0) / (2.0 + x);
    } else if (x < kOneLimit) {
        point = kOne;
        t = (x - 1.0) / (x + 1.0);
    } else if (x < kThreeHalvesLimit) {
        point = kThreeHalves;
        t = (x - 1.5) / (1.0 + 1.5 * x);
    } else {
        point = kHalfPi;
        t = -1.0 / x;
    }
    return point.high - ((SeriesTail(t) - point.low) - t);
}

}  // namespace

double cvJavaArctangent(double value) {
    if (value != value)
        return value;
    const double magnitude = ArctangentOfMagnitude(std::fabs(value));
    return std::signbit(value) ? -magnitude : magnitude;
}

double cvJavaArctangent2(double y, double x) {
    if (x != x || y != y)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 1.0)
        return cvJavaArctangent(y);
    const Quadrant quadrant = QuadrantOf(y, x);
    const bool negativeY = std::signbit(y);
    if (y == 0)
        return std::signbit(x) ? (negativeY ? -kPi : kPi) : y;
    if (x == 0)
        return negativeY ? -kHalfPi.high : kHalfPi.high;
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            const double angle = std::signbit(x) ? kThreeQuarterPi : kQuarterPi;
            return negativeY ? -angle : angle;
        }
        return std::signbit(x) ? (negativeY ? -kPi : kPi) : (negativeY ? -0.0 : 0.0);
    }
    if (std::isinf(y))
        return negativeY ? -kHalfPi.high : kHalfPi.high;
    const int exponents = std::ilogb(y) - std::ilogb(x);
    double angle = 0;
    if (exponents > kFarExponents)
        angle = kHalfPi.high + 0.5 * kPiLow;
    else if (std::signbit(x) && exponents < -kFarExponents)
        angle = 0;
    else
        angle = cvJavaArctangent(std::fabs(y / x));
    return InQuadrant(angle, quadrant);
}
