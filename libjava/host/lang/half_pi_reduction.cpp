// Up to 2^20 pi/2 the reduction subtracts n pi/2, with pi/2 in parts of 33 bits, so that n times a
// part is exact: a first part and the rest of pi/2 rounded, and where the first subtraction
// cancels more than 16 bits (the argument lies near a multiple of pi/2), the next 33 bits and the
// rest, and again after 49. Beyond, the argument is multiplied by enough bits of 2/pi, as a whole
// number: the bits that would only add multiples of 4 are left out, and the product's fraction,
// 128 bits, times pi/2 is the remainder.

#include "libjava/host/lang/half_pi_reduction.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr double kTwoOverPiDouble = 0x1.45f306dc9c883p-1;
/// The largest argument reduced by subtraction.
constexpr double kSubtractionLimit = 0x1.921fb54442d18p+20;
// pi/2 in parts of 33 bits, each with the rest of pi/2 after it, rounded.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi1Rest = 0x1.0b4611a626331p-34;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi2Rest = 0x1.3198a2e037073p-69;
constexpr double kHalfPi3 = 0x1.3198a2e000000p-69;
constexpr double kHalfPi3Rest = 0x1.b839a252049c1p-104;
/// Bits lost to cancellation after which the next part of pi/2 is taken.
constexpr int kSecondPartAfter = 16;
constexpr int kThirdPartAfter = 49;
constexpr int kQuadrantMask = 3;

/// pi/2 as a sum of two doubles.
constexpr double kHalfPiHigh = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;

/// The first 1216 bits of 2/pi after the binary point, high bits first: enough for the largest
/// double (2^1024 needs the bits from 2^-970 on) and 192 more. Worked out to 450 digits.
constexpr uint64_t kTwoOverPiBits[] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561,
    0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e, 0xe88235f52ebb4484,
    0xe99c7026b45f7e41, 0x3991d639835339f4, 0x9c845f8bbdf9283b, 0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7, 0x4f463f669e5fea2d, 0x7527bac7ebe5f17b,
    0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08, 0x56033046fc7b6bab};
constexpr int kWordBits = 64;
constexpr int kSignificandBits = 53;
/// The bits of 2/pi multiplied at once, in three words, and the fraction kept of the product.
constexpr int kWindowBits = 192;
constexpr int kFractionBits = 128;

using Unsigned128 = unsigned __int128;
using Signed128 = __int128;

/// 64 bits of 2/pi from bit `first` (1 is the first bit after the point); 0 beyond the table.
uint64_t TwoOverPiBits(int first) {
    const auto word = static_cast<size_t>((first - 1) / kWordBits);
    const int offset = (first - 1) % kWordBits;
    const auto wordAt = [](size_t i) {
        return i < std::size(kTwoOverPiBits) ? kTwoOverPiBits[i] : 0;
    };
    if (offset == 0)
        return wordAt(word);
    return (wordAt(word) << offset) | (wordAt(word + 1) >> (kWordBits - offset));
}

/// A 256-bit whole number, least significant word first.
struct Wide {
    uint64_t words[4] = {};
    unsigned bit(int index) const {
        if (index < 0 || index >= static_cast<int>(std::size(words)) * kWordBits)
            return 0;
        return (words[index / kWordBits] >> (index % kWordBits)) & 1;
    }
};

/// `m` times the three words `high`, `middle` and `low`.
Wide Multiply(uint64_t m, uint64_t high, uint64_t middle, uint64_t low) {
    const Unsigned128 lowProduct = Unsigned128{m} * low;
    const Unsigned128 middleProduct = Unsigned128{m} * middle;
    const Unsigned128 highProduct = Unsigned128{m} * high;
    Wide product;
    product.words[0] = static_cast<uint64_t>(lowProduct);
    Unsigned128 carry = (lowProduct >> kWordBits) + static_cast<uint64_t>(middleProduct);
    product.words[1] = static_cast<uint64_t>(carry);
    carry =
        (carry >> kWordBits) + (middleProduct >> kWordBits) + static_cast<uint64_t>(highProduct);
    product.words[2] = static_cast<uint64_t>(carry);
    carry = (carry >> kWordBits) + (highProduct >> kWordBits);
    product.words[3] = static_cast<uint64_t>(carry);
    return product;
}

CvHalfPiRemainder BySubtraction(double magnitude) {
    // The nearest n, as the published reduction finds it: a half added, then truncated. Where
    // that is one off, r lies just beyond pi/4, which the kernels still serve.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const int n = static_cast<int>(magnitude * kTwoOverPiDouble + 0.5);
    const double dn = n;
    double r = magnitude - dn * kHalfPi1;
    double w = dn * kHalfPi1Rest;
    double high = r - w;
    const int exponent = std::ilogb(magnitude);
    if (exponent - std::ilogb(high) > kSecondPartAfter) {
        double t = r;
        w = dn * kHalfPi2;
        r = t - w;
        w = dn * kHalfPi2Rest - ((t - r) - w);
        high = r - w;
        if (exponent - std::ilogb(high) > kThirdPartAfter) {
            t = r;
            w = dn * kHalfPi3;
            r = t - w;
            w = dn * kHalfPi3Rest - ((t - r) - w);
            high = r - w;
        }
    }
    return {n & kQuadrantMask, high, (r - high) - w};
}

CvHalfPiRemainder ByBitsOfTwoOverPi(double magnitude) {
    // magnitude = m 2^e with m a whole number of 53 bits.
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    const auto m = static_cast<uint64_t>(std::ldexp(fraction, kSignificandBits));
    const int e = binaryExponent - kSignificandBits;
    // Bits of 2/pi before bit e - 1 add only multiples of 4 to m 2^e 2/pi.
    const int first = e >= 2 ? e - 1 : 1;
    const Wide product = Multiply(m, TwoOverPiBits(first), TwoOverPiBits(first + kWordBits),
                                  TwoOverPiBits(first + 2 * kWordBits));
    // The product stands for m 2^e 2/pi times 2^point.
    const int point = first + kWindowBits - 1 - e;
    int quadrant = static_cast<int>(product.bit(point) | (product.bit(point + 1) << 1));
    Unsigned128 rest = 0;
    for (int bit = point - 1; bit >= point - kFractionBits; --bit)
        rest = (rest << 1) | product.bit(bit);
    // A fraction above one half is the next quadrant less a fraction.
    const bool belowNext = (rest >> (kFractionBits - 1)) != 0;
    if (belowNext) {
        rest = Unsigned128{0} - rest;
        quadrant = (quadrant + 1) & kQuadrantMask;
    }
    double restHigh = static_cast<double>(rest);
    double restLow =
        static_cast<double>(static_cast<Signed128>(rest - static_cast<Unsigned128>(restHigh)));
    restHigh = std::ldexp(restHigh, -kFractionBits);
    restLow = std::ldexp(restLow, -kFractionBits);
    // (restHigh + restLow) pi/2, to twice a double's precision.
    const double high = restHigh * kHalfPiHigh;
    const double low =
        std::fma(restHigh, kHalfPiHigh, -high) + restHigh * kHalfPiLow + restLow * kHalfPiHigh;
    double sumHigh = high + low;
    double sumLow = low - (sumHigh - high);
    if (belowNext) {
        sumHigh = -sumHigh;
        sumLow = -sumLow;
    }
    return {quadrant, sumHigh, sumLow};
}

}  // namespace

CvHalfPiRemainder cvReduceByHalfPi(double x) {
    const double magnitude = std::fabs(x);
    CvHalfPiRemainder remainder =
        magnitude < kSubtractionLimit ? BySubtraction(magnitude) : ByBitsOfTwoOverPi(magnitude);
    if (std::signbit(x)) {
        remainder.quadrant = (-remainder.quadrant) & kQuadrantMask;
        remainder.high = -remainder.high;
        remainder.low = -remainder.low;
    }
    return remainder;
}
