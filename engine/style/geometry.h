// Edge widths, and the bound that keeps layout arithmetic from overflowing.
#pragma once

#include <cstdint>

/// No size or position in a box tree lies further from zero than this. Whatever a page supplies or
/// layout accumulates is clamped to it, so that a handful of them can be added in 32 bits.
constexpr int kMaxCoordinate = 1 << 26;

constexpr int ClampCoordinate(int64_t value) {
    if (value > kMaxCoordinate)
        return kMaxCoordinate;
    return value < -kMaxCoordinate ? -kMaxCoordinate : static_cast<int>(value);
}

/// A width or height that is left to the content.
constexpr int kAutoSize = -1;

/// `percent` per cent of `size`.
constexpr int PercentOf(int percent, int size) {
    return ClampCoordinate(int64_t{percent} * size / 100);
}

/// The widths of a margin, a border or a padding.
struct TEdges {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }

    friend constexpr TEdges operator+(const TEdges& a, const TEdges& b) {
        return {a.top + b.top, a.right + b.right, a.bottom + b.bottom, a.left + b.left};
    }
    friend constexpr bool operator==(const TEdges&, const TEdges&) = default;
};

/// The narrowest that some content can be made, and the width at which none of it wraps.
struct TWidthRange {
    int minimum = 0;
    int maximum = 0;
};
