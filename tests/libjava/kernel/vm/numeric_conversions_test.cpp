/*
 * Checks the interpreter's numeric conversions and comparisons against exact expected results:
 * rounding to nearest with ties to even, truncation with saturation, canonical NaNs and the NaN
 * answers of the compare instructions. Floats travel as 32-bit patterns, longs and doubles as
 * CvWideWords records, and the helpers at the top turn ordinary numbers into these forms. Floating
 * results are compared as bits, because == takes +0 and -0 as equal and a NaN as unequal even to
 * itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "libjava/kernel/vm/interpreter/numeric_conversions.h"

namespace {

uint32_t FloatBits(float value) {
    return std::bit_cast<uint32_t>(value);
}
CvWideWords Wide(uint64_t bits) {
    CvWideWords words{};
    cvSetWideBits(words, bits);
    return words;
}
CvWideWords Long(int64_t value) {
    return Wide(static_cast<uint64_t>(value));
}
CvWideWords Double(double value) {
    return Wide(std::bit_cast<uint64_t>(value));
}
int64_t LongOf(const CvWideWords& words) {
    return static_cast<int64_t>(cvWideBits(words));
}

constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumericConversions, KeepsTheLowWordFirstInTwoWordRecords) {
    const CvWideWords words = Long(0x1122334455667788);
    EXPECT_EQ(words.low, 0x55667788u);
    EXPECT_EQ(words.high, 0x11223344u);
}

// A float has 24 significant bits, so from 2^24 on its neighbours are 2 apart. 2^24 + 1 lies half
// way between 16777216 and 16777218 and goes down to the even significand; 2^24 + 3 lies between
// 16777218 and 16777220 and goes up.
TEST(NumericConversions, RoundsIntegersToFloatToNearestWithTiesToEven) {
    const struct {
        int64_t value;
        float expected;
    } cases[] = {
        {0, 0.0f},
        {(1 << 24) + 1, 16777216.0f},
        {(1 << 24) + 3, 16777220.0f},
        {-((1 << 24) + 3), -16777220.0f},
        {INT32_MIN, -2147483648.0f},
        {INT32_MAX, 2147483648.0f},
    };
    for (auto [value, expected] : cases) {
        // Keeps a row beyond the range of int away from the narrowing cast. The present rows all
        // fit, so each one checks both conversions.
        if (value >= INT32_MIN && value <= INT32_MAX) {
            EXPECT_EQ(cvIntToFloat(static_cast<int32_t>(value)), FloatBits(expected)) << value;
        }
        const CvWideWords words = Long(value);
        EXPECT_EQ(cvLongToFloat(&words), FloatBits(expected)) << value;
    }
    EXPECT_EQ(cvIntToFloat(0), 0u) << "zero is +0";
}

TEST(NumericConversions, RoundsLongsWithTheLowWordAsStickyBit) {
    // 2^40 + 2^16 is exactly half way between two floats: ties to even keeps 2^40. One more in the
    // low word makes it nearer the upper neighbour.
    const CvWideWords tie = Long((int64_t{1} << 40) + (1 << 16));
    // Floats just above 2^40 are 2^17 apart, so the upper neighbour is 1099511627776 + 131072 =
    // 1099511758848.
    const CvWideWords above = Long((int64_t{1} << 40) + (1 << 16) + 1);
    EXPECT_EQ(cvLongToFloat(&tie), FloatBits(1099511627776.0f));
    EXPECT_EQ(cvLongToFloatOp(&above), FloatBits(1099511758848.0f));

    // 2^63 - 1 needs 63 significant bits, more than either format has, and rounds up to 2^63.
    const CvWideWords largest = Long(INT64_MAX);
    EXPECT_EQ(cvLongToFloat(&largest), FloatBits(9223372036854775808.0f));
    EXPECT_EQ(cvLongToDouble(&largest), std::bit_cast<uint64_t>(9223372036854775808.0));
    CvWideWords out{};
    // Doubles are 2 apart from 2^53 on, so 2^53 + 1 is a tie and falls back to 2^53.
    const CvWideWords odd = Long((int64_t{1} << 53) + 1);
    cvLongToDoubleInto(&out, &odd);
    EXPECT_EQ(cvWideBits(out), std::bit_cast<uint64_t>(9007199254740992.0)) << "ties to even";
}

TEST(NumericConversions, WidensIntsToDoublesExactly) {
    CvWideWords out{};
    // The extreme case: the magnitude 2^31 has no positive int.
    cvIntToDouble(&out, INT32_MIN);
    EXPECT_EQ(cvWideBits(out), std::bit_cast<uint64_t>(-2147483648.0));
}

TEST(NumericConversions, TruncatesAndSaturatesFloatingValuesToIntegers) {
    const struct {
        double value;
        int32_t asInt;
        int64_t asLong;
    } cases[] = {
        {3.0e9, INT32_MAX, 3000000000},
        {-3.0e9, INT32_MIN, -3000000000},
        {kDoubleNaN, 0, 0},
        {kInfinity, INT32_MAX, INT64_MAX},
        {-kInfinity, INT32_MIN, INT64_MIN},
        {-0.99, 0, 0},
        {-1.5, -1, -1},
        {2147483647.9, INT32_MAX, 2147483647},
        {-2147483648.9, INT32_MIN, -2147483648},
        {1.0e19, INT32_MAX, INT64_MAX},
        {-9223372036854775808.0, INT32_MIN, INT64_MIN},
    };
    for (auto [value, asInt, asLong] : cases) {
        const CvWideWords words = Double(value);
        CvWideWords out{};
        EXPECT_EQ(cvDoubleToInt(&words), asInt) << value;
        cvDoubleToLong(&out, &words);
        EXPECT_EQ(LongOf(out), asLong) << value;

        // The expected integers hold for the float conversions only if narrowing keeps the value.
        // 2147483647.9 becomes 2147483648.0f, whose long is one more than the row says, so that
        // row is skipped. The value != value test lets NaN in, which equals nothing.
        const float narrowed = static_cast<float>(value);
        if (static_cast<double>(narrowed) == value || value != value) {
            const uint32_t pattern = FloatBits(narrowed);
            EXPECT_EQ(cvFloatToInt(pattern), asInt) << value;
            cvFloatToLong(&out, &pattern);
            EXPECT_EQ(LongOf(out), asLong) << value;
        }
    }
    EXPECT_EQ(cvFloatToInt(FloatBits(3.0e9f)), INT32_MAX);
    EXPECT_EQ(cvFloatToInt(FloatBits(kFloatNaN)), 0);
}

TEST(NumericConversions, GivesOneQuietNaNWhenAFloatChangesWidth) {
    CvWideWords out{};
    cvFloatToDouble(&out, 0x7F800001u);  // a signalling NaN with a payload
    EXPECT_EQ(out.high, kDoubleCanonicalNaNHigh);
    EXPECT_EQ(out.low, 0u);
    // A negative NaN: widening drops the payload but keeps the sign, which is bit 31 both in a
    // float and in the high word of a double.
    cvFloatToDouble(&out, 0xFFC12345u);
    EXPECT_EQ(out.high, kDoubleCanonicalNaNHigh | kFloatSignBit) << "the sign stays";
    EXPECT_EQ(out.low, 0u);

    // Narrowing keeps neither payload nor sign: the second pattern is negative and still gives the
    // one canonical float NaN.
    for (uint64_t nan : {0x7FF0000000000001ull, 0xFFF8DEADBEEF0000ull, 0x7FFFFFFFFFFFFFFFull}) {
        const CvWideWords words = Wide(nan);
        EXPECT_EQ(cvDoubleToFloat(&words), kFloatCanonicalNaN) << std::hex << nan;
    }
}

TEST(NumericConversions, WidensFloatsExactlyAndNarrowsDoublesToNearest) {
    CvWideWords out{};
    // 2^-149 is subnormal as a float but normal as a double, so widening has to give it a new
    // exponent, not just move its bits.
    const float smallestSubnormal = std::numeric_limits<float>::denorm_min();
    cvFloatToDouble(&out, FloatBits(smallestSubnormal));
    EXPECT_EQ(cvWideBits(out), std::bit_cast<uint64_t>(std::ldexp(1.0, -149)));
    cvFloatToDouble(&out, FloatBits(-std::numeric_limits<float>::infinity()));
    EXPECT_EQ(cvWideBits(out), std::bit_cast<uint64_t>(-kInfinity));

    // Next to 1.0 a float's unit is 2^-23. 1 + 2^-24 is half a unit and ties down to 0x3F800000,
    // while 1 + 3 x 2^-24 is one and a half units and ties up to the even 0x3F800002.
    const struct {
        double value;
        uint32_t expected;
    } cases[] = {
        {1.0e39, 0x7F800000u},  // overflow: infinity
        {-1.0e39, 0xFF800000u},
        {std::ldexp(1.0, -150), 0x00000000u},       // half the smallest subnormal: to even, zero
        {std::ldexp(3.0, -150), 0x00000002u},       // one and a half of it: two units
        {-std::ldexp(1.0, -151), 0x80000000u},      // below half: the signed zero
        {1.0 + std::ldexp(1.0, -24), 0x3F800000u},  // a tie below 1 ulp: even
        {1.0 + std::ldexp(3.0, -24), 0x3F800002u},
    };
    for (auto [value, expected] : cases) {
        const CvWideWords words = Double(value);
        EXPECT_EQ(cvDoubleToFloat(&words), expected) << value;
    }
}

TEST(NumericConversions, ComparesWithTheNaNResultThatTheInstructionNames) {
    const uint32_t one = FloatBits(1.0f);
    const uint32_t nan = FloatBits(kFloatNaN);
    EXPECT_EQ(cvCompareFloat(nan, one, CvOp::Fcmpl), -1);
    EXPECT_EQ(cvCompareFloat(nan, one, CvOp::Fcmpg), 1);
    EXPECT_EQ(cvCompareFloat(one, nan, CvOp::Fcmpg), 1);
    // The two zeros have different patterns but must compare equal, so comparing bits would not
    // do.
    EXPECT_EQ(cvCompareFloat(FloatBits(-0.0f), FloatBits(0.0f), CvOp::Fcmpl), 0);
    EXPECT_EQ(cvCompareFloat(FloatBits(-2.0f), one, CvOp::Fcmpg), -1);
    EXPECT_EQ(cvCompareFloat(one, FloatBits(-2.0f), CvOp::Fcmpl), 1);

    const CvWideWords dnan = Double(kDoubleNaN);
    const CvWideWords dnegzero = Double(-0.0);
    const CvWideWords dzero = Double(0.0);
    // The smallest positive double, 2^-1074, has a high word of 0 and a low word of 1. It differs
    // from zero in the low word alone.
    const CvWideWords dsmall = Double(std::ldexp(1.0, -1074));
    EXPECT_EQ(cvCompareDouble(&dnan, &dzero, CvOp::Dcmpl), -1);
    EXPECT_EQ(cvCompareDouble(&dzero, &dnan, CvOp::Dcmpg), 1);
    EXPECT_EQ(cvCompareDouble(&dnegzero, &dzero, CvOp::Dcmpg), 0);
    EXPECT_EQ(cvCompareDouble(&dzero, &dsmall, CvOp::Dcmpl), -1);
}

}  // namespace
