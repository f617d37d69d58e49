#pragma once
// The conversions between int, long, float and double, and the float and double comparisons, as
// the Java Virtual Machine Specification defines i2f to d2f and fcmpl to dcmpg.
//
// Java fixes every result bit for bit: rounding to nearest with ties to even, NaN to 0 and
// saturation at the range's ends for conversions to integers, one quiet NaN for every NaN that
// changes width. The processor's conversions already round that way; what it does differently
// (an out-of-range or NaN float-to-integer cast is undefined in C++ and gives the "integer
// indefinite" value on x86-64, and a NaN keeps its payload) is decided here before any cast. The
// routines are inline, since the interpreter calls them for every conversion instruction.
//
// A float travels as its 32-bit pattern. A long or double in memory is two words, the low word
// first (CvWideWords); the routines that give one write it through such a record, which may be
// the one they read.

#include <bit>
#include <cstdint>

#include "libjava/kernel/vm/opcodes.h"

/// A long or double as records and the operand stack hold it: the low word at the lower address.
struct CvWideWords {
    uint32_t low;
    uint32_t high;
};
static_assert(sizeof(CvWideWords) == sizeof(uint64_t));

/// The 64 bits of a two-word record, and back.
inline uint64_t cvWideBits(const CvWideWords& words) {
    return (uint64_t{words.high} << 32) | words.low;
}
inline void cvSetWideBits(CvWideWords& words, uint64_t bits) {
    words.low = static_cast<uint32_t>(bits);
    words.high = static_cast<uint32_t>(bits >> 32);
}

/// The quiet NaN that every double NaN narrows to.
inline constexpr uint32_t kFloatCanonicalNaN = 0x7FC00000u;
/// The high word of the quiet NaN that a float NaN widens to, before its sign; the low word is 0.
inline constexpr uint32_t kDoubleCanonicalNaNHigh = 0x7FF80000u;
inline constexpr uint32_t kFloatSignBit = 0x80000000u;

// The limits at which conversions to integers saturate: -2^31 and 2^31, -2^63 and 2^63, exactly
// representable in every floating type.
inline constexpr double kIntRangeEnd = 2147483648.0;
inline constexpr double kLongRangeEnd = 9223372036854775808.0;

inline int32_t cvJavaDoubleToInt(double value) {
    if (value != value)
        return 0;
    if (value >= kIntRangeEnd)
        return INT32_MAX;
    if (value <= -kIntRangeEnd)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

inline int64_t cvJavaDoubleToLong(double value) {
    if (value != value)
        return 0;
    if (value >= kLongRangeEnd)
        return INT64_MAX;
    if (value <= -kLongRangeEnd)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

inline double cvJavaFloatToDouble(float value) {
    if (value != value) {
        const uint32_t sign = std::bit_cast<uint32_t>(value) & kFloatSignBit;
        return std::bit_cast<double>(uint64_t{kDoubleCanonicalNaNHigh | sign} << 32);
    }
    return value;
}

inline float cvJavaDoubleToFloat(double value) {
    if (value != value)
        return std::bit_cast<float>(kFloatCanonicalNaN);
    return static_cast<float>(value);
}

/// -1, 0 or 1; a NaN operand gives 1 for fcmpg and dcmpg and -1 for fcmpl and dcmpl. +0 equals -0.
template <typename Floating>
inline int32_t cvJavaCompare(Floating a, Floating b, bool nanIsGreater) {
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    return nanIsGreater ? 1 : -1;
}

// The routines by their patterns and records.

inline uint32_t cvIntToFloat(int32_t value) {
    return std::bit_cast<uint32_t>(static_cast<float>(value));
}
inline uint32_t cvLongToFloat(const CvWideWords* value) {
    return std::bit_cast<uint32_t>(static_cast<float>(static_cast<int64_t>(cvWideBits(*value))));
}
/// The interpreter's entry of cvLongToFloat.
inline uint32_t cvLongToFloatOp(const CvWideWords* value) {
    return cvLongToFloat(value);
}
inline void cvIntToDouble(CvWideWords* out, int32_t value) {
    cvSetWideBits(*out, std::bit_cast<uint64_t>(static_cast<double>(value)));
}
inline uint64_t cvLongToDouble(const CvWideWords* value) {
    return std::bit_cast<uint64_t>(static_cast<double>(static_cast<int64_t>(cvWideBits(*value))));
}
inline void cvLongToDoubleInto(CvWideWords* out, const CvWideWords* value) {
    cvSetWideBits(*out, cvLongToDouble(value));
}
inline int32_t cvFloatToInt(uint32_t pattern) {
    return cvJavaDoubleToInt(std::bit_cast<float>(pattern));
}
inline void cvFloatToLong(CvWideWords* out, const uint32_t* pattern) {
    const int64_t result = cvJavaDoubleToLong(std::bit_cast<float>(*pattern));
    cvSetWideBits(*out, static_cast<uint64_t>(result));
}
inline int32_t cvDoubleToInt(const CvWideWords* value) {
    return cvJavaDoubleToInt(std::bit_cast<double>(cvWideBits(*value)));
}
inline void cvDoubleToLong(CvWideWords* out, const CvWideWords* value) {
    const int64_t result = cvJavaDoubleToLong(std::bit_cast<double>(cvWideBits(*value)));
    cvSetWideBits(*out, static_cast<uint64_t>(result));
}
inline void cvFloatToDouble(CvWideWords* out, uint32_t pattern) {
    cvSetWideBits(*out,
                  std::bit_cast<uint64_t>(cvJavaFloatToDouble(std::bit_cast<float>(pattern))));
}
inline uint32_t cvDoubleToFloat(const CvWideWords* value) {
    return std::bit_cast<uint32_t>(cvJavaDoubleToFloat(std::bit_cast<double>(cvWideBits(*value))));
}
/// `op` is the comparing instruction: fcmpl or fcmpg.
inline int32_t cvCompareFloat(uint32_t a, uint32_t b, CvOp op) {
    return cvJavaCompare(std::bit_cast<float>(a), std::bit_cast<float>(b), op == CvOp::Fcmpg);
}
/// `op` is the comparing instruction: dcmpl or dcmpg.
inline int32_t cvCompareDouble(const CvWideWords* a, const CvWideWords* b, CvOp op) {
    return cvJavaCompare(std::bit_cast<double>(cvWideBits(*a)),
                         std::bit_cast<double>(cvWideBits(*b)), op == CvOp::Dcmpg);
}
