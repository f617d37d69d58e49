// Values that reflection stores into fields and argument slots convert as the language's casts
// do, whatever the value: NaN gives 0, the ends saturate, narrow types keep their low bits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "libjava/host/lang/reflection/primitive_value.h"
#include "libjava/host/lang/reflection/reflection_support.h"

namespace {

CvPrimitive Double(double value) {
    return {CvType::Double, 0, 0, value};
}
CvPrimitive Float(float value) {
    return {CvType::Float, 0, value, 0};
}
CvPrimitive Integer(CvType type, int64_t value) {
    return {type, value, 0, 0};
}

int64_t Stored(CvType type, const CvPrimitive& value) {
    uint32_t words[2] = {0xAAAAAAAAu, 0xAAAAAAAAu};
    cvStorePrimitive(type, value, words);
    const CvPrimitive back = cvLoadPrimitive(type, words);
    return back.integer;
}

TEST(ReflectionValues, ConvertAsTheLanguagesCastsDo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        CvType into;
        CvPrimitive value;
        int64_t expected;
    } cases[] = {
        {CvType::Long, Double(1e30), INT64_MAX},
        {CvType::Long, Double(-1e30), INT64_MIN},
        {CvType::Long, Double(nan), 0},
        {CvType::Int, Double(3e9), INT32_MAX},
        {CvType::Int, Float(-3e9f), INT32_MIN},
        {CvType::Int, Float(std::nanf("")), 0},
        {CvType::Short, Integer(CvType::Int, 0x12345), 0x2345},
        {CvType::Short, Integer(CvType::Int, 0x18000), -0x8000},
        {CvType::Byte, Integer(CvType::Int, 0x1FF), -1},
        {CvType::Char, Integer(CvType::Int, -1), 0xFFFF},
        {CvType::Long, Integer(CvType::Int, -6), -6},
        {CvType::Boolean, Integer(CvType::Boolean, 1), 1},
    };
    for (const auto& [into, value, expected] : cases)
        EXPECT_EQ(Stored(into, value), expected) << static_cast<int>(into) << " " << expected;
}

TEST(ReflectionValues, WidenToFloatingTypesExactlyWhereTheyCan) {
    uint32_t words[2] = {};
    cvStorePrimitive(CvType::Double, Integer(CvType::Long, (int64_t{1} << 53) + 1), words);
    EXPECT_EQ(cvLoadPrimitive(CvType::Double, words).wide, 9007199254740992.0);
    cvStorePrimitive(CvType::Float, Integer(CvType::Int, 16777217), words);
    EXPECT_EQ(cvLoadPrimitive(CvType::Float, words).single, 16777216.0f);
    cvStorePrimitive(CvType::Double, Float(0.1f), words);
    EXPECT_EQ(cvLoadPrimitive(CvType::Double, words).wide, static_cast<double>(0.1f));
}

TEST(ReflectionValues, APrimitiveClassMatchesOnlyItsOwnLetter) {
    EXPECT_TRUE(cvTypeMatchesDescriptor(CvTypeWord::of(CvType::Int), "I"));
    EXPECT_FALSE(cvTypeMatchesDescriptor(CvTypeWord::of(CvType::Int), "J"));
    EXPECT_FALSE(cvTypeMatchesDescriptor(CvTypeWord::of(CvType::Int), "[I"));
    EXPECT_FALSE(cvTypeMatchesDescriptor(CvTypeWord::of(CvType::Int), ""));
    EXPECT_FALSE(cvTypeMatchesDescriptor(CvTypeWord::of(CvType::Void), "I"));
}

}  // namespace
