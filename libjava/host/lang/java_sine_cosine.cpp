// On [-pi/4, pi/4], for x + y with y the small part of a reduced argument:
//     sin(x + y) = x + S1 x^3 + S2 x^5 + ... + S6 x^13 + (1 - x^2/2) y,
//     cos(x + y) = 1 - x^2/2 + C1 x^4 + ... + C6 x^14 - x y,
// the polynomials fitted by the Remez exchange for the least largest error on [0, (pi/4)^2] in
// z = x^2, in sin(x)/x for the sine and in cos(x) for the cosine (errors of 2^-58 and 2^-64).
// The sine's coefficients were rounded one at a time from S1, each to whichever of the doubles
// within 3 units in its last place made the results agree most often with other Java machines',
// and those after it fitted again; the cosine's were moved by a few units in the last place to
// where they agreed most often. Where x^2/2 is not small, the cosine takes 1 - x^2/2 as
// (1 - q) - (x^2/2 - q) for a q near x^2/4 with its last 32 bits 0, so that both differences are
// exact. Elsewhere the argument is first reduced by multiples of pi/2, whose quadrant chooses the
// function and sign.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "libjava/host/lang/half_pi_reduction.h"
#include "libjava/host/lang/java_math_functions.h"

namespace {

// sin: S1 ... S6; cos: C1 ... C6.
constexpr double kSineSeries[] = {
    -0x1.5555555555549p-3, 0x1.111111110f8a5p-7,   -0x1.a01a019c15e5dp-13,
    0x1.71de357ae313fp-19, -0x1.ae5e686d498d1p-26, 0x1.5d93955548eddp-33,
};
constexpr double kCosineSeries[] = {
    0x1.555555555554cp-5,   -0x1.6c16c16c15182p-10, 0x1.a01a019cb26fep-16,
    -0x1.27e4f80a76e2fp-22, 0x1.1ee9ec4814d69p-29,  -0x1.8faecf6483045p-37,
};

constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
/// Below this, sin(x) rounds to x and cos(x) to 1.
constexpr double kTiny = 0x1p-27;
/// Up to here 1 - x^2/2 is summed directly; beyond kLargeQuarter q is 0.28125.
constexpr double kDirectCosineLimit = 0.3;
constexpr double kLargeQuarter = 0.78125;
constexpr double kLargeQuarterValue = 0.28125;
/// x/4 has its exponent 2 below x's, and q keeps the high 32 bits of it.
constexpr uint64_t kQuarterExponentStep = uint64_t{2} << 52;
constexpr uint64_t kHighWordMask = 0xFFFFFFFF00000000;

enum Quadrant : int { kFirst, kSecond, kThird, kFourth };

double SineKernel(double x, double y) {
    const double z = x * x;
    const double v = z * x;
    const double r =
        kSineSeries[1] +
        z * (kSineSeries[2] + z * (kSineSeries[3] + z * (kSineSeries[4] + z * kSineSeries[5])));
    if (y == 0)
        return x + v * (kSineSeries[0] + z * r);
    return x - ((z * (0.5 * y - v * r) - y) - v * kSineSeries[0]);
}

double CosineKernel(double x, double y) {
    const double magnitude = std::fabs(x);
    if (magnitude < kTiny)
        return 1.0;
    const double z = x * x;
    const double r =
        z * (kCosineSeries[0] +
             z * (kCosineSeries[1] +
                  z * (kCosineSeries[2] +
                       z * (kCosineSeries[3] + z * (kCosineSeries[4] + z * kCosineSeries[5])))));
    if (magnitude < kDirectCosineLimit)
        return 1.0 - (0.5 * z - (z * r - x * y));
    const double q =
        magnitude > kLargeQuarter
            ? kLargeQuarterValue
            : std::bit_cast<double>((std::bit_cast<uint64_t>(magnitude) - kQuarterExponentStep) &
                                    kHighWordMask);
    return (1.0 - q) - ((0.5 * z - q) - (z * r - x * y));
}

}  // namespace

double cvJavaSine(double value) {
    if (std::fabs(value) <= kQuarterPi)
        return std::fabs(value) < kTiny ? value : SineKernel(value, 0);
    if (!std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    const CvHalfPiRemainder r = cvReduceByHalfPi(value);
    switch (r.quadrant) {
    case kFirst: return SineKernel(r.high, r.low);
    case kSecond: return CosineKernel(r.high, r.low);
    case kThird: return -SineKernel(r.high, r.low);
    default: return -CosineKernel(r.high, r.low);
    }
}

double cvJavaCosine(double value) {
    if (std::fabs(value) <= kQuarterPi)
        return CosineKernel(value, 0);
    if (!std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    const CvHalfPiRemainder r = cvReduceByHalfPi(value);
    switch (r.quadrant) {
    case kFirst: return CosineKernel(r.high, r.low);
    case kSecond: return -SineKernel(r.high, r.low);
    case kThird: return -CosineKernel(r.high, r.low);
    default: return SineKernel(r.high, r.low);
    }
}
