#pragma once
// A primitive value in flight between reflection and a field, an argument or a result, and its
// conversions, which follow the language's casts (NaN to 0, saturation at the ends).

#include <bit>
#include <cstdint>
#include <cstring>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/interpreter/numeric_conversions.h"

/// A primitive value in its own type, as the conversions read it.
struct CvPrimitive {
    CvType type;
    int64_t integer;  ///< the 32-bit kinds, sign- or zero-extended as stored, and long
    float single;
    double wide;
};

inline int32_t cvPrimitiveToInt(const CvPrimitive& value) {
    switch (value.type) {
    case CvType::Float: return cvJavaDoubleToInt(value.single);
    case CvType::Double: return cvJavaDoubleToInt(value.wide);
    default: return static_cast<int32_t>(value.integer);
    }
}

inline int64_t cvPrimitiveToLong(const CvPrimitive& value) {
    switch (value.type) {
    case CvType::Float: return cvJavaDoubleToLong(value.single);
    case CvType::Double: return cvJavaDoubleToLong(value.wide);
    default: return value.integer;
    }
}

inline float cvPrimitiveToFloat(const CvPrimitive& value) {
    switch (value.type) {
    case CvType::Float: return value.single;
    case CvType::Double: return cvJavaDoubleToFloat(value.wide);
    default: return static_cast<float>(value.integer);
    }
}

inline double cvPrimitiveToDouble(const CvPrimitive& value) {
    switch (value.type) {
    case CvType::Float: return cvJavaFloatToDouble(value.single);
    case CvType::Double: return value.wide;
    default: return static_cast<double>(value.integer);
    }
}

/// The value of `type` held in `words`: one word, or two (low first) for long and double.
inline CvPrimitive cvLoadPrimitive(CvType type, const uint32_t* words) {
    CvPrimitive value{type, 0, 0, 0};
    switch (type) {
    case CvType::Long: std::memcpy(&value.integer, words, sizeof value.integer); break;
    case CvType::Double: std::memcpy(&value.wide, words, sizeof value.wide); break;
    case CvType::Float: value.single = std::bit_cast<float>(words[0]); break;
    default: value.integer = static_cast<int32_t>(words[0]); break;
    }
    return value;
}

/// Stores `value` converted to `type` into `words`, as a field or slot of that type holds it.
inline void cvStorePrimitive(CvType type, const CvPrimitive& value, uint32_t* words) {
    switch (type) {
    case CvType::Long: {
        const int64_t wide = cvPrimitiveToLong(value);
        std::memcpy(words, &wide, sizeof wide);
        break;
    }
    case CvType::Double: {
        const double wide = cvPrimitiveToDouble(value);
        std::memcpy(words, &wide, sizeof wide);
        break;
    }
    case CvType::Float: words[0] = std::bit_cast<uint32_t>(cvPrimitiveToFloat(value)); break;
    case CvType::Short:
        words[0] = static_cast<uint32_t>(int32_t{static_cast<int16_t>(cvPrimitiveToInt(value))});
        break;
    case CvType::Char: words[0] = static_cast<uint32_t>(cvPrimitiveToInt(value)) & 0xFFFFu; break;
    case CvType::Byte:
        words[0] = static_cast<uint32_t>(int32_t{static_cast<int8_t>(cvPrimitiveToInt(value))});
        break;
    case CvType::Boolean: words[0] = cvPrimitiveToInt(value) != 0 ? 1 : 0; break;
    default: words[0] = static_cast<uint32_t>(cvPrimitiveToInt(value)); break;
    }
}
