/*
 * Keeps an area as a list of rectangles that do not overlap. CutOut removes a rectangle from a
 * list and ClipTo keeps what lies within others; adding, subtracting and intersecting are built on
 * these two. Both fill a new list and swap it in at the end, so running out of memory halfway
 * leaves the region as it was.
 */
#include "base/geometry/region.h"

#include <algorithm>

namespace {

bool CutOut(TVector<TRect>& rects, const TRect& hole) {
    TVector<TRect> remains;
    for (const TRect& rect : rects) {
        std::array<TRect, 4> pieces;
        for (size_t i = TRect_Subtract(rect, hole, pieces); i-- > 0;) {
            if (!remains.push(pieces[i]))
                return false;
        }
    }
    rects.swap(remains);
    return true;
}

bool ClipTo(TVector<TRect>& rects, std::span<const TRect> windows) {
    TVector<TRect> remains;
    for (const TRect& rect : rects) {
        // Since neither list overlaps within itself, the common parts do not either. Without
        // windows the result is empty.
        for (const TRect& window : windows) {
            TRect overlap;
            if (TRect_Intersect(rect, window, &overlap) && !remains.push(overlap))
                return false;
        }
    }
    rects.swap(remains);
    return true;
}

}  // namespace

bool TRegion_Clone(const TRegion& region, TRegion& copy) {
    TVector<TRect> rects;
    if (!rects.append(region.rects.span()))
        return false;
    copy.rects.swap(rects);
    return true;
}

void TRegion_Offset(TRegion& region, int32_t dx, int32_t dy) {
    for (TRect& rect : region.rects)
        TRect_Offset(rect, dx, dy);
}

bool TRegion_AddRect(TRegion& region, const TRect& rect) {
    if (TRect_IsEmpty(rect))
        return true;
    // Starts as the whole rectangle and loses what the region already covers, so the pieces
    // appended at the end overlap nothing. A rectangle that is fully covered adds none and still
    // succeeds.
    TVector<TRect> uncovered;
    if (!uncovered.push(rect))
        return false;
    for (const TRect& covered : region.rects) {
        if (TRect_Intersect(rect, covered) && !CutOut(uncovered, covered))
            return false;
    }
    return region.rects.append(uncovered.span());
}

bool TRegion_SubtractRect(TRegion& region, const TRect& rect) {
    return TRect_IsEmpty(rect) || CutOut(region.rects, rect);
}

bool TRegion_IntersectRect(TRegion& region, const TRect& rect) {
    // Unlike in subtraction, an empty rectangle is not skipped: it leaves the region empty.
    return ClipTo(region.rects, {&rect, 1});
}

bool TRegion_IntersectRegion(TRegion& region, const TRegion& other) {
    return ClipTo(region.rects, other.rects.span());
}

bool TRegion_IntersectsRect(const TRegion& region, const TRect& rect) {
    return std::any_of(region.rects.begin(), region.rects.end(),
                       [&](const TRect& each) { return TRect_Intersect(each, rect); });
}

void TRegion_Sort(TRegion& region, Axis by) {
    const auto before = [by](const TRect& a, const TRect& b) {
        return by == Axis::X ? a.x < b.x : a.y < b.y;
    };
    TRect* const first = region.rects.begin();
    // An insertion sort in place, so it needs no memory and cannot fail. Everything before `next`
    // is sorted; upper_bound puts the rectangle behind its equals, which keeps their order.
    for (TRect* next = first; next != region.rects.end(); ++next)
        std::rotate(std::upper_bound(first, next, *next, before), next, next + 1);
}
