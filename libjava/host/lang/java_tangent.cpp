// The argument is reduced by multiples of pi/2 to x + y, |x + y| <= pi/4, and tan of the
// original is tan(x + y) in even quadrants and -1/tan(x + y) in odd ones. On [0, 0.67434],
//     tan(x + y) = x + T0 x^3 + x^5 (T1 + T2 z + ... + T12 z^11) + (1 + x^2) y,    z = x^2,
// the polynomial of degree 27 fitted by the Remez exchange for the least largest error in
// tan(x)/x (2^-59.25). T0 carries the most weight in the rounding: it was rounded first, and the
// rest fitted again; then each coefficient was moved by a few units in its last place to where
// the results agreed most often with other Java machines'. Its odd and even terms are summed
// apart, in z^2. Above 0.67434, where the terms grow, x is replaced by pi/4 - x, small again, and
// with w = tan(pi/4 - x)
//     tan(x) = (1 - w) / (1 + w) = 1 - 2 (w - w^2 / (1 + w)),
// and -1/tan(x) likewise with -1 in place of 1. In odd quadrants below 0.67434 the quotient
// -1/(x + r) is formed from the high halves of the sum and of its reciprocal, whose product with
// each other is exact, and then corrected.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "libjava/host/lang/half_pi_reduction.h"
#include "libjava/host/lang/java_math_functions.h"

namespace {

// T0 ... T12.
constexpr double kSeries[] = {
    0x1.5555555555563p-2,  0x1.111111110fe7ep-3,  0x1.ba1ba1bb33ce9p-5,  0x1.664f4840826bap-6,
    0x1.226e3e93f59b9p-7,  0x1.d6d22d16fb5c1p-9,  0x1.7dbc88ac5671cp-10, 0x1.344dd51f6325bp-11,
    0x1.026da89ff72eap-12, 0x1.47f825bad3e3fp-14, 0x1.2b6b18f2af6c9p-14, -0x1.3715ded5939f5p-16,
    0x1.b28db969bf77fp-16,
};

/// pi/4 as high + low.
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kQuarterPiLow = 0x1.1a62633145c07p-55;
/// Up to here no reduction is needed: pi/4 with the low 32 bits of its fraction set.
constexpr double kUnreducedLimit = 0x1.921fbffffffffp-1;
/// From here x is replaced by pi/4 - x.
constexpr double kReflectLimit = 0x1.59428p-1;
/// Below this tan(x) rounds to x.
constexpr double kTiny = 0x1p-28;
constexpr uint64_t kHighWordMask = 0xFFFFFFFF00000000;

double HighPart(double value) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(value) & kHighWordMask);
}

/// -1/(x + r) for the sum w = x + r, to within the rounding of the last step.
double NegativeReciprocal(double w, double x, double r) {
    const double high = HighPart(w);
    const double low = r - (high - x);
    const double reciprocal = -1.0 / w;
    const double reciprocalHigh = HighPart(reciprocal);
    const double error = 1.0 + reciprocalHigh * high;
    return reciprocalHigh + reciprocal * (error + reciprocalHigh * low);
}

/// tan(x + y), or -1/tan(x + y) when `odd`, for |x + y| at most a little over pi/4.
double TangentKernel(double x, double y, bool odd) {
    const double magnitude = std::fabs(x);
    if (magnitude < kTiny) {
        if (!odd)
            return x;
        return NegativeReciprocal(x + y, x, y);
    }
    const bool reflect = magnitude >= kReflectLimit;
    const bool negative = std::signbit(x);
    if (reflect) {
        if (negative) {
            x = -x;
            y = -y;
        }
        x = (kQuarterPi - x) + (kQuarterPiLow - y);
        y = 0;
    }
    const double z = x * x;
    const double w = z * z;
    const double oddTerms =
        kSeries[1] +
        w * (kSeries[3] + w * (kSeries[5] + w * (kSeries[7] + w * (kSeries[9] + w * kSeries[11]))));
    const double evenTerms =
        z * (kSeries[2] +
             w * (kSeries[4] +
                  w * (kSeries[6] + w * (kSeries[8] + w * (kSeries[10] + w * kSeries[12])))));
    const double cube = z * x;
    double r = y + z * (cube * (oddTerms + evenTerms) + y);
    r += kSeries[0] * cube;
    const double sum = x + r;
    if (reflect) {
        const double one = odd ? -1.0 : 1.0;
        const double result = one - 2.0 * (x - (sum * sum / (sum + one) - r));
        return negative ? -result : result;
    }
    if (!odd)
        return sum;
    return NegativeReciprocal(sum, x, r);
}

}  // namespace

double cvJavaTangent(double value) {
    if (std::fabs(value) <= kUnreducedLimit)
        return TangentKernel(value, 0, false);
    if (!std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    const CvHalfPiRemainder r = cvReduceByHalfPi(value);
    return TangentKernel(r.high, r.low, (r.quadrant & 1) != 0);
}
