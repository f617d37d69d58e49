#pragma once

#include <array>
#include <cstdint>

#include "base/checked.h"

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const TSize&) const = default;
};

/// The right and bottom edges are exclusive. All arithmetic on rectangles saturates.
struct TRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr int32_t right() const { return SaturatingAdd(x, width); }
    constexpr int32_t bottom() const { return SaturatingAdd(y, height); }
    bool operator==(const TRect&) const = default;
};

constexpr TRect TRect_FromCorners(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {left, top, SaturatingSub(right, left), SaturatingSub(bottom, top)};
}

constexpr bool TRect_IsEmpty(const TRect& rect) {
    return rect.width == 0 || rect.height == 0;
}

constexpr bool TRect_ContainsPoint(const TRect& rect, int32_t x, int32_t y) {
    return x >= rect.x && x < rect.right() && y >= rect.y && y < rect.bottom();
}

bool TRect_ContainsRect(const TRect& outer, const TRect& inner);

/// Whether the two overlap. `overlap`, which may be one of them, gets the common part or zeros.
bool TRect_Intersect(const TRect& a, const TRect& b, TRect* overlap = nullptr);

/// The bounding box. An empty rectangle is ignored; two give zeros.
[[nodiscard]] TRect TRect_Union(const TRect& a, const TRect& b);

/// Writes the pieces of `a` outside `b` and answers how many there are.
size_t TRect_Subtract(const TRect& a, const TRect& b, std::array<TRect, 4>& pieces);

constexpr void TRect_Offset(TRect& rect, int32_t dx, int32_t dy) {
    rect.x = SaturatingAdd(rect.x, dx);
    rect.y = SaturatingAdd(rect.y, dy);
}

void TRect_GrowSize(TRect& rect, int32_t dw, int32_t dh);
/// Negative amounts grow the rectangle.
void TRect_Inset(TRect& rect, int32_t dx, int32_t dy);
void TRect_InsetEdges(TRect& rect, int32_t top, int32_t right, int32_t bottom, int32_t left);

/// Rescales the edges, rounding up. An axis whose source size is 0 is left alone.
void TRect_Scale(TRect& rect, int32_t fromWidth, int32_t fromHeight, int32_t toWidth,
                 int32_t toHeight);
