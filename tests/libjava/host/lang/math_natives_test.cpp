// Math, Float and Double answer as OpenJDK 17 does for the same arguments.

#include <limits>

#include "tests/libjava/host/lang/native_call_fixture.h"

CV_NATIVE(Java_java_lang_Math_log);
CV_NATIVE(Java_java_lang_Math_sin);
CV_NATIVE(Java_java_lang_Math_cos);
CV_NATIVE(Java_java_lang_Math_sqrt);
CV_NATIVE(Java_java_lang_Math_exp);
CV_NATIVE(Java_java_lang_Math_asin);
CV_NATIVE(Java_java_lang_Math_acos);
CV_NATIVE(Java_java_lang_Math_atan);
CV_NATIVE(Java_java_lang_Math_ceil);
CV_NATIVE(Java_java_lang_Math_floor);
CV_NATIVE(Java_java_lang_Math_tan);
// JNI mangling writes an underscore in a Java name as `_1`, so this is the native of a method
// called pow_safe.
CV_NATIVE(Java_java_lang_Math_pow_1safe);
CV_NATIVE(Java_java_lang_Math_atan2);
CV_NATIVE(Java_java_lang_Math_IEEEremainder);
CV_NATIVE(Java_java_lang_Float_floatToIntBits);
CV_NATIVE(Java_java_lang_Float_intBitsToFloat);
CV_NATIVE(Java_java_lang_Double_doubleToLongBits);
CV_NATIVE(Java_java_lang_Double_longBitsToDouble);

namespace {

using MathTest = LangNativeTest;

// Serves only as an argument. Where a function should answer NaN, the tests ask isnan, because a
// NaN's sign and payload may vary and a comparison of bits would be too strict.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST_F(MathTest, OneArgumentFunctionsGiveJavasBits) {
    // Results are held as raw bits, so that the two zeros stay distinct: ceil(-0.5) must be -0.0,
    // which is 0x8000000000000000, and a comparison of doubles would accept +0.0 as well.
    const struct {
        const char* name;
        CvNativeFunction function;
        double argument;
        uint64_t bits;
    } cases[] = {
        {"log(-1)", Java_java_lang_Math_log, -1.0, 0x7ff8000000000000},
        {"log(0)", Java_java_lang_Math_log, 0.0, 0xfff0000000000000},
        {"log(-0)", Java_java_lang_Math_log, -0.0, 0xfff0000000000000},
        {"log(e)", Java_java_lang_Math_log, 2.718281828459045, 0x3ff0000000000000},
        {"sqrt(2)", Java_java_lang_Math_sqrt, 2.0, 0x3ff6a09e667f3bcd},
        {"exp(1)", Java_java_lang_Math_exp, 1.0, 0x4005bf0a8b14576a},
        {"asin(1)", Java_java_lang_Math_asin, 1.0, 0x3ff921fb54442d18},
        {"atan(infinity)", Java_java_lang_Math_atan, kInfinity, 0x3ff921fb54442d18},
        {"ceil(-0.5)", Java_java_lang_Math_ceil, -0.5, 0x8000000000000000},
        {"floor(-0.5)", Java_java_lang_Math_floor, -0.5, 0xbff0000000000000},
        {"tan(-0)", Java_java_lang_Math_tan, -0.0, 0x8000000000000000},
    };
    for (const auto& row : cases) {
        NativeAnswer answer = Call(row.function, "(D)D", DoubleArg(row.argument));
        // Any other status ends the test here, so the tag and the bits are read only from a call
        // that returned normally.
        ASSERT_EQ(answer.status, CV_RUN_LAST_RETURN) << row.name;
        EXPECT_EQ(answer.tag, CvSlotTag::Double) << row.name;
        // This pattern in the table stands for any NaN; every other row must match bit for bit.
        if (row.bits == 0x7ff8000000000000)
            EXPECT_TRUE(std::isnan(std::bit_cast<double>(answer.doubleBits()))) << row.name;
        else
            EXPECT_EQ(answer.doubleBits(), row.bits) << row.name;
    }
    // acos of 2 has no value.
    EXPECT_TRUE(std::isnan(std::bit_cast<double>(
        Call(Java_java_lang_Math_acos, "(D)D", DoubleArg(2.0)).doubleBits())));
}

// Expected bits from OpenJDK 17's StrictMath.log. The rows after the first five are ones where the
// C library's logarithm, correctly rounded or nearly, gives the other neighbour.
TEST_F(MathTest, LogarithmGivesJavasBitsWhereTheCLibraryDiffers) {
    // The first five rows are the ends of the range and the neighbours of 1. The smallest
    // subnormal gives about -744.44 and the largest finite double about 709.78. For x = 2^-52 the
    // logarithm of 1 + x is close to x - x*x/2, which is 2^-52 - 2^-105 and is itself a double,
    // 0x1.fffffffffffffp-53. For 1 - 2^-53 the same correction is too small to show, and the
    // answer is exactly -2^-53.
    const struct {
        double argument;
        double logarithm;
    } cases[] = {
        {0x1p-1074, -0x1.74385446d71c3p+9},
        {0x1.3p-1060, -0x1.6f48366e9fb7fp+9},
        {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
        {0x1.0000000000001p+0, 0x1.fffffffffffffp-53},
        {0x1.fffffffffffffp-1, -0x1p-53},
        {3, 0x1.193ea7aad030ap+0},
        {0x1.846f0ff077155p+1, 0x1.1c2f071f1bd5cp+0},
        {0x1.8669f35086308p-2, -0x1.edb4112336f4ep-1},
        {0x1.c2ec7ee415f56p+0, 0x1.21da9ad813478p-1},
        {0x1.66fa5c8393c98p-1, -0x1.6b95ca4aa7d3ap-2},
        // A polynomial a few units off in the last place of its coefficients gives the other
        // neighbour.
        {0x1.551d7508a2a24p+1, 0x1.f5db692949991p-1},
        {0x1.6c46c8da68776p+0, 0x1.69338fe7f361bp-2},
        {0x1.8dcde2c7a187p-1, -0x1.026bdd58fa974p-2},
    };
    // Comparing bits leaves no tolerance: an answer one unit off in the last place fails, which is
    // the point of the rows chosen. The argument is printed in hexadecimal floating point, so a
    // failing row can be found in the table exactly.
    for (auto [argument, logarithm] : cases) {
        NativeAnswer answer = Call(Java_java_lang_Math_log, "(D)D", DoubleArg(argument));
        EXPECT_EQ(answer.doubleBits(), std::bit_cast<uint64_t>(logarithm))
            << std::hexfloat << argument;
    }
    EXPECT_EQ(Call(Java_java_lang_Math_log, "(D)D", DoubleArg(kInfinity)).doubleBits(),
              std::bit_cast<uint64_t>(kInfinity));
    EXPECT_TRUE(std::isnan(std::bit_cast<double>(
        Call(Java_java_lang_Math_log, "(D)D", DoubleArg(kNaN)).doubleBits())));
}

// Expected bits from OpenJDK 17's StrictMath.exp, on both sides of the thresholds and of each
// branch of the reduction, and where the C library gives the other neighbour.
TEST_F(MathTest, ExponentialGivesJavasBitsWhereTheCLibraryDiffers) {
    // The first four rows are two pairs of adjacent doubles. At about 709.7827 the result is still
    // finite and one step higher it is infinity; at about -745.1332 it is the smallest subnormal,
    // 2^-1074, and one step lower it is 0. The argument -720 lands among the subnormals. The
    // arguments near 0.3466 and 1.0397 are half and one and a half times ln 2, so they give the
    // square root of 2 and twice that. The row 2^-29 gives 1 + 2^-29, which a double holds
    // exactly.
    const struct {
        double argument;
        double exponential;
    } cases[] = {
        {0x1.62e42fefa39efp+9, 0x1.fffffffffff2ap+1023},
        {0x1.62e42fefa39f0p+9, kInfinity},
        {-0x1.74910d52d3051p+9, 0x1p-1074},
        {-0x1.74910d52d3052p+9, 0},
        {-720, 0x0.0000993b4dc95p-1022},
        {0x1.62e42fefa39efp-2, 0x1.6a09e667f3bccp+0},
        {0x1.0a2b23f3bab73p+0, 0x1.6a09e667f3bccp+1},
        {0x1p-29, 0x1.00000008p+0},
        {-0x1.55b42e8f1786p-3, 0x1.b151fb89d56dap-1},
        {-0x1.ad05ff46c307cp-1, 0x1.bafc1aeb6597ep-2},
        {0x1.749a5049c1af4p+8, 0x1.7760578027178p+537},
        {-0x1.2228c5aad50f6p+9, 0x1.b6c5e9f83d552p-838},
    };
    for (auto [argument, exponential] : cases) {
        NativeAnswer answer = Call(Java_java_lang_Math_exp, "(D)D", DoubleArg(argument));
        EXPECT_EQ(answer.doubleBits(), std::bit_cast<uint64_t>(exponential))
            << std::hexfloat << argument;
    }
}

// Expected bits from OpenJDK 17's StrictMath.atan: in the series' own range and in the range of
// each reduction, where the C library gives the other neighbour, then where a polynomial off by a
// few units in the last place of its coefficients does, then at the far ends.
TEST_F(MathTest, ArctangentGivesJavasBitsWhereTheCLibraryDiffers) {
    // The last rows need no C library difference to be worth keeping. The arctangent of 1e10 is
    // still visibly below pi/2, by about 1e-10, whereas at 2^66 the gap of 2^-66 is far under the
    // 2^-52 spacing of doubles there and the answer is pi/2 itself. At 2^-28 the cubic term, about
    // 2^-85.6, is less than half the spacing of nearby doubles, so the argument comes back
    // unchanged. The zero must keep its sign.
    const struct {
        double argument;
        double arctangent;
    } cases[] = {
        {0x1.e1b88202ec31fp-4, 0x1.df849bedf6d9ep-4},
        {-0x1.f799e13aadc2fp-6, -0x1.f7714d360d8ebp-6},
        {0x1.ca0e24e41f143p-2, 0x1.aeb7b463badap-2},
        {-0x1.13c1a1abe1dd9p-1, -0x1.f9e5318ee6318p-2},
        {-0x1.5b959b8e1bf95p-1, -0x1.315c535b0784ap-1},
        {0x1.35b38746e9eddp+0, 0x1.c29507039c102p-1},
        {-0x1.52a81bb95701p-2, -0x1.470fcabd94c3p-2},
        {0x1.affb163fcb56p-3, 0x1.a9bd7d877da0ap-3},
        {0x1.89c61ef299ddp-2, 0x1.77ec4e514496cp-2},
        {-3, -0x1.3fc176b7a856p0},
        {1e10, 0x1.921fb543d4dep0},
        {0x1p66, 0x1.921fb54442d18p0},
        {0x1p-28, 0x1p-28},
        {-0.0, -0.0},
    };
    for (auto [argument, arctangent] : cases) {
        NativeAnswer answer = Call(Java_java_lang_Math_atan, "(D)D", DoubleArg(argument));
        EXPECT_EQ(answer.doubleBits(), std::bit_cast<uint64_t>(arctangent))
            << std::hexfloat << argument;
    }
}

// Expected bits from OpenJDK 17's StrictMath.atan2(y, x): two points of each quadrant where the C
// library gives the other neighbour, three where a polynomial a few units off in the last place
// of its coefficients does, then zeros, infinities and far exponents.
TEST_F(MathTest, ArctangentOfAPointGivesJavasBitsInEachQuadrant) {
    // The arguments stand in Java's order, y before x. The sign of a zero y chooses the side of
    // the negative x axis: (0.0, -1.0) gives pi and (-0.0, -1.0) gives -pi. Two infinities still
    // have an angle, 3*pi/4 for (infinity, -infinity). The pair (1e300, 1e-300) has a quotient too
    // large for a double and must give pi/2, while (1e-300, -1e300) has one too small and must
    // give pi. The last row repeats the arctangent of 3 from the test above, with the sign turned.
    const struct {
        double y, x, angle;
    } cases[] = {
        {0x1.4724336725466p-2, 0x1.ac344c6495f88p-1, 0x1.75a4db816f1dap-2},
        {0x1.e9fa083d707b3p-2, 0x1.17450d7acc2efp+0, 0x1.a745f25ee1532p-2},
        {-0x1.da604fdc5250dp-2, 0x1.896d1f117dc48p+0, -0x1.2bcd9d2901731p-2},
        {-0x1.bb8813ee041e6p-7, 0x1.c923c375381bdp-3, -0x1.f026b6a7aa527p-5},
        {0x1.fecc2fa19bf6bp+0, -0x1.26b97da816e01p-1, 0x1.da06ae96ff864p+0},
        {0x1.04e9aeec7ac28p+0, -0x1.96b33702eaf55p-2, 0x1.f1400253d53f2p+0},
        {-0x1.6cd07a24f8e49p-1, -0x1.3fb94b015396dp-3, -0x1.c9574cc65437dp+0},
        {-0x1.0a9ad753864d1p+1, -0x1.503a0fe142dffp-2, -0x1.ba26a99c7af22p+0},
        {-0x1.0afd8574d9a4dp-1, 0x1.60b75b10f242ep+0, -0x1.727fe13d74436p-2},
        {-0x1.864cd49ddca7p-2, 0x1.00d9501690046p-3, -0x1.40bf01c074fb3p+0},
        {-0x1.4cfd4daaab6f6p+0, -0x1.05da7fcd2f847p-2, -0x1.c3d162e3c7b05p+0},
        {0.0, -1.0, 0x1.921fb54442d18p1},
        {-0.0, -1.0, -0x1.921fb54442d18p1},
        {-0.0, 1.0, -0.0},
        {1.0, 0.0, 0x1.921fb54442d18p0},
        {kInfinity, -kInfinity, 0x1.2d97c7f3321d2p1},
        {-1.0, -kInfinity, -0x1.921fb54442d18p1},
        {-1.0, kInfinity, -0.0},
        {1e300, 1e-300, 0x1.921fb54442d18p0},
        {1e-300, -1e300, 0x1.921fb54442d18p1},
        {3.0, 1.0, 0x1.3fc176b7a856p0},
    };
    for (auto [y, x, angle] : cases) {
        NativeAnswer answer =
            Call(Java_java_lang_Math_atan2, "(DD)D", Args({DoubleArg(y), DoubleArg(x)}));
        EXPECT_EQ(answer.doubleBits(), std::bit_cast<uint64_t>(angle))
            << std::hexfloat << y << ", " << x;
    }
    // A NaN in either place should give NaN; y is tried here, with an ordinary x.
    EXPECT_TRUE(std::isnan(std::bit_cast<double>(
        Call(Java_java_lang_Math_atan2, "(DD)D", Args({DoubleArg(kNaN), DoubleArg(1.0)}))
            .doubleBits())));
}

// Expected bits from OpenJDK 17's StrictMath.sin and cos: where the C library gives the other
// neighbour, in the range reduced by subtraction and beyond it, then at multiples of pi/2 and at
// the largest arguments, where the reduction must be exact.
TEST_F(MathTest, SineAndCosineGiveJavasBitsForSmallAndHugeArguments) {
    // Rows at multiples of pi show how exact the reduction must be. The double nearest pi lies
    // below pi by 0x1.1a62633145c07p-53, and that gap is the sine expected. The double nearest
    // pi/2 has half the gap as its cosine, with exponent -54. Scaling the first argument by 2^19,
    // an even multiple, scales the gap too: -53 + 19 = -34, with the sign reversed. A reduction
    // using only a double's worth of pi would lose these digits. From 2^1023 up, neighbouring
    // doubles are 2^971 apart, and each is still treated as an exact number.
    const struct {
        const char* name;
        CvNativeFunction function;
        double argument;
        double result;
    } cases[] = {
        {"sin", Java_java_lang_Math_sin, 0x1.01e4397d8ee1ep+2, -0x1.8d3402c7bfc3bp-1},
        {"sin", Java_java_lang_Math_sin, -0x1.83d434ab157bcp+2, 0x1.c5a4cd20726ep-3},
        {"sin", Java_java_lang_Math_sin, -0x1.fcc3d69ed484cp+22, 0x1.a9d8a1791536p-1},
        {"sin", Java_java_lang_Math_sin, 0x1.2bd5b43e3dafcp+22, -0x1.51f157511c4f2p-2},
        {"cos", Java_java_lang_Math_cos, -0x1.34e9079ad24bbp+20, 0x1.81cb4143c35dap-2},
        {"cos", Java_java_lang_Math_cos, 0x1.b321efc96214ep+2, 0x1.bd65d84d93aa4p-1},
        // Java's result is not the correctly rounded one: only the sine's own polynomial gives it.
        {"sin", Java_java_lang_Math_sin, -0x1.1b96ec77b2efp-1, -0x1.0d4f5a63dce0ap-1},
        {"sin", Java_java_lang_Math_sin, -0x1.93f966107166p-2, -0x1.8993a27e606e2p-2},
        {"sin", Java_java_lang_Math_sin, -0x1.17b7b47d65d78p+3, -0x1.435fd64a4df76p-1},
        {"sin", Java_java_lang_Math_sin, -0x1.05ae5c3c2ee42p+23, -0x1.08de9b7baa85cp-1},
        {"cos", Java_java_lang_Math_cos, -0x1.0d624f2cf8cap+0, 0x1.fb7c2cad356bap-2},
        {"cos", Java_java_lang_Math_cos, 0x1.00dced995334cp+2, -0x1.49690963b0be8p-1},
        {"cos", Java_java_lang_Math_cos, -0x1.0a2690eac9816p+3, -0x1.c98f876dc877ep-2},
        {"cos", Java_java_lang_Math_cos, 0x1p+1023, -0x1.a719f26c232bep-1},
        {"sin", Java_java_lang_Math_sin, 1e300, -0x1.a2c16b010e385p-1},
        {"cos", Java_java_lang_Math_cos, 1e300, -0x1.2699022adc4c1p-1},
        {"sin", Java_java_lang_Math_sin, 0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8},
        {"cos", Java_java_lang_Math_cos, 0x1.fffffffffffffp+1023, -0x1.fffe62ecfab75p-1},
        {"sin", Java_java_lang_Math_sin, 1e22, -0x1.b453ab76bf397p-1},
        {"cos", Java_java_lang_Math_cos, 1e22, 0x1.0be2cef01c8f4p-1},
        {"sin", Java_java_lang_Math_sin, 0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53},
        {"cos", Java_java_lang_Math_cos, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
        {"sin", Java_java_lang_Math_sin, 0x1.921fb54442d18p+20, -0x1.1a62633145c07p-34},
        {"sin", Java_java_lang_Math_sin, -0.0, -0.0},
        {"cos", Java_java_lang_Math_cos, 0.5, 0x1.c1528065b7d5p-1},
    };
    for (const auto& row : cases) {
        NativeAnswer answer = Call(row.function, "(D)D", DoubleArg(row.argument));
        EXPECT_EQ(answer.doubleBits(), std::bit_cast<uint64_t>(row.result))
            << row.name << " " << std::hexfloat << row.argument;
    }
    // An infinite argument has no sine, so it gives NaN rather than a number between -1 and 1.
    EXPECT_TRUE(std::isnan(std::bit_cast<double>(
        Call(Java_java_lang_Math_sin, "(D)D", DoubleArg(kInfinity)).doubleBits())));
    EXPECT_TRUE(std::isnan(std::bit_cast<double>(
        Call(Java_java_lang_Math_cos, "(D)D", DoubleArg(kNaN)).doubleBits())));
}

// Expected bits from OpenJDK 17's StrictMath.asin and acos: in each of their three branches where
// the C library gives the other neighbour, at the branches' edges, and at the ends of [-1, 1].
TEST_F(MathTest, ArcsineAndArccosineGiveJavasBitsWhereTheCLibraryDiffers) {
    // The argument 0.5 and the double just below it differ by 2^-54. Near there the arcsine
    // changes by about 1.15 times as much, more than half its own spacing of 2^-53, so its last
    // digit moves from 6 to 5. The arccosine lies above 1, where doubles are 2^-52 apart, and the
    // same change disappears: both rows expect 0x1.0c152382d7366p0. The arccosine of 1 must be +0,
    // and the arcsine of -0.0 must keep its sign.
    const struct {
        double argument;
        double arcsine;
        double arccosine;
    } cases[] = {
        {-0.0, -0.0, 0x1.921fb54442d18p0},
        {1e-300, 1e-300, 0x1.921fb54442d18p0},
        {1, 0x1.921fb54442d18p0, 0},
        {-1, -0x1.921fb54442d18p0, 0x1.921fb54442d18p1},
        {0.5, 0x1.0c152382d7366p-1, 0x1.0c152382d7366p0},
        {-0.5, -0x1.0c152382d7366p-1, 0x1.0c152382d7366p1},
        {0x1.fffffffffffffp-2, 0x1.0c152382d7365p-1, 0x1.0c152382d7366p0},
        {0x1.f3333p-1, 0x1.58c2ae9ab49eap0, 0x1.cae8354c71975p-3},
        {0.975, 0x1.58c2b5ce0c3e5p0, 0x1.cae7fbb1b499ap-3},
    };
    for (auto [argument, arcsine, arccosine] : cases) {
        EXPECT_EQ(Call(Java_java_lang_Math_asin, "(D)D", DoubleArg(argument)).doubleBits(),
                  std::bit_cast<uint64_t>(arcsine))
            << std::hexfloat << argument;
        EXPECT_EQ(Call(Java_java_lang_Math_acos, "(D)D", DoubleArg(argument)).doubleBits(),
                  std::bit_cast<uint64_t>(arccosine))
            << std::hexfloat << argument;
    }
    // These rows name their function, since an argument that separates the libraries for the
    // arcsine need not do so for the arccosine.
    const struct {
        CvNativeFunction function;
        double argument;
        double result;
    } others[] = {
        {Java_java_lang_Math_asin, -0x1.37b8172955f80p-4, -0x1.380552606da08p-4},
        {Java_java_lang_Math_asin, 0x1.6a48f86d05804p-2, 0x1.724da6d533a8cp-2},
        {Java_java_lang_Math_asin, 0x1.18a110ab9feecp-1, 0x1.290247863154ep-1},
        {Java_java_lang_Math_asin, -0x1.f06a20e03ce06p-1, -0x1.52cc0e229f15ap+0},
        {Java_java_lang_Math_asin, 0x1.f3f7b83cd2966p-1, 0x1.5a83aa401aea2p+0},
        {Java_java_lang_Math_acos, -0x1.9a0de7b2ce584p-2, 0x1.fb989ab0bbe04p+0},
        {Java_java_lang_Math_acos, -0x1.6cfaf76f76678p-3, 0x1.bffdcd580b538p+0},
        {Java_java_lang_Math_acos, -0x1.50bfe57547a8cp-1, 0x1.24f011d3f9210p+1},
        {Java_java_lang_Math_acos, 0x1.4a54943af2ea4p-1, 0x1.bd349c26dec1bp-1},
        {Java_java_lang_Math_acos, 0x1.01b354d0d48d0p-1, 0x1.0b19854414a98p+0},
    };
    for (auto [function, argument, result] : others) {
        EXPECT_EQ(Call(function, "(D)D", DoubleArg(argument)).doubleBits(),
                  std::bit_cast<uint64_t>(result))
            << std::hexfloat << argument;
    }
    // The second value is the very next double above 1, so the domain check has to be exact: even
    // one step outside [-1, 1] gives NaN, from both functions.
    for (double outside : {kNaN, 0x1.0000000000001p0, -2.0, kInfinity}) {
        for (auto function : {Java_java_lang_Math_asin, Java_java_lang_Math_acos})
            EXPECT_TRUE(std::isnan(
                std::bit_cast<double>(Call(function, "(D)D", DoubleArg(outside)).doubleBits())))
                << outside;
    }
}

// Expected bits from OpenJDK 17's StrictMath.tan: where the C library gives the other neighbour,
// near and far from 0, in even and odd quadrants, on both sides of where the reduced argument is
// reflected about pi/4; where a polynomial one unit off in the last place of T0 gives the other
// neighbour, and where Java's result is not the correctly rounded one, which only the right
// polynomial gives; then at the edges of the range that needs no reduction.
TEST_F(MathTest, TangentGivesJavasBitsWhereTheCLibraryDiffers) {
    // The double nearest pi/4 is slightly below it, so its tangent is the double just under 1. The
    // double nearest pi/2 also falls short, by about 6.1e-17, so its tangent is not infinite but
    // roughly the reciprocal, 1.6e16; that row fails if the reduction drops the tail of pi/2.
    // Around multiples of pi/2 the answer alternates between the tangent of the reduced argument
    // and minus its reciprocal, which is why both even and odd quadrants are covered. Arguments as
    // small as 2^-28 come back unchanged.
    const struct {
        double argument;
        double tangent;
    } cases[] = {
        {0x1.3b473b657f2a6p3, 0x1.d2bd6ef7b4c48p-2},
        {-0x1.e22aecbd6665ap21, 0x1.4682fc3654d76p-1},
        {0x1.0f031db4f34d8p3, -0x1.6a4b004a6fb0cp0},
        {0x1.7c8efbef62202p21, 0x1.21c46aed5156cp1},
        {-0x1.32ae3a0f599c7p1, 0x1.d8d5acb8d680ap-1},
        {0x1.784bdb44eb74ap21, 0x1.cc5fd6187d6ap-1},
        {0x1.117e89d263d85p3, -0x1.347788dc563c6p0},
        {-0x1.0cb2c8c3dd0dep23, 0x1.2f541e69101e6p0},
        {0x1.2708e60bbe344p-1, 0x1.4cb38bf6e9135p-1},
        {-0x1.22753648c0ca8p-1, -0x1.463ab23993634p-1},
        {-0x1.699d2d633320ap+1, 0x1.4f59dcbea8940p-2},
        {-0x1.1d4e82a8173a0p+3, 0x1.1daeaf200d1fcp-1},
        {-0x1.7490a3d70a3d7p+9, -0x1.4a03b3b99099ep-1},
        {0x1.f3e0828dcb4d3p+22, 0x1.007a18610d5a4p-2},
        {0x1.692550a4e5eb2p+22, 0x1.3894aed2e9cb7p+3},
        {1e300, 0x1.6be411f37ac77p0},
        {0x1.594af4f0d844dp-1, 0x1.995054ea00c37p-1},
        {0x1.59428p-1, 0x1.99427887a14d6p-1},
        {0x1.921fb54442d18p-1, 0x1.fffffffffffffp-1},
        {0x1.921fbffffffffp-1, 0x1.00000abbbd68p0},
        {0x1.921fcp-1, 0x1.00000abbbd681p0},
        {0x1.921fb54442d18p0, 0x1.d02967c31cdb5p53},
        {0x1.fffffffffffffp-29, 0x1.fffffffffffffp-29},
        {-1e-300, -1e-300},
    };
    for (auto [argument, tangent] : cases) {
        NativeAnswer answer = Call(Java_java_lang_Math_tan, "(D)D", DoubleArg(argument));
        EXPECT_EQ(answer.doubleBits(), std::bit_cast<uint64_t>(tangent))
            << std::hexfloat << argument;
    }
    // Neither infinity has a tangent, whatever its sign, and NaN passes through.
    for (double undefined : {kNaN, kInfinity, -kInfinity})
        EXPECT_TRUE(std::isnan(std::bit_cast<double>(
            Call(Java_java_lang_Math_tan, "(D)D", DoubleArg(undefined)).doubleBits())));
}

// Expected bits from OpenJDK 17's StrictMath.pow: where the C library gives the other neighbour,
// then the rules for zeros, infinities and negative bases (odd integer powers keep the sign, other
// powers of a negative base have no value), exact powers, the edges of overflow and underflow,
// bases near 1 to huge powers, and subnormal bases.
TEST_F(MathTest, PowerGivesJavasBitsWhereTheCLibraryDiffersAndAtEachRule) {
    // Whether an exponent is odd has to be found even when it is huge. 2^52 is even, so -8 to that
    // power is +infinity; the next double is 2^52 + 1, which is odd, and gives -infinity. From
    // 2^53 up every double is an even integer, so 1e20 gives +infinity. At the lower edge 2 to the
    // -1074 is the smallest subnormal, and 2 to the -1075 is exactly half of it and rounds to the
    // even neighbour, 0. Likewise 10 to the -323 rounds to two of those units and 10 to the -324
    // to none.
    const struct {
        double base;
        double exponent;
        double power;
    } cases[] = {
        {0x1.c17a3c64d14b5p581, 0x1.5708c6dcc7f8ep0, 0x1.88243fdfc59f8p779},
        {0x1.000002cf0ca13p0, -0x1.a325bf59f9be1p31, 0x1.b1c2115c72477p-850},
        {-0x1.02d8b8fb8bc09p3, -0x1.1p4, -0x1.a84199b6535e6p-52},
        {0x1.21672cf638152p0, 0x1.68068260dcbcbp7, 0x1.cdaf9fb873dccp31},
        {-0x1.caaa78d80c9e8p2, -0x1.2p4, 0x1.cf8e8dbf16f4ep-52},
        {0x1.9bf68a3365adcp0, 0x1.01ca909c98f0fp10, 0x1.b21d211dd701p707},
        {kNaN, 0, 1},
        {-0.0, -1, -kInfinity},
        {-0.0, -2, kInfinity},
        {-0.0, 3, -0.0},
        {-0.0, 0.5, 0},
        {0, -0.5, kInfinity},
        {-kInfinity, 3, -kInfinity},
        {-kInfinity, -3, -0.0},
        {-kInfinity, 2, kInfinity},
        {-kInfinity, -0.5, 0},
        {0.5, kInfinity, 0},
        {3, -kInfinity, 0},
        {-2, 3, -8},
        {-2, -3, -0.125},
        {-8, 0x1p52, kInfinity},
        {-8, 0x1.0000000000001p52, -kInfinity},
        {-8, 1e20, kInfinity},
        {-0x1.4p1, 0x1.7e43c8800759cp996, kInfinity},
        {8, 0x1.5555555555555p-2, 2},
        {2, 0.5, 0x1.6a09e667f3bcdp0},
        {2, 1024, kInfinity},
        {2, 0x1.fffffffffffffp9, 0x1.ffffffffffd3ap1023},
        {2, -1074, 0x1p-1074},
        {2, -1075, 0},
        {10, 308, 0x1.1ccf385ebc8ap1023},
        {10, -323, 0x0.0000000000002p-1022},
        {10, -324, 0},
        {0.5, 1e20, 0},
        {0x1.000001ad7f29bp0, 0x1.d1a94a2p39, kInfinity},
        {0x1.fffffca501acbp-1, -0x1.d1a94a2p39, kInfinity},
        {0x1.ccccccccccccdp-1, 1e300, 0},
        {1.5, -1e300, 0},
        {0x1p-1074, 0.5, 0x1p-537},
        {0x1p-1074, -0.25, 0x1.6a09e667f3bccp268},
        {0x1.87e92154ef7acp-665, 2, 0},
    };
    for (auto [base, exponent, power] : cases) {
        NativeAnswer answer = Call(Java_java_lang_Math_pow_1safe, "(DD)D",
                                   Args({DoubleArg(base), DoubleArg(exponent)}));
        EXPECT_EQ(answer.doubleBits(), std::bit_cast<uint64_t>(power))
            << std::hexfloat << base << " " << exponent;
    }
    // Java departs from C here. C's pow answers 1 for a base of 1 with a NaN exponent and for -1
    // with an infinite one, while Java requires NaN in both cases, so handing the arguments
    // straight to the C function fails these rows. A NaN exponent of 0 aside, a NaN base gives NaN
    // too; the table above holds that exception, where NaN to the power 0 is 1.
    const struct {
        double base;
        double exponent;
    } undefined[] = {{-2, 0.5}, {-1, 0.5}, {-1, kInfinity}, {1, kNaN}, {kNaN, 1}};
    for (auto [base, exponent] : undefined) {
        EXPECT_TRUE(
            std::isnan(std::bit_cast<double>(Call(Java_java_lang_Math_pow_1safe, "(DD)D",
                                                  Args({DoubleArg(base), DoubleArg(exponent)}))
                                                 .doubleBits())))
            << base << " " << exponent;
    }
}

TEST_F(MathTest, TwoArgumentFunctionsTakeTheSecondDoubleAfterTheFirst) {
    // The values show when the arguments are swapped: pow(2, 10) is 1024, while pow(10, 2) would
    // be 100. IEEEremainder takes the nearest quotient and not the truncated one: 5/3 rounds to 2,
    // so the answer is 5 - 6 = -1. A tie goes to the even quotient: 5/2 = 2.5 rounds to 2, giving
    // 5 - 4 = 1.
    const struct {
        const char* name;
        CvNativeFunction function;
        double a, b;
        uint64_t bits;
    } cases[] = {
        {"pow(2, 10)", Java_java_lang_Math_pow_1safe, 2, 10, 0x4090000000000000},
        {"atan2(1, 1)", Java_java_lang_Math_atan2, 1, 1, 0x3fe921fb54442d18},
        {"IEEEremainder(5, 3)", Java_java_lang_Math_IEEEremainder, 5, 3, 0xbff0000000000000},
        {"IEEEremainder(5, 2)", Java_java_lang_Math_IEEEremainder, 5, 2, 0x3ff0000000000000},
    };
    for (const auto& row : cases) {
        NativeAnswer answer =
            Call(row.function, "(DD)D", Args({DoubleArg(row.a), DoubleArg(row.b)}));
        EXPECT_EQ(answer.doubleBits(), row.bits) << row.name;
    }
    // The double 1.0 / 3 is not an integer, so a negative base has no value here; the cube root -2
    // is not the answer.
    EXPECT_TRUE(std::isnan(std::bit_cast<double>(
        Call(Java_java_lang_Math_pow_1safe, "(DD)D", Args({DoubleArg(-8), DoubleArg(1.0 / 3)}))
            .doubleBits())));
}

TEST_F(MathTest, BitConversionsGiveEveryNaNOnePattern) {
    // Both directions are checked against `out`. A NaN such as 0x7F800001 is expected as
    // 0x7FC00000 from floatToIntBits, and also from intBitsToFloat, so its payload does not
    // survive either way. In the other rows, among them -infinity, -0.0 and 1.5, `in` equals `out`
    // and the bits must pass through untouched.
    const struct {
        uint32_t in, out;
    } floats[] = {
        {0x7F800001, 0x7FC00000}, {0xFFFFFFFF, 0x7FC00000}, {0xFF800000, 0xFF800000},
        {0x80000000, 0x80000000}, {0x3FC00000, 0x3FC00000},
    };
    for (auto [in, out] : floats) {
        // The argument is built from its raw bits and a Float tag, so the NaN pattern reaches the
        // native without passing through a C++ float.
        EXPECT_EQ(Call(Java_java_lang_Float_floatToIntBits, "(F)I", {{in, CvSlotTag::Float}}).low,
                  out)
            << std::hex << in;
        NativeAnswer back = Call(Java_java_lang_Float_intBitsToFloat, "(I)F", {IntArg(in)});
        EXPECT_EQ(back.tag, CvSlotTag::Float);
        EXPECT_EQ(back.low, out) << std::hex << in;
    }
    // The same rule with 64 bits, where each NaN becomes 0x7FF8000000000000. The last row has two
    // different halves, so exchanging the high and low words would be noticed.
    const struct {
        uint64_t in, out;
    } doubles[] = {
        {0xFFF0000000000001, 0x7FF8000000000000},
        {0x7FF0000000000000, 0x7FF0000000000000},
        {0x8000000000000000, 0x8000000000000000},
        {0x0123456789ABCDEF, 0x0123456789ABCDEF},
    };
    for (auto [in, out] : doubles) {
        NativeAnswer bits = Call(Java_java_lang_Double_doubleToLongBits, "(D)J",
                                 DoubleArg(std::bit_cast<double>(in)));
        EXPECT_EQ(bits.tag, CvSlotTag::Long);
        EXPECT_EQ(static_cast<uint64_t>(bits.asLong()), out) << std::hex << in;
        NativeAnswer back =
            Call(Java_java_lang_Double_longBitsToDouble, "(J)D", LongArg(static_cast<int64_t>(in)));
        EXPECT_EQ(back.doubleBits(), out) << std::hex << in;
    }
}

}  // namespace
