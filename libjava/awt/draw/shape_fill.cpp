// Ellipses, round rectangles and polygons: the pen on their outline, the brush inside, each pixel
// touched once, so that XOR drawing is undone by drawing again.

#include <algorithm>
#include <vector>

#include "libjava/awt/draw/device_context.h"
#include "libjava/awt/draw/pixel_painting.h"

namespace {

/// Where the outline crosses one row of a convex shape: a run on the left and one on the right,
/// the inside between them.
struct RowRuns {
    int64_t leftMin = INT64_MAX, leftMax = INT64_MIN;
    int64_t rightMin = INT64_MAX, rightMax = INT64_MIN;
};

/// The first column of row `row` inside the ellipse inscribed in a w x h box (both at least 2):
/// the leftmost pixel whose centre lies on or within it. In half pixels from the box's centre a
/// pixel centre is (X, Y) = (2x + 1 - w, 2y + 1 - h), and inside when X^2 h^2 + Y^2 w^2 <= w^2 h^2.
/// A row that no centre reaches keeps its middle pixels, so that the outline stays closed. The
/// sides come from Java ints, under 2^33, so the products stay within 128 bits.
int64_t FirstInsideColumn(int64_t w, int64_t h, int64_t row) {
    const CvWide across = w, down = h, y = 2 * row + 1 - h;
    const CvWide room = across * across * (down * down - y * y);
    const auto inside = [&](int64_t x) {
        const CvWide X = 2 * x + 1 - w;
        return X * X * down * down <= room;
    };
    int64_t low = 0, high = (w - 1) / 2;
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (inside(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

/// Where the outline of the ellipse inscribed in a w x h box crosses one row, in coordinates of
/// the box: on each side from the first inside pixel to where the narrower neighbouring row
/// begins, so that the outline is closed; the top and bottom rows are outline throughout.
RowRuns EllipseRow(int64_t w, int64_t h, int64_t row) {
    const int64_t first = FirstInsideColumn(w, h, row);
    if (row == 0 || row == h - 1)
        return {first, w - 1 - first, w - 1 - first, w - 1 - first};
    const int64_t narrower =
        std::max(FirstInsideColumn(w, h, row - 1), FirstInsideColumn(w, h, row + 1));
    const int64_t leftEnd = std::max(first, narrower - 1);
    return {first, leftEnd, w - 1 - leftEnd, w - 1 - first};
}

/// Paints one row of a convex shape: the runs with the pen, between them the brush. A row whose
/// runs meet in the corner ellipse lies on the top or bottom edge, all pen, however far apart
/// `gap` moves its right run.
void PaintRow(CvAwtDC& dc, const CvBox& drawable, int64_t y, int64_t left, RowRuns runs,
              int64_t gap) {
    const bool edge = runs.leftMax == INT64_MIN || runs.rightMin == INT64_MAX ||
                      runs.leftMax + 1 >= runs.rightMin;
    const int64_t a = std::min(runs.leftMin, runs.rightMin) + left;
    const int64_t b = std::max(runs.leftMax, runs.rightMax + gap) + left;
    if (edge) {
        if (dc.pen)
            cvPaintRun(dc, drawable, y, a, b + 1, *dc.pen, dc.rop);
        return;
    }
    const int64_t leftEnd = runs.leftMax + left + 1, rightStart = runs.rightMin + gap + left;
    if (dc.pen) {
        cvPaintRun(dc, drawable, y, a, leftEnd, *dc.pen, dc.rop);
        cvPaintRun(dc, drawable, y, rightStart, b + 1, *dc.pen, dc.rop);
    }
    if (dc.brush)
        cvPaintRun(dc, drawable, y, leftEnd, rightStart, *dc.brush, dc.rop);
}

/// A line of pixels for a box under two pixels across, which has no ellipse to speak of.
void PaintThinBox(CvAwtDC& dc, const CvBox& drawable, const CvBox& box) {
    const std::optional<CvPixel565> ink = dc.pen ? dc.pen : dc.brush;
    if (!ink)
        return;
    const CvBox shown = cvIntersect(box, drawable);
    for (int64_t y = shown.top; y < shown.bottom; ++y)
        cvPaintRun(dc, drawable, y, shown.left, shown.right, *ink, dc.rop);
}

bool IsThin(const CvBox& box) {
    return box.width() < 2 || box.height() < 2;
}

/// The first column at or right of where the edge crosses row y. The edge runs from `a` down to
/// `b` (a.y < b.y). Rows and columns are sampled where the pen draws them, on the integer
/// coordinates, so that the inside meets the outline without a gap.
int64_t CrossingColumn(CvPoint a, CvPoint b, int64_t y) {
    // The crossing is x = a.x + (y - a.y) (b.x - a.x) / (b.y - a.y), rounded up.
    const CvWide span = b.y - a.y;
    const CvWide crossing = CvWide{a.x} * span + CvWide{y - a.y} * (b.x - a.x);
    return -cvFloorDiv(-crossing, span);
}

/// The pixels of the polygon's edges inside the drawable, each once, in row order.
std::vector<CvPoint> EdgePixels(const CvBox& drawable, std::span<const CvPoint> corners) {
    std::vector<CvPoint> pixels;
    for (size_t i = 0; i < corners.size(); ++i) {
        cvForEachLinePixel(drawable, corners[i], corners[(i + 1) % corners.size()],
                           [&](int64_t x, int64_t y) {
                               if (y >= drawable.top && y < drawable.bottom)
                                   pixels.push_back({x, y});
                           });
    }
    std::sort(pixels.begin(), pixels.end(),
              [](CvPoint a, CvPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

/// An edge of a polygon from its upper end down, which crosses the rows from top.y to
/// bottom.y - 1.
struct EdgeSpan {
    CvPoint top, bottom;
};

/// The edges that cross any of the rows that `shown` holds, the highest first: each row then
/// looks only at the edges that cross it, however many lie elsewhere (a pie of a huge oval has
/// millions).
std::vector<EdgeSpan> SpansCrossing(std::span<const CvPoint> corners, const CvBox& shown) {
    std::vector<EdgeSpan> spans;
    for (size_t i = 0; i < corners.size(); ++i) {
        CvPoint a = corners[i], b = corners[(i + 1) % corners.size()];
        if (a.y > b.y)
            std::swap(a, b);
        if (a.y < shown.bottom && b.y > shown.top && a.y < b.y)
            spans.push_back({a, b});
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const EdgeSpan& p, const EdgeSpan& q) { return p.top.y < q.top.y; });
    return spans;
}

}  // namespace

void cvDcEllipse(CvAwtDC& dc, const CvBox& box) {
    const CvBox drawable = cvDcDrawable(dc);
    if (box.empty() || cvIntersect(box, drawable).empty())
        return;
    if (IsThin(box)) {
        PaintThinBox(dc, drawable, box);
    } else {
        const int64_t top = std::max(box.top, drawable.top);
        const int64_t bottom = std::min(box.bottom, drawable.bottom);
        for (int64_t y = top; y < bottom; ++y)
            PaintRow(dc, drawable, y, box.left, EllipseRow(box.width(), box.height(), y - box.top),
                     0);
    }
    cvDcTouched(dc, box);
}

void cvDcRoundRect(CvAwtDC& dc, const CvBox& box, int64_t cornerWidth, int64_t cornerHeight) {
    const CvBox drawable = cvDcDrawable(dc);
    if (box.empty() || cvIntersect(box, drawable).empty())
        return;
    const int64_t cw = std::min(cornerWidth, box.width());
    const int64_t ch = std::min(cornerHeight, box.height());
    if (IsThin(box) || cw < 2 || ch < 2) {
        cvDcRectangle(dc, box);
        return;
    }
    // The corner ellipse's halves are pulled apart by the straight edges.
    const int64_t gap = box.width() - cw;
    const int64_t topRows = ch / 2, bottomRows = ch - topRows;
    const RowRuns straight{0, 0, cw - 1, cw - 1};
    const int64_t top = std::max(box.top, drawable.top);
    const int64_t bottom = std::min(box.bottom, drawable.bottom);
    for (int64_t y = top; y < bottom; ++y) {
        const int64_t fromTop = y - box.top, fromBottom = box.bottom - 1 - y;
        const RowRuns runs = fromTop < topRows         ? EllipseRow(cw, ch, fromTop)
                             : fromBottom < bottomRows ? EllipseRow(cw, ch, ch - 1 - fromBottom)
                                                       : straight;
        PaintRow(dc, drawable, y, box.left, runs, gap);
    }
    cvDcTouched(dc, box);
}

void cvDcPolygon(CvAwtDC& dc, std::span<const CvPoint> corners) {
    const CvBox drawable = cvDcDrawable(dc);
    if (drawable.empty() || corners.size() < 2)
        return;
    CvBox bounds{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const CvPoint p : corners)
        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y),
                  std::max(bounds.right, p.x + 1), std::max(bounds.bottom, p.y + 1)};
    const CvBox shown = cvIntersect(bounds, drawable);
    if (shown.empty())
        return;
    const std::vector<CvPoint> edges =
        dc.pen ? EdgePixels(drawable, corners) : std::vector<CvPoint>{};
    auto edge = edges.begin();
    std::vector<EdgeSpan> waiting =
        dc.brush ? SpansCrossing(corners, shown) : std::vector<EdgeSpan>{};
    auto next = waiting.begin();
    std::vector<EdgeSpan> active;
    std::vector<int64_t> crossings;
    for (int64_t y = shown.top; y < shown.bottom; ++y) {
        std::vector<int64_t> ownEdges;
        for (; edge != edges.end() && edge->y < y; ++edge) {
        }
        for (; edge != edges.end() && edge->y == y; ++edge)
            ownEdges.push_back(edge->x);
        if (dc.pen)
            for (const int64_t x : ownEdges)
                cvPaintRun(dc, drawable, y, x, x + 1, *dc.pen, dc.rop);
        if (!dc.brush)
            continue;
        for (; next != waiting.end() && next->top.y <= y; ++next)
            active.push_back(*next);
        std::erase_if(active, [&](const EdgeSpan& span) { return span.bottom.y <= y; });
        crossings.clear();
        for (const EdgeSpan& span : active)
            crossings.push_back(CrossingColumn(span.top, span.bottom, y));
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // The inside between two crossings, less the pixels that the pen has drawn.
            int64_t x = std::max(crossings[i], drawable.left);
            const int64_t end = std::min(crossings[i + 1], drawable.right);
            auto own = std::lower_bound(ownEdges.begin(), ownEdges.end(), x);
            while (x < end) {
                const int64_t stop = own != ownEdges.end() ? std::min(*own, end) : end;
                cvPaintRun(dc, drawable, y, x, stop, *dc.brush, dc.rop);
                x = stop + 1;
                if (own != ownEdges.end())
                    ++own;
            }
        }
    }
    cvDcTouched(dc, shown);
}
