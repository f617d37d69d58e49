#pragma once
// The device context that graphics contexts draw with: a 5-6-5 picture (an image's, or a
// window's backing picture) with what is selected into it: pen, brush, raster operation, font and
// clip. The primitives follow the platform rules that the AWT relies on: a polyline leaves out
// its last point, a rectangle or an ellipse its right and bottom edges, XOR touches each pixel
// once, polygons fill even-odd, negative stretch extents mirror and overlapping copies work.
//
// Coordinates are 64-bit, so that a Java int plus a translation never wraps; everything is clipped
// to the picture and the clip before a pixel is touched, so huge shapes cost only what they show.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "libjava/awt/draw/pixel_565.h"
#include "platform/picture.h"

namespace platform {
class DrawContext;
class DrawnWindow;
}  // namespace platform

struct CvAwtDeviceFont;

/// A point in device coordinates.
struct CvPoint {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const CvPoint&) const = default;
};

/// A box in device coordinates, right and bottom excluded.
struct CvBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
    bool operator==(const CvBox&) const = default;
};

CvBox cvIntersect(const CvBox& a, const CvBox& b);

/// How pen and brush meet the pixels under them.
enum class CvBinaryRop : uint8_t {
    CopyPen,  ///< the pen's pixel replaces the pixel
    XorPen,   ///< the pen's pixel is XORed into the pixel
};

/// How a copied pixel meets the one under it; the numbers are the platform's.
enum class CvRasterOp : uint32_t {
    SourceCopy = 0xCC0020,    ///< the source replaces the destination
    SourceInvert = 0x660046,  ///< destination XOR source
    SourceAnd = 0x8800C6,     ///< destination AND source
    SourcePaint = 0xEE0086,   ///< destination OR source
};

struct CvAwtDC {
    /// Over a picture (of 5-6-5 pixels); a null picture swallows everything.
    explicit CvAwtDC(const platform::Picture& picture);
    /// Over a self-drawn window's backing picture, as it is now; the screen follows the drawing.
    explicit CvAwtDC(platform::DrawnWindow& window);
    ~CvAwtDC();

    platform::Picture picture;
    platform::DrawnWindow* window = nullptr;
    /// The platform's context over the same pixels, for text and the screen; made when needed.
    std::unique_ptr<platform::DrawContext> canvas;

    CvBinaryRop rop = CvBinaryRop::CopyPen;
    std::optional<CvPixel565> pen;    ///< none: the null pen
    std::optional<CvPixel565> brush;  ///< none: the null brush
    const CvAwtDeviceFont* font = nullptr;
    std::optional<CvBox> clip;  ///< none: the whole picture
};

/// The part of the picture that drawing may touch: its bounds within the clip.
CvBox cvDcDrawable(const CvAwtDC& dc);
/// Says that pixels of `box` were changed, so that a window's screen follows.
void cvDcTouched(CvAwtDC& dc, const CvBox& box);

/// Lines through the points with the pen, each leaving out its end; the last point is not drawn.
void cvDcPolyline(CvAwtDC& dc, std::span<const CvPoint> points);
/// The pen outlines the box's outer pixels, the brush fills the rest.
void cvDcRectangle(CvAwtDC& dc, const CvBox& box);
/// Fills the box with `pixel`, whatever the raster operation.
void cvDcFillBox(CvAwtDC& dc, const CvBox& box, CvPixel565 pixel);
/// The ellipse inscribed in the box: pen on the outline, brush inside.
void cvDcEllipse(CvAwtDC& dc, const CvBox& box);
/// A rectangle whose corners are quarters of an ellipse `cornerWidth` x `cornerHeight`.
void cvDcRoundRect(CvAwtDC& dc, const CvBox& box, int64_t cornerWidth, int64_t cornerHeight);
/// The closed polygon: pen on its edges, brush on the pixels whose centres lie inside by the
/// even-odd rule.
void cvDcPolygon(CvAwtDC& dc, std::span<const CvPoint> corners);

/// Copies w x h pixels from (sx, sy) of `source` to (dx, dy); the source may be the destination's
/// own picture, overlapping.
void cvDcBitBlt(CvAwtDC& dc, int64_t dx, int64_t dy, int64_t w, int64_t h,
                const platform::Picture& source, int64_t sx, int64_t sy, CvRasterOp op);
/// Stretches the `from` box of `source` over the `to` box, mirrored within it as asked.
void cvDcStretchBlt(CvAwtDC& dc, const CvBox& to, const platform::Picture& source,
                    const CvBox& from, bool mirrorX, bool mirrorY, CvRasterOp op);

/// Text in the selected font with its cell's top left corner at (x, y), in a plain colour (never
/// XORed), clipped by the clip.
void cvDcText(CvAwtDC& dc, int64_t x, int64_t y, std::span<const uint16_t> characters,
              platform::Color color);
