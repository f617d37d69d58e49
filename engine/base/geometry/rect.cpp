/*
 * Rectangle arithmetic on edges: operations take the left, top, right and bottom of their inputs,
 * combine them and turn the result back into a position and size with TRect_FromCorners.
 * TRect_Subtract builds on TRect_Intersect, and both use HasArea to drop parts without any extent.
 */
#include "base/geometry/rect.h"

#include <algorithm>

namespace {

int32_t ScaleEdge(int32_t edge, int32_t from, int32_t to) {
    if (from == 0 || from == to)
        return edge;
    const int64_t product = int64_t{edge} * to;
    // A negative source size has both signs turned, which keeps the quotient and gives a positive
    // divisor. Edge 5 scaled from 10 to 15 is 75 / 10, rounded up to 8.
    return Saturate32(from > 0 ? CeilDiv(product, from) : CeilDiv(-product, -int64_t{from}));
}

// Stricter than TRect_IsEmpty, which does not count negative sizes as empty.
bool HasArea(const TRect& rect) {
    return rect.width > 0 && rect.height > 0;
}

}  // namespace

bool TRect_ContainsRect(const TRect& outer, const TRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool TRect_Intersect(const TRect& a, const TRect& b, TRect* overlap) {
    // Computed in full before the write below, since `overlap` may be `a` or `b`. Rectangles that
    // merely touch get a size of 0 and do not overlap.
    const TRect common =
        TRect_FromCorners(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.right(), b.right()),
                          std::min(a.bottom(), b.bottom()));
    if (overlap)
        *overlap = HasArea(common) ? common : TRect{};
    return HasArea(common);
}

TRect TRect_Union(const TRect& a, const TRect& b) {
    if (TRect_IsEmpty(a))
        return TRect_IsEmpty(b) ? TRect{} : b;
    if (TRect_IsEmpty(b))
        return a;
    return TRect_FromCorners(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.right(), b.right()),
                             std::max(a.bottom(), b.bottom()));
}

size_t TRect_Subtract(const TRect& a, const TRect& b, std::array<TRect, 4>& pieces) {
    TRect hole;
    if (!TRect_Intersect(a, b, &hole)) {
        pieces[0] = a;
        return 1;
    }
    size_t count = 0;
    // The pieces run around the hole without overlapping. For 0,0 to 10,10 with a hole from 3,3 to
    // 7,7 they measure 7x3, 3x7, 3x7 and 7x3, which is 84 = 100 - 16. A hole over all of `a`
    // leaves none.
    for (const TRect& piece : {TRect_FromCorners(a.x, a.y, hole.right(), hole.y),
                               TRect_FromCorners(hole.right(), a.y, a.right(), hole.bottom()),
                               TRect_FromCorners(a.x, hole.y, hole.x, a.bottom()),
                               TRect_FromCorners(hole.x, hole.bottom(), a.right(), a.bottom())}) {
        if (HasArea(piece))
            pieces[count++] = piece;
    }
    return count;
}

void TRect_GrowSize(TRect& rect, int32_t dw, int32_t dh) {
    rect.width = SaturatingAdd(rect.width, dw);
    rect.height = SaturatingAdd(rect.height, dh);
}

void TRect_Inset(TRect& rect, int32_t dx, int32_t dy) {
    TRect_InsetEdges(rect, dy, dx, dy, dx);
}

void TRect_InsetEdges(TRect& rect, int32_t top, int32_t right, int32_t bottom, int32_t left) {
    TRect_Offset(rect, left, top);
    // Subtracting in 64 bits saturates once at the end instead of overflowing between the two
    // steps.
    rect.width = Saturate32(int64_t{rect.width} - left - right);
    rect.height = Saturate32(int64_t{rect.height} - top - bottom);
}

void TRect_Scale(TRect& rect, int32_t fromWidth, int32_t fromHeight, int32_t toWidth,
                 int32_t toHeight) {
    // Scaling edges rather than sizes keeps neighbours that share an edge together after rounding.
    rect = TRect_FromCorners(ScaleEdge(rect.x, fromWidth, toWidth),
                             ScaleEdge(rect.y, fromHeight, toHeight),
                             ScaleEdge(rect.right(), fromWidth, toWidth),
                             ScaleEdge(rect.bottom(), fromHeight, toHeight));
}
