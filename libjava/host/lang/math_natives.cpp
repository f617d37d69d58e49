// The natives of java.lang.Math, Float and Double: the sine, cosine, logarithm, exponential and
// arctangents are our own, to give Java's bits; tan, asin, acos and pow still come from the
// platform's maths library, whose results can differ from Java's in the last bit. The bit
// conversions give every NaN its one canonical pattern.

#include <bit>
#include <cmath>

#include "libjava/host/lang/java_math_functions.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

// Clearing the sign bit lets one unsigned comparison cover both signs of NaN and infinity.
constexpr uint32_t kFloatMagnitudeMask = 0x7FFFFFFF;
constexpr uint32_t kFloatInfinityBits = 0x7F800000;
constexpr uint32_t kFloatCanonicalNaN = 0x7FC00000;
constexpr uint64_t kDoubleMagnitudeMask = 0x7FFFFFFFFFFFFFFF;
constexpr uint64_t kDoubleInfinityBits = 0x7FF0000000000000;
constexpr uint64_t kDoubleCanonicalNaN = 0x7FF8000000000000;

// With the sign masked off, a pattern above infinity's has a full exponent and a nonzero fraction,
// which is a NaN. 0xFFC00001 masks to 0x7FC00001, above 0x7F800000, and becomes 0x7FC00000. Minus
// infinity, 0xFF800000, masks to exactly 0x7F800000 and so comes back unchanged, sign included.
uint32_t CanonicalFloatBits(uint32_t bits) {
    return (bits & kFloatMagnitudeMask) > kFloatInfinityBits ? kFloatCanonicalNaN : bits;
}

uint64_t CanonicalDoubleBits(uint64_t bits) {
    return (bits & kDoubleMagnitudeMask) > kDoubleInfinityBits ? kDoubleCanonicalNaN : bits;
}

using Unary = double (*)(double);
using Binary = double (*)(double, double);

// These methods are static in Java, so there is no receiver and the argument starts at word 0.
CvNativeRequestCode ApplyUnary(CvNativeEnv& env, Unary function) {
    return cvNativeReturnDouble(env, function(cvNativeDoubleArg(env, 0)));
}

// The second double starts two words after the first.
CvNativeRequestCode ApplyBinary(CvNativeEnv& env, Binary function) {
    return cvNativeReturnDouble(env,
                                function(cvNativeDoubleArg(env, 0), cvNativeDoubleArg(env, 2)));
}

}  // namespace

CV_NATIVE(Java_java_lang_Math_sin) {
    return ApplyUnary(env, cvJavaSine);
}
CV_NATIVE(Java_java_lang_Math_cos) {
    return ApplyUnary(env, cvJavaCosine);
}
// The lambda selects the double overload; C++20 does not promise that the address of a standard
// library function can be taken.
CV_NATIVE(Java_java_lang_Math_tan) {
    return ApplyUnary(env, [](double a) { return std::tan(a); });
}
CV_NATIVE(Java_java_lang_Math_asin) {
    return ApplyUnary(env, [](double a) { return std::asin(a); });
}
CV_NATIVE(Java_java_lang_Math_acos) {
    return ApplyUnary(env, [](double a) { return std::acos(a); });
}
CV_NATIVE(Java_java_lang_Math_atan) {
    return ApplyUnary(env, cvJavaArctangent);
}
CV_NATIVE(Java_java_lang_Math_exp) {
    return ApplyUnary(env, cvJavaExponential);
}
CV_NATIVE(Java_java_lang_Math_log) {
    return ApplyUnary(env, cvJavaLogarithm);
}
// IEEE 754 requires a correctly rounded square root, so the platform's result already has Java's
// bits.
CV_NATIVE(Java_java_lang_Math_sqrt) {
    return ApplyUnary(env, [](double a) { return std::sqrt(a); });
}
CV_NATIVE(Java_java_lang_Math_ceil) {
    return ApplyUnary(env, [](double a) { return std::ceil(a); });
}
CV_NATIVE(Java_java_lang_Math_floor) {
    return ApplyUnary(env, [](double a) { return std::floor(a); });
}
// The quotient is rounded to the nearest integer, ties to even, unlike fmod's truncation: for 5
// and 3 it is 2, so the result is 5 - 6 = -1, not 2.
CV_NATIVE(Java_java_lang_Math_IEEEremainder) {
    return ApplyBinary(env, [](double a, double b) { return std::remainder(a, b); });
}
CV_NATIVE(Java_java_lang_Math_atan2) {
    return ApplyBinary(env, cvJavaArctangent2);
}
// JNI writes an underscore in a method name as _1, so the Java method is pow_safe.
CV_NATIVE(Java_java_lang_Math_pow_1safe) {
    return ApplyBinary(env, [](double a, double b) { return std::pow(a, b); });
}

// The argument is taken as its raw word, so the NaN test sees the bits without any float operation
// in between.
CV_NATIVE(Java_java_lang_Float_floatToIntBits) {
    return cvNativeReturnInt(
        env,
        static_cast<int32_t>(CanonicalFloatBits(static_cast<uint32_t>(cvNativeIntArg(env, 0)))));
}
CV_NATIVE(Java_java_lang_Float_intBitsToFloat) {
    // NaN payloads are dropped in this direction too: 0x7F800001 becomes the float with bits
    // 0x7FC00000.
    const uint32_t bits = CanonicalFloatBits(static_cast<uint32_t>(cvNativeIntArg(env, 0)));
    return cvNativeReturnFloat(env, std::bit_cast<float>(bits));
}
CV_NATIVE(Java_java_lang_Double_doubleToLongBits) {
    const uint64_t bits = CanonicalDoubleBits(static_cast<uint64_t>(cvNativeLongArg(env, 0)));
    return cvNativeReturnLong(env, static_cast<int64_t>(bits));
}
CV_NATIVE(Java_java_lang_Double_longBitsToDouble) {
    const uint64_t bits = CanonicalDoubleBits(static_cast<uint64_t>(cvNativeLongArg(env, 0)));
    return cvNativeReturnDouble(env, std::bit_cast<double>(bits));
}
