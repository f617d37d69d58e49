#pragma once
// Graphics contexts: the native side of com/corvel/awt/GImpl. A context keeps the drawing state
// (colour, XOR mode, font, translation, clip) and draws on a surface through the device context
// that the surface lends it, which it selects its state into on first use and gives back on every
// change of state. Coordinates are the Java ones; the translation moves them to the surface's.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "libjava/awt/draw/device_context.h"
#include "libjava/awt/draw/images.h"
#include "libjava/awt/draw/surface.h"

struct CvAwtDeviceFont;
struct CvAwtFont;

struct CvAwtGraphics {
    CvAwtGraphics() = default;
    CvAwtGraphics(const CvAwtGraphics&) = delete;
    CvAwtGraphics& operator=(const CvAwtGraphics&) = delete;
    /// Gives the device context back and leaves the registry.
    ~CvAwtGraphics();

    /// The device context, acquired and set up when the context holds none; none when the
    /// surface cannot be drawn on now.
    CvAwtDC* getDC();
    /// Gives the device context back to the surface, restoring what it held.
    void releaseDC();
    /// The surface's pixels (an offscreen image hands out its own), or none.
    uint16_t* lockSurfacePixels(int32_t& strideInPixels, int32_t& height);

    /// None once the surface is gone: the context then draws nothing.
    CvAwtSurface* surface = nullptr;
    /// The device context held now, or none.
    CvAwtDC* dc = nullptr;
    uint32_t color = 0;         ///< platform colour, 0x00BBGGRR
    uint32_t background = 0;    ///< platform colour
    std::optional<CvBox> clip;  ///< in the surface's device coordinates; none: no clipping
    std::shared_ptr<CvAwtDeviceFont> font;
    int32_t translateX = 0;
    int32_t translateY = 0;
    bool xorMode = false;
    uint32_t xorColor = 0;  ///< platform colour
    /// What the device context held before this context selected its own.
    std::optional<CvPixel565> savedPen;
    std::optional<CvPixel565> savedBrush;
    const CvAwtDeviceFont* savedFont = nullptr;
};

/// The platform colour that pen and brush draw with: the colour, or in XOR mode the colour XOR
/// the XOR colour.
uint32_t cvAwtEffectiveColor(const CvAwtGraphics& graphics);

/// A context on the surface with Java colours, translated by the surface's origin and registered.
std::unique_ptr<CvAwtGraphics> cvAwtNewGraphics(CvAwtSurface& surface, CvJavaRgb foreground,
                                                CvJavaRgb background);
/// A copy of `parent`'s state, with a clip of its own and no device context.
std::unique_ptr<CvAwtGraphics> cvAwtCopyGraphics(const CvAwtGraphics& parent);
/// A context for a component's window: a copy of the parent when given, else a new one with the
/// surface's colours. None without surface.
std::unique_ptr<CvAwtGraphics> cvAwtCreateGraphics(CvAwtWindowSurface* surface,
                                                   const CvAwtGraphics* parent);
/// A context for an offscreen image, with the component's colours (0 without one).
std::unique_ptr<CvAwtGraphics> cvAwtCreateImageGraphics(CvAwtOffscreenImage& image,
                                                        const CvAwtWindowSurface* component,
                                                        const CvAwtGraphics* parent);

/// Every live context, which adds itself when made and leaves when deleted.
std::span<CvAwtGraphics* const> cvAwtLiveGraphics();

void cvAwtGraphicsTranslate(CvAwtGraphics& graphics, int32_t dx, int32_t dy);
void cvAwtGraphicsSetColor(CvAwtGraphics& graphics, CvJavaRgb color);
void cvAwtGraphicsSetPaintMode(CvAwtGraphics& graphics);
void cvAwtGraphicsSetXorMode(CvAwtGraphics& graphics, CvJavaRgb color);
/// Takes the font record's device font (made with `name` and `size` on first use); keeps the
/// previous font when none can be made.
void cvAwtGraphicsSetFont(CvAwtGraphics& graphics, CvAwtFont& font, const std::string& name,
                          int32_t size);

/// The clip's bounds in Java coordinates: (x, y, width, height); (0, 0, -1, -1) without a clip,
/// and (0, 0, 0, 0) for an empty one, which Java must not take for no clip at all: an applet that
/// sets back the clip it read would then draw everywhere.
struct CvClipBounds {
    int32_t x = 0, y = 0, width = -1, height = -1;
};
CvClipBounds cvAwtGraphicsGetClipBounds(const CvAwtGraphics& graphics);
void cvAwtGraphicsClipRect(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h);
void cvAwtGraphicsSetClip(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h);
void cvAwtGraphicsClearClip(CvAwtGraphics& graphics);

void cvAwtGraphicsCopyArea(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h,
                           int32_t dx, int32_t dy);
void cvAwtDrawLine(CvAwtGraphics& graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void cvAwtFillRect(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h);
void cvAwtDrawRect(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h);
void cvAwtClearRect(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h);
void cvAwtDrawRoundRect(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t arcWidth, int32_t arcHeight);
void cvAwtFillRoundRect(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t arcWidth, int32_t arcHeight);
void cvAwtDrawOval(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h);
void cvAwtFillOval(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h);
/// Angles in degrees, counter-clockwise from three o'clock; a negative extent runs clockwise.
void cvAwtDrawArc(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t start, int32_t arc);
void cvAwtFillArc(CvAwtGraphics& graphics, int32_t x, int32_t y, int32_t w, int32_t h,
                  int32_t start, int32_t arc);
/// Through the points of the two arrays, of one length. OutOfMemory without room for the points.
CvAwtDrawResult cvAwtDrawPolyline(CvAwtGraphics& graphics, std::span<const int32_t> xs,
                                  std::span<const int32_t> ys);
CvAwtDrawResult cvAwtDrawPolygon(CvAwtGraphics& graphics, std::span<const int32_t> xs,
                                 std::span<const int32_t> ys);
CvAwtDrawResult cvAwtFillPolygon(CvAwtGraphics& graphics, std::span<const int32_t> xs,
                                 std::span<const int32_t> ys);
/// Text with its baseline at y, in the context's colour, never XORed.
void cvAwtDrawString(CvAwtGraphics& graphics, std::span<const uint16_t> characters, int32_t x,
                     int32_t y);

/// The image at its own size at (x, y).
CvAwtDrawResult cvAwtDrawImage(CvAwtGraphics& graphics, CvAwtImageRec& image, int32_t x, int32_t y);
/// The image's (sx, sy, sw, sh) stretched over (x, y, w, h), mirrored within it as asked; source
/// pixels outside the image are not drawn.
CvAwtDrawResult cvAwtDrawImageScaled(CvAwtGraphics& graphics, CvAwtImageRec& image, int64_t x,
                                     int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy,
                                     int64_t sw, int64_t sh, bool mirrorX, bool mirrorY);
/// drawImage0: at (x, y) with width and height; both negative take the image's own, one
/// negative keeps its proportions.
CvAwtDrawResult cvAwtDrawImageSized(CvAwtGraphics& graphics, CvAwtImageRec& image, int32_t x,
                                    int32_t y, int32_t w, int32_t h);
/// drawImage1: the source corners onto the destination corners.
CvAwtDrawResult cvAwtDrawImageCorners(CvAwtGraphics& graphics, CvAwtImageRec& image, int32_t dx1,
                                      int32_t dy1, int32_t dx2, int32_t dy2, int32_t sx1,
                                      int32_t sy1, int32_t sx2, int32_t sy2);
