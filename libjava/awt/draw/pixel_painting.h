#pragma once
// What the primitives of the device context share: writing runs of pixels through the raster
// operation, inside what may be drawn.

#include <algorithm>

#include "libjava/awt/draw/device_context.h"

inline CvPixel565* cvPictureRow(const platform::Picture& picture, int64_t y) {
    return picture.Row<CvPixel565>(static_cast<int>(y)).data();
}

/// Pixels x0 .. x1 - 1 of row y with `pixel` through `rop`, those inside `drawable` only.
inline void cvPaintRun(const CvAwtDC& dc, const CvBox& drawable, int64_t y, int64_t x0, int64_t x1,
                       CvPixel565 pixel, CvBinaryRop rop) {
    if (y < drawable.top || y >= drawable.bottom)
        return;
    const int64_t from = std::max(x0, drawable.left), to = std::min(x1, drawable.right);
    CvPixel565* row = cvPictureRow(dc.picture, y);
    for (int64_t x = from; x < to; ++x)
        row[x] = rop == CvBinaryRop::XorPen ? static_cast<CvPixel565>(row[x] ^ pixel) : pixel;
}

/// Products of two 64-bit coordinates.
using CvWide = __int128;

/// floor(a / b) for b > 0.
inline int64_t cvFloorDiv(CvWide a, CvWide b) {
    CvWide q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return static_cast<int64_t>(q);
}

/// The minor coordinate of step i of a line that moves `minor` while it moves `major` (> 0),
/// rounded to the nearest pixel.
inline int64_t cvMinorAt(int64_t i, int64_t minor, int64_t major) {
    return cvFloorDiv(CvWide{2} * i * minor + major, CvWide{2} * major);
}

/// The steps i of 0 .. count - 1 at which start + i * direction lies in [low, high).
struct CvStepRange {
    int64_t first, last;  // last excluded
};
inline CvStepRange cvStepsInside(int64_t start, int64_t direction, int64_t count, int64_t low,
                                 int64_t high) {
    if (direction > 0)
        return {std::max<int64_t>(0, low - start), std::min(count, high - start)};
    return {std::max<int64_t>(0, start - high + 1), std::min(count, start - low + 1)};
}

/// One segment from `from` towards `to`, leaving out `to`.
template <typename Plot>
void cvForEachLinePixel(const CvBox& drawable, CvPoint from, CvPoint to, Plot&& plot) {
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;
    if (adx >= ady) {
        const int64_t sx = dx < 0 ? -1 : 1;
        const auto [first, last] = cvStepsInside(from.x, sx, adx, drawable.left, drawable.right);
        for (int64_t i = first; i < last; ++i)
            plot(from.x + i * sx, from.y + cvMinorAt(i, dy, adx));
    } else {
        const int64_t sy = dy < 0 ? -1 : 1;
        const auto [first, last] = cvStepsInside(from.y, sy, ady, drawable.top, drawable.bottom);
        for (int64_t i = first; i < last; ++i)
            plot(from.x + cvMinorAt(i, dx, ady), from.y + i * sy);
    }
}
