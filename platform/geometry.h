/*
 * Plain integer value types for positions, sizes and areas, compared field by field. A rectangle
 * is a corner with an extent, so its right and bottom edges are computed and lie just outside it.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static constexpr Rect At(Point origin, Size size) {
        return {origin.x, origin.y, size.width, size.height};
    }
    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    // A negative extent counts as empty too, not as a rectangle that reaches backwards.
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect&) const = default;
};

/// The part common to both rectangles; all zero when there is none.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    // Added in 64 bits, since x = 2147483647 with width 10 would overflow an int.
    const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    // Rectangles that only touch have nothing in common: one ending at 10 and one starting at 10
    // give right == left.
    if (right <= left || bottom <= top)
        return {};
    return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

enum class Axis { Horizontal, Vertical };

/// 0xRRGGBB.
using Color = uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xffffff;

}  // namespace platform
