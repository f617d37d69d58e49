#include "libjava/awt/draw/arc_raster.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int32_t kDegreesInTurn = 360;
constexpr int32_t kDegreesInHalfTurn = 180;
constexpr int32_t kDegreesInQuarter = 90;
constexpr int32_t kQuadrants = 4;
constexpr int64_t kTangentScale = 1000;
/// Entry 90 of the table: tan(90 degrees) has no value, and this stands for it.
constexpr int32_t kVerticalTangent = -2147483647;
constexpr int64_t kOctants = 8;

/// One octant's signs, which turn the offsets of a circle's first octant into its own points.
struct Octant {
    int a, b, d, e;
    bool right;  ///< about the right centre column, else the left
    bool upper;  ///< about the upper centre row, else the lower
};

/// The octants in their order round the ellipse.
using CvEllipseOctants = std::array<Octant, kOctants>;
constexpr CvEllipseOctants kEllipseOctants = {{
    {1, 0, 0, -1, true, true},
    {0, 1, -1, 0, true, true},
    {0, -1, -1, 0, false, true},
    {-1, 0, 0, -1, false, true},
    {-1, 0, 0, 1, false, false},
    {0, -1, 1, 0, false, false},
    {0, 1, 1, 0, true, false},
    {1, 0, 0, 1, true, false},
}};

/// The pairs (u, v) of the first octant of a midpoint circle of radius r, or only their number.
template <typename Emit>
void MidpointCircle(int64_t radius, Emit&& emit) {
    int64_t d = radius, u = 0, v = radius;
    while (v >= u) {
        emit(u, v);
        d = d - 2 * u - 1;
        ++u;
        if (d < 1) {
            --v;
            d += 2 * v;
        }
    }
}

int64_t PairCount(int64_t radius) {
    int64_t count = 0;
    MidpointCircle(radius, [&](int64_t, int64_t) { ++count; });
    return count;
}

/// A circle offset scaled from the longer half axis to the shorter; a box under two pixels wide
/// and high has no half axis to divide by, and all its points fall on one pixel.
int64_t Scaled(int64_t offset, int64_t shorter, int64_t longer) {
    return longer == 0 ? 0 : shorter * offset / longer;
}

/// The ellipse's points with one more slot, which a pie may take for its centre.
struct EllipseOutline {
    std::vector<CvPoint> points;
    int64_t count = 0;  ///< N, without the spare slot
};

bool MakeOutline(int64_t x, int64_t y, int64_t w, int64_t h, EllipseOutline& outline) {
    outline.count = cvEllipsePointCount(w, h);
    if (outline.count == 0)
        return false;
    outline.points.resize(static_cast<size_t>(outline.count) + 1);
    cvEllipsePoints(x, y, w, h, std::span{outline.points}.first(outline.count));
    return true;
}

CvPoint BoxCentre(int64_t x, int64_t y, int64_t w, int64_t h) {
    return {x + w / 2, y + h / 2};
}

/// Where the arc or pie starts and ends in the outline; whole when the ends meet on a nearly full
/// turn, whose two angles fall on one point.
struct ArcEnds {
    int64_t start = 0;
    int64_t end = 0;
    bool whole = false;
};

ArcEnds EndsOf(const EllipseOutline& outline, CvPoint centre, int32_t start, int32_t arc) {
    const std::span<const CvPoint> points{outline.points.data(),
                                          static_cast<size_t>(outline.count)};
    ArcEnds ends;
    ends.start = cvEllipsePointAtAngle(start, centre.x, centre.y, points);
    ends.end = cvEllipsePointAtAngle((start + arc) % kDegreesInTurn, centre.x, centre.y, points);
    ends.whole = ends.start == ends.end && arc > kDegreesInHalfTurn;
    return ends;
}

std::span<const CvPoint> Run(const EllipseOutline& outline, int64_t first, int64_t last) {
    return {outline.points.data() + first, static_cast<size_t>(last - first + 1)};
}

}  // namespace

const CvTan1000Table kTan1000Table = [] {
    CvTan1000Table table{};
    // The tangent of a right angle is too large for any int: that entry has its own value.
    for (int32_t i = 0; i < kDegreesInHalfTurn; ++i) {
        const double radians = i * std::numbers::pi / kDegreesInHalfTurn;
        table[static_cast<size_t>(i)] =
            i == kDegreesInQuarter ? kVerticalTangent
                                   : static_cast<int32_t>(std::tan(radians) * kTangentScale);
    }
    return table;
}();

int64_t cvEllipsePointCount(int64_t w, int64_t h) {
    if (w < 1 || h < 1)
        return 0;
    const int64_t radius = std::max(w / 2, h / 2);
    // About 0.71 pairs a pixel of radius: refuse before counting a huge one.
    if (radius > kEllipsePointLimit / kOctants * 3 / 2)
        return 0;
    const int64_t count = kOctants * PairCount(radius);
    return count > kEllipsePointLimit ? 0 : count;
}

void cvEllipsePoints(int64_t x, int64_t y, int64_t w, int64_t h, std::span<CvPoint> points) {
    const int64_t rx = w / 2, ry = h / 2;
    const int64_t right = w % 2 == 0 ? x + rx - 1 : x + rx;
    const int64_t left = x + rx;
    const int64_t upper = y + ry;
    const int64_t lower = h % 2 == 0 ? y + ry - 1 : y + ry;
    const bool wide = w >= h;
    const int64_t radius = wide ? rx : ry;
    const auto count = static_cast<int64_t>(points.size()) / kOctants;
    int64_t pair = 0;
    MidpointCircle(radius, [&](int64_t u, int64_t v) {
        const int64_t xu = wide ? u : Scaled(u, rx, ry), xv = wide ? v : Scaled(v, rx, ry);
        const int64_t yu = wide ? Scaled(u, ry, rx) : u, yv = wide ? Scaled(v, ry, rx) : v;
        for (int64_t k = 0; k < kOctants; ++k) {
            const Octant& o = kEllipseOctants[static_cast<size_t>(k)];
            const int64_t slot = k * count + (k % 2 == 0 ? pair : count - 1 - pair);
            points[static_cast<size_t>(slot)] = {o.a * xv + o.b * xu + (o.right ? right : left),
                                                 o.d * yv + o.e * yu + (o.upper ? upper : lower)};
        }
        ++pair;
    });
}

int64_t cvEllipsePointAtAngle(int32_t angle, int64_t cx, int64_t cy,
                              std::span<const CvPoint> points) {
    const int32_t quadrant = angle / kDegreesInQuarter % kQuadrants;
    const int64_t tangent = kTan1000Table[static_cast<size_t>(angle % kDegreesInHalfTurn)];
    const auto n = static_cast<int64_t>(points.size()) / kQuadrants;
    // The products of the vertical's stand-in are far past 32 bits; in 64 bits they order the
    // points as the wrapped 32-bit products always did.
    const bool upwardTest = quadrant == 1 || quadrant == 2;
    for (int64_t i = quadrant * n; i < (quadrant + 1) * n; ++i) {
        const CvPoint p = points[static_cast<size_t>(i)];
        const int64_t across = (p.x - cx) * tangent;
        const int64_t up = (cy - p.y) * kTangentScale;
        if (upwardTest ? across >= up : across <= up)
            return i;
    }
    return (quadrant + 1) * n;
}

namespace {

/// A box of one pixel has all its outline points there, and a polyline or polygon through one
/// point draws nothing: the arc or pie is that pixel, unless it has no extent.
bool DrawnAsOnePixel(CvAwtDC& dc, int64_t x, int64_t y, int64_t w, int64_t h, int32_t arc) {
    if (w != 1 || h != 1)
        return false;
    if (arc > 0)
        cvDcRectangle(dc, {x, y, x + 1, y + 1});
    return true;
}

}  // namespace

void cvDrawArcOutline(CvAwtDC& dc, int64_t x, int64_t y, int64_t w, int64_t h, int32_t start,
                      int32_t arc) {
    if (DrawnAsOnePixel(dc, x, y, w, h, arc))
        return;
    EllipseOutline outline;
    if (!MakeOutline(x, y, w, h, outline))
        return;
    const ArcEnds ends = EndsOf(outline, BoxCentre(x, y, w, h), start, arc);
    const int64_t last = outline.count - 1;
    if (ends.whole) {
        cvDcPolyline(dc, Run(outline, 0, last));
    } else if (ends.start <= ends.end) {
        cvDcPolyline(dc, Run(outline, ends.start, ends.end - 1));
    } else {
        cvDcPolyline(dc, Run(outline, 0, ends.end - 1));
        cvDcPolyline(dc, Run(outline, ends.start, last));
    }
}

void cvFillPie(CvAwtDC& dc, int64_t x, int64_t y, int64_t w, int64_t h, int32_t start,
               int32_t arc) {
    if (DrawnAsOnePixel(dc, x, y, w, h, arc))
        return;
    EllipseOutline outline;
    if (!MakeOutline(x, y, w, h, outline))
        return;
    const CvPoint centre = BoxCentre(x, y, w, h);
    const ArcEnds ends = EndsOf(outline, centre, start, arc);
    auto& points = outline.points;
    const int64_t last = outline.count - 1;
    if (ends.whole) {
        cvDcPolygon(dc, Run(outline, 0, last));
    } else if (ends.start <= ends.end && ends.start > 0) {
        points[static_cast<size_t>(ends.start - 1)] = centre;
        cvDcPolygon(dc, Run(outline, ends.start - 1, ends.end - 1));
    } else if (ends.start <= ends.end) {
        // The end may be N, the spare slot past the outline.
        points[static_cast<size_t>(ends.end)] = centre;
        cvDcPolygon(dc, Run(outline, 0, ends.end));
    } else {
        // Across 3 o'clock the two pieces overlap along the centre line, and a pixel filled twice
        // in XOR would be restored; they are filled as one polygon from the centre round.
        std::vector<CvPoint> wrapped;
        wrapped.reserve(static_cast<size_t>(outline.count - ends.start + ends.end + 1));
        wrapped.push_back(centre);
        wrapped.insert(wrapped.end(), points.begin() + ends.start, points.begin() + outline.count);
        wrapped.insert(wrapped.end(), points.begin(), points.begin() + ends.end);
        cvDcPolygon(dc, wrapped);
    }
}
