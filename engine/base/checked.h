// Arithmetic on numbers that come from outside.
#pragma once

#include <cstddef>
#include <cstdint>

/// Compute in 64 bits, then come back through this.
constexpr int32_t Saturate32(int64_t value) {
    return value > INT32_MAX   ? INT32_MAX
           : value < INT32_MIN ? INT32_MIN
                               : static_cast<int32_t>(value);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return Saturate32(int64_t{a} + b);
}

constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return Saturate32(int64_t{a} - b);
}

constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    return Saturate32(int64_t{a} * b);
}

/// Division that rounds towards minus infinity; the divisor is positive.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0);
}

/// Division that rounds towards plus infinity; the divisor is positive.
constexpr int64_t CeilDiv(int64_t a, int64_t b) {
    return a / b + (a % b > 0);
}

constexpr size_t RoundUp(size_t value, size_t multiple) {
    return (value + multiple - 1) / multiple * multiple;
}
