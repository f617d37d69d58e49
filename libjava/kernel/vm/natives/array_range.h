#pragma once
// The one range check of every native that takes a range of an array, a String or a buffer.

#include <cstdint>

/// True when [offset, offset + count) lies inside [0, length). Negative offsets and counts, and
/// sums that would overflow, are refused; an empty range at the end fits.
constexpr bool cvRangeFits(int32_t offset, int32_t count, int32_t length) {
    return offset >= 0 && count >= 0 && length >= 0 && offset <= length && count <= length - offset;
}
