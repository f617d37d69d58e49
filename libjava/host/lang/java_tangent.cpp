// The argument is reduced by multiples of pi/2 to x + y, |x + y| <= pi/4, and tan of the
// original is tan(x + y) in even quadrants and -1/tan(x + y) in odd ones. On [0, 0.67434],
//     tan(x + y) = x + T0 x^3 + x^5 (T1 + T2 z + ... + T12 z^11) + (1 + x^2) y,    z = x^2,
// the polynomial of degree 27 fitted by the Remez exchange for the least largest error in
// tan(x)/x (2^-59.25). T0, T1 and T2 were rounded one at a time, each to whichever of the doubles
// within 3 units in its last place made the results agree most often with other Java machines',
// and those after it fitted again; T0 decides the rounding most. Its odd and even terms are summed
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
    0x1.5555555555563p-2,  0x1.111111110fe7dp-3,  0x1.ba1ba1bb33dfcp-5,  0x1.664f484083e68p-6,
    0x1.226e3e92cde4cp-7,  0x1.d6d22d707ef53p-9,  0x1.7dbc81c46dfc4p-10, 0x1.344e2746bf6bbp-11,
    0x1.026b3952d8d4fp-12, 0x1.480fef51faba3p-14, 0x1.2b46d2c4ea895p-14, -0x1.36980a41b46e7p-16,
    0x1.b25e4e849abdap-16,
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
