/*
 * Paints lines, boxes and text into a 5-6-5 picture. The primitives first ask cvDcDrawable for the
 * part that may change, paint pixel runs within it, and report the changed box to cvDcTouched,
 * which matters to a window's context and does nothing for a plain picture. Pen, brush, raster
 * operation, font and clip are read from the context at each call, so they must be selected
 * beforehand. Text is the exception to the pixel runs: it goes through the platform's own context
 * over the same pixels.
 */
#include "libjava/awt/draw/device_context.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/draw/pixel_painting.h"
#include "platform/draw_context.h"
#include "platform/drawn_window.h"

namespace {

bool Inside(const CvBox& box, int64_t x, int64_t y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// The casts to int hold because callers pass boxes already cut to the picture; an empty box
// becomes the default rectangle.
platform::Rect RectOf(const CvBox& box) {
    if (box.empty())
        return {};
    return {static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.width()),
            static_cast<int>(box.height())};
}

}  // namespace

// Boxes that do not meet would give reversed edges, 0..10 and 20..30 giving left 20 and right 10;
// such a result is replaced by the all-zero box, so empty results compare equal.
CvBox cvIntersect(const CvBox& a, const CvBox& b) {
    const CvBox box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return box.empty() ? CvBox{} : box;
}

CvAwtDC::CvAwtDC(const platform::Picture& target) : picture{target} {}

CvAwtDC::CvAwtDC(platform::DrawnWindow& shown)
    : window{&shown}, canvas{std::make_unique<platform::DrawContext>(shown)} {
    // The picture is the canvas's own target, so the canvas has to exist first.
    picture = canvas->target();
}

// Defined here because the header merely declares DrawContext, and the unique_ptr needs the whole
// type to destroy it.
CvAwtDC::~CvAwtDC() = default;

CvBox cvDcDrawable(const CvAwtDC& dc) {
    if (!dc.picture || dc.picture.format() != platform::PixelFormat::Rgb565)
        return {};
    const CvBox bounds{0, 0, dc.picture.size().width, dc.picture.size().height};
    return dc.clip ? cvIntersect(bounds, *dc.clip) : bounds;
}

void cvDcTouched(CvAwtDC& dc, const CvBox& box) {
    if (dc.window && dc.canvas)
        dc.canvas->MarkChanged(RectOf(cvIntersect(box, cvDcDrawable(dc))));
}

void cvDcPolyline(CvAwtDC& dc, std::span<const CvPoint> points) {
    const CvBox drawable = cvDcDrawable(dc);
    if (!dc.pen || drawable.empty() || points.size() < 2)
        return;
    // Starts inside out, so the first painted pixel sets all four edges; if none is painted the
    // box stays empty and cvDcTouched cuts it to nothing.
    CvBox touched{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    // Segments that cross or run back over each other share pixels, which XOR would restore;
    // in XOR the pixels are gathered first and each is drawn once.
    const bool once = dc.rop == CvBinaryRop::XorPen;
    // For (0,0), (5,0), (0,0) the way out covers x 0 to 4 and the way back 5 to 1, so x 1 to 4
    // come twice.
    std::vector<CvPoint> gathered;
    const auto paint = [&](int64_t x, int64_t y) {
        cvPaintRun(dc, drawable, y, x, x + 1, *dc.pen, dc.rop);
        touched = {std::min(touched.left, x), std::min(touched.top, y),
                   std::max(touched.right, x + 1), std::max(touched.bottom, y + 1)};
    };
    for (size_t i = 1; i < points.size(); ++i) {
        cvForEachLinePixel(drawable, points[i - 1], points[i], [&](int64_t x, int64_t y) {
            if (!Inside(drawable, x, y))
                return;
            if (once)
                gathered.push_back({x, y});
            else
                paint(x, y);
        });
    }
    if (once) {
        // std::unique drops equal neighbours alone, so the points must be sorted first.
        std::sort(gathered.begin(), gathered.end(),
                  [](CvPoint a, CvPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        gathered.erase(std::unique(gathered.begin(), gathered.end()), gathered.end());
        for (const CvPoint p : gathered)
            paint(p.x, p.y);
    }
    cvDcTouched(dc, touched);
}

void cvDcRectangle(CvAwtDC& dc, const CvBox& box) {
    const CvBox drawable = cvDcDrawable(dc);
    if (box.empty() || cvIntersect(box, drawable).empty())
        return;
    const CvBox inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (dc.pen) {
        const CvPixel565 pen = *dc.pen;
        cvPaintRun(dc, drawable, box.top, box.left, box.right, pen, dc.rop);
        // A box one row high has the same top and bottom row; a second run would undo the first in
        // XOR. The right edge below is guarded likewise for a box one column wide.
        if (box.bottom - 1 > box.top)
            cvPaintRun(dc, drawable, box.bottom - 1, box.left, box.right, pen, dc.rop);
        // The side rows are cut to the drawable part before the loop, so a very tall box costs no
        // more than its visible rows.
        const int64_t top = std::max(box.top + 1, drawable.top);
        const int64_t bottom = std::min(box.bottom - 1, drawable.bottom);
        for (int64_t y = top; y < bottom; ++y) {
            cvPaintRun(dc, drawable, y, box.left, box.left + 1, pen, dc.rop);
            if (box.right - 1 > box.left)
                cvPaintRun(dc, drawable, y, box.right - 1, box.right, pen, dc.rop);
        }
    }
    if (dc.brush) {
        // Without a pen the platform leaves out the right and bottom edges.
        const CvBox filled =
            dc.pen ? inside : CvBox{box.left, box.top, inside.right, inside.bottom};
        // With a pen the brush keeps off the outline, so no pixel is XORed twice; a box one or two
        // pixels wide has no inside left.
        const CvBox shown = cvIntersect(filled, drawable);
        for (int64_t y = shown.top; y < shown.bottom; ++y)
            cvPaintRun(dc, drawable, y, shown.left, shown.right, *dc.brush, dc.rop);
    }
    cvDcTouched(dc, box);
}

void cvDcFillBox(CvAwtDC& dc, const CvBox& box, CvPixel565 pixel) {
    const CvBox drawable = cvDcDrawable(dc);
    const CvBox shown = cvIntersect(box, drawable);
    for (int64_t y = shown.top; y < shown.bottom; ++y)
        cvPaintRun(dc, drawable, y, shown.left, shown.right, pixel, CvBinaryRop::CopyPen);
    cvDcTouched(dc, shown);
}

void cvDcText(CvAwtDC& dc, int64_t x, int64_t y, std::span<const uint16_t> characters,
              platform::Color color) {
    const CvBox drawable = cvDcDrawable(dc);
    if (!dc.font || characters.empty() || drawable.empty())
        return;
    // A text that starts this far away cannot reach the picture.
    constexpr int64_t kFarAway = int64_t{1} << 30;
    // Checked before the casts to int below, which could otherwise lose bits.
    if (x < -kFarAway || x > kFarAway || y < -kFarAway || y > kFarAway)
        return;
    // A picture's context gets its canvas at the first text and keeps it for later ones.
    if (!dc.canvas)
        dc.canvas = std::make_unique<platform::DrawContext>(dc.picture);
    // The canvas outlives this call, so its clip is set from the context each time and taken off
    // again afterwards.
    dc.canvas->SetClip(RectOf(drawable));
    dc.canvas->Text(
        {static_cast<int>(x), static_cast<int>(y)},
        cvAwtUtf8Of({reinterpret_cast<const char16_t*>(characters.data()), characters.size()}),
        dc.font->font, color);
    dc.canvas->ResetClip();
}
