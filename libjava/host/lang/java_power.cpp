// x^y = 2^(y log2|x|), with log2|x| carried in two parts to some 64 bits, so that y times it,
// whose integer part may reach 1074, keeps the 53 bits of the fraction that 2^ needs.
//
// |x| = 2^n m with m in [sqrt(3)/2, sqrt(3/2)), where b = 1, or in [sqrt(3/2), sqrt(3)), where
// b = 3/2, so that s = (m - b) / (m + b) lies in [-0.102, 0.102]. Then
//     log2(m) = log2(b) + (2 / (3 log 2)) s (3 + s^2 + R(s^2)),
// R(z) = z^2 (L1 + L2 z + ... + L6 z^5), the polynomial fitted by weighted least squares on
// [0, 0.0103] (an error relative to 3 near 2^-71). s, the sum in brackets and the products are
// each split in a high part with the low 32 bits of its fraction clear and a low part, so that
// the high parts' products are exact.
//
// y log2|x| = z = n' + f with n' an integer and |f| <= 1/2, and 2^f = e^(f log 2) is formed as
// the exponential does, from the same fitted polynomial.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "libjava/host/lang/java_math_functions.h"

namespace {

using cv_math::kExponentBias;
using cv_math::kFractionBits;

// L1 ... L6.
constexpr double kLogSeries[] = {
    0x1.33333333332fep-1, 0x1.b6db6db6fd066p-2, 0x1.55555515b639cp-2,
    0x1.17460cb99614fp-2, 0x1.d8634c71636c8p-3, 0x1.a80cbe909ed2bp-3,
};
// R(r) - 2 for the exponential, r in [-log(2)/2, log(2)/2]: as in the exponential's file.
constexpr double kExponentialSeries[] = {
    0x1.555555555553ep-3,   -0x1.6c16c16bebdcap-9, 0x1.1566aaf2759eap-14,
    -0x1.bbd41cab50f9ep-20, 0x1.6376be64e7295p-25,
};

// 2 / (3 log 2) whole and as high + low, the high part a float.
constexpr double kTwoThirdsInverseLn2 = 0x1.ec709dc3a03fdp-1;
constexpr double kTwoThirdsInverseLn2High = 0x1.ec709ep-1;
constexpr double kTwoThirdsInverseLn2Low = -0x1.e2fe0145b01f5p-28;
// log2(3/2) as high + low.
constexpr double kLog2ThreeHalvesHigh = 0x1.2b8034p-1;
constexpr double kLog2ThreeHalvesLow = 0x1.cfdeb43cfd006p-27;
// 1 / log 2 whole and as high + low.
constexpr double kInverseLn2 = 0x1.71547652b82fep+0;
constexpr double kInverseLn2High = 0x1.715476p+0;
constexpr double kInverseLn2Low = 0x1.4ae0bf85ddf44p-26;
// log 2 whole and as high + low.
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLn2High = 0x1.62e43p-1;
constexpr double kLn2Low = -0x1.05c610ca86c39p-29;
/// log2(Double.MAX_VALUE + half a unit) is 1024 less this.
constexpr double kOverflowMargin = 0x1.71547652b82fep-54;
constexpr double kOverflowExponent = 1024;
constexpr double kUnderflowExponent = -1075;

/// Where m is measured against 3/2 rather than 1, and where it is halved instead: sqrt(3/2) and
/// sqrt(3) as fraction bits of the high word.
constexpr uint32_t kThreeHalvesFrom = 0x3988E;
constexpr uint32_t kHalvedFrom = 0xBB67A;
constexpr uint32_t kHighFractionMask = 0xFFFFF;
constexpr int kHighFractionBits = 20;
constexpr uint64_t kHighWordMask = 0xFFFFFFFF00000000;
constexpr double kSubnormalScale = 0x1p53;
constexpr int kSubnormalScaleExponent = 53;
/// Beyond 2^31 in size y needs the near-1 treatment or gives 0 or infinity; beyond 2^64 always.
constexpr double kLargeExponent = 0x1p31;
constexpr double kHugeExponent = 0x1p64;
/// |x| in [1 - 2^-20, 1 + 2^-20) counts as near 1, where log|x| comes from its own series.
constexpr double kNearOneBelow = 0x1.fffffp-1;
constexpr double kNearOneAbove = 0x1.00001p+0;
/// Above this high word, of 1/2, y log2|x| is rounded to an integer n' and the rest taken to 2^.
constexpr uint32_t kHalfWord = 0x3FE00000;
/// Beyond 2^53 every double is an even integer.
constexpr double kAllEven = 0x1p53;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double HighPart(double value) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(value) & kHighWordMask);
}

uint32_t HighWord(double value) {
    return static_cast<uint32_t>(std::bit_cast<uint64_t>(value) >> 32);
}

enum class Parity { NotInteger, Odd, Even };

Parity ParityOf(double y) {
    const double magnitude = std::fabs(y);
    if (magnitude >= kAllEven)
        return Parity::Even;
    if (std::floor(magnitude) != magnitude)
        return Parity::NotInteger;
    return std::fmod(magnitude, 2.0) == 0 ? Parity::Even : Parity::Odd;
}

/// log2(|x|) as high + low.
struct SplitLogarithm {
    double high;
    double low;
};

/// For |x| within 2^-20 of 1: log(1 + t) = t - t^2/2 + t^3/3 - t^4/4, divided by log 2.
SplitLogarithm NearOneLogarithm(double magnitude) {
    const double t = magnitude - 1.0;
    const double w = (t * t) * (0.5 - t * (1.0 / 3 - t * 0.25));
    const double u = kInverseLn2High * t;
    const double v = t * kInverseLn2Low - w * kInverseLn2;
    const double high = HighPart(u + v);
    return {high, v - (high - u)};
}

SplitLogarithm Logarithm(double magnitude) {
    int n = 0;
    if (HighWord(magnitude) >> kHighFractionBits == 0) {
        magnitude *= kSubnormalScale;
        n -= kSubnormalScaleExponent;
    }
    const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    n += static_cast<int>(bits >> kFractionBits) - kExponentBias;
    const uint32_t fraction = static_cast<uint32_t>(bits >> 32) & kHighFractionMask;
    const bool threeHalves = fraction > kThreeHalvesFrom && fraction < kHalvedFrom;
    int exponentBits = kExponentBias;
    if (fraction >= kHalvedFrom) {
        --exponentBits;
        ++n;
    }
    const double m = std::bit_cast<double>((bits & cv_math::kFractionMask) | uint64_t(exponentBits)
                                                                                 << kFractionBits);
    const double b = threeHalves ? 1.5 : 1.0;

    const double u = m - b;
    const double inverse = 1.0 / (m + b);
    const double s = u * inverse;
    const double sHigh = HighPart(s);
    const double sumHigh = HighPart(m + b);
    const double sumLow = m - (sumHigh - b);
    const double sLow = inverse * ((u - sHigh * sumHigh) - sHigh * sumLow);

    double z = s * s;
    double r =
        z * z *
        (kLogSeries[0] +
         z * (kLogSeries[1] +
              z * (kLogSeries[2] + z * (kLogSeries[3] + z * (kLogSeries[4] + z * kLogSeries[5])))));
    r += sLow * (sHigh + s);
    z = sHigh * sHigh;
    const double bracketHigh = HighPart(3.0 + z + r);
    const double bracketLow = r - ((bracketHigh - 3.0) - z);
    const double productU = sHigh * bracketHigh;
    const double productV = sLow * bracketHigh + bracketLow * s;
    const double productHigh = HighPart(productU + productV);
    const double productLow = productV - (productHigh - productU);
    const double logHigh = kTwoThirdsInverseLn2High * productHigh;
    const double logLow = kTwoThirdsInverseLn2Low * productHigh +
                          productLow * kTwoThirdsInverseLn2 +
                          (threeHalves ? kLog2ThreeHalvesLow : 0.0);
    const double offset = threeHalves ? kLog2ThreeHalvesHigh : 0.0;
    const double whole = n;
    const double high = HighPart(((logHigh + logLow) + offset) + whole);
    return {high, logLow - (((high - whole) - offset) - logHigh)};
}

/// 2^(high + low) with high + low in (-1075, 1024], times `sign`.
double PowerOfTwo(double high, double low, double sign) {
    const double z = high + low;
    const uint32_t word = HighWord(z);
    const uint32_t magnitudeWord = word & 0x7FFFFFFF;
    int n = 0;
    if (magnitudeWord > kHalfWord) {
        // n' = z rounded to the nearest integer, half away from 0, from z's high word alone.
        const int k = static_cast<int>(magnitudeWord >> kHighFractionBits) - kExponentBias;
        const uint32_t rounded = magnitudeWord + ((uint32_t{1} << kHighFractionBits) >> (k + 1));
        const int roundedK = static_cast<int>(rounded >> kHighFractionBits) - kExponentBias;
        const uint64_t integerBits =
            static_cast<uint64_t>(rounded & ~(kHighFractionMask >> roundedK)) << 32;
        n = static_cast<int>(((rounded & kHighFractionMask) | (uint32_t{1} << kHighFractionBits)) >>
                             (kHighFractionBits - roundedK));
        double integer = std::bit_cast<double>(integerBits);
        if (word >> 31) {
            n = -n;
            integer = -integer;
        }
        high -= integer;
    }
    const double t = HighPart(low + high);
    const double u = t * kLn2High;
    const double v = (low - (t - high)) * kLn2 + t * kLn2Low;
    double r = u + v;
    const double w = v - (r - u);
    const double rr = r * r;
    double series = 0;
    for (int i = 4; i >= 0; --i)
        series = rr * (kExponentialSeries[i] + series);
    const double c = r - series;
    const double tail = (r * c) / (c - 2.0) - (w + r * w);
    double result = 1.0 - (tail - r);
    const int exponent = static_cast<int>(HighWord(result) >> kHighFractionBits) + n;
    if (exponent <= 0)
        result = std::scalbn(result, n);
    else
        result = std::bit_cast<double>(
            std::bit_cast<uint64_t>(result) +
            (static_cast<uint64_t>(static_cast<int64_t>(n)) << kFractionBits));
    return sign * result;
}

}  // namespace

double cvJavaPower(double x, double y) {
    if (y == 0)
        return 1.0;
    if (x != x || y != y)
        return std::numeric_limits<double>::quiet_NaN();
    const double magnitude = std::fabs(x);
    if (std::isinf(y)) {
        if (magnitude == 1.0)
            return std::numeric_limits<double>::quiet_NaN();
        return (magnitude > 1.0) == (y > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (y == 1.0)
        return x;
    if (y == -1.0)
        return 1.0 / x;
    if (y == 2.0)
        return x * x;
    if (y == 0.5 && !std::signbit(x))
        return std::sqrt(x);
    const Parity parity = std::signbit(x) ? ParityOf(y) : Parity::Even;
    if (magnitude == 0 || std::isinf(magnitude) || magnitude == 1.0) {
        double z = y < 0 ? 1.0 / magnitude : magnitude;
        if (std::signbit(x)) {
            if (magnitude == 1.0 && parity == Parity::NotInteger)
                return std::numeric_limits<double>::quiet_NaN();
            if (parity == Parity::Odd)
                z = -z;
        }
        return z;
    }
    if (std::signbit(x) && parity == Parity::NotInteger)
        return std::numeric_limits<double>::quiet_NaN();
    const double sign = std::signbit(x) && parity == Parity::Odd ? -1.0 : 1.0;

    SplitLogarithm log2{};
    const double yMagnitude = std::fabs(y);
    if (yMagnitude > kLargeExponent) {
        const bool below = magnitude < kNearOneBelow;
        const bool above = magnitude >= kNearOneAbove;
        if (yMagnitude > kHugeExponent || below || above) {
            if (below || (yMagnitude > kHugeExponent && magnitude < 1.0))
                return y < 0 ? sign * kInfinity : sign * 0.0;
            return y > 0 ? sign * kInfinity : sign * 0.0;
        }
        log2 = NearOneLogarithm(magnitude);
    } else {
        log2 = Logarithm(magnitude);
    }
    const double yHigh = HighPart(y);
    const double productLow = (y - yHigh) * log2.high + y * log2.low;
    const double productHigh = yHigh * log2.high;
    const double z = productLow + productHigh;
    if (z >= kOverflowExponent) {
        if (z > kOverflowExponent || productLow + kOverflowMargin > z - productHigh)
            return sign * kInfinity;
    } else if (z <= kUnderflowExponent) {
        if (z < kUnderflowExponent || productLow <= z - productHigh)
            return sign * 0.0;
    }
    return PowerOfTwo(productHigh, productLow, sign);
}
