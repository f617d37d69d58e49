#pragma once

#include "base/containers/vector.h"
#include "base/geometry/rect.h"

/// An area as rectangles that do not overlap. An operation that answers false has run out of memory
/// and changed nothing.
struct TRegion {
    TVector<TRect> rects;
};

inline bool TRegion_IsEmpty(const TRegion& region) {
    return region.rects.empty();
}

inline void TRegion_Clear(TRegion& region) {
    region.rects.clear();
}

[[nodiscard]] bool TRegion_Clone(const TRegion& region, TRegion& copy);
void TRegion_Offset(TRegion& region, int32_t dx, int32_t dy);

/// Adds only what is not covered yet.
[[nodiscard]] bool TRegion_AddRect(TRegion& region, const TRect& rect);
[[nodiscard]] bool TRegion_SubtractRect(TRegion& region, const TRect& rect);
[[nodiscard]] bool TRegion_IntersectRect(TRegion& region, const TRect& rect);
[[nodiscard]] bool TRegion_IntersectRegion(TRegion& region, const TRegion& other);
bool TRegion_IntersectsRect(const TRegion& region, const TRect& rect);

enum class Axis { X, Y };
/// Ascending and stable.
void TRegion_Sort(TRegion& region, Axis by);
