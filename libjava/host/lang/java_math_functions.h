#pragma once
// java.lang.Math's functions as the 1.1 API's Math page asks for them: the published algorithms,
// with polynomials fitted here, so that Java programs get the same bits as on other Java machines,
// which a C library's functions, rounded otherwise, do not give. Each is within one unit in the
// last place.

#include <cstdint>

/// The natural logarithm of `value`: NaN for a negative value or NaN, negative infinity for
/// either zero, infinity for infinity.
[[nodiscard]] double cvJavaLogarithm(double value);

/// e to the power `value`: infinity above log(Double.MAX_VALUE), 0 below log(2^-1075), NaN for
/// NaN.
[[nodiscard]] double cvJavaExponential(double value);

/// The arctangent of `value`, in [-pi/2, pi/2]; NaN for NaN, and -0 for -0.
[[nodiscard]] double cvJavaArctangent(double value);

/// The angle of the point (x, y) from the positive x axis, in [-pi, pi], as Math.atan2 defines it
/// for zeros, infinities and NaN.
[[nodiscard]] double cvJavaArctangent2(double y, double x);

/// The sine and cosine of `value`, in radians; NaN for infinities and NaN. Large arguments are
/// reduced exactly, as Java asks.
[[nodiscard]] double cvJavaSine(double value);
[[nodiscard]] double cvJavaCosine(double value);

namespace cv_math {

// log(2) in two parts, the first with 21 zero bits at its end, so that k times it is exact for
// every binary exponent k.
constexpr double kLn2High = 0x1.62e42fee00000p-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;

// The fields of a double.
constexpr int kFractionBits = 52;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
constexpr int kExponentBias = 1023;

}  // namespace cv_math
