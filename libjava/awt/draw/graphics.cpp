/*
 * Carries out Java's drawing calls on a window or image surface. A context borrows its surface's
 * device context at the first drawing, through getDC, which selects colour, mode, font and clip
 * into it, and keeps it until releaseDC. Setters that change a selected value release it first, so
 * that the next drawing selects afresh. Shapes are moved by the translation into 64-bit device
 * coordinates and handed to the cvDc primitives; images go to the cvDc copies or straight to the
 * 5-6-5 blits. Creation and destruction keep a registry of live contexts.
 */
#include "libjava/awt/draw/graphics.h"

#include <algorithm>
#include <new>
#include <vector>

#include "libjava/awt/draw/arc_raster.h"
#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/draw/pixel_blits.h"

namespace {

constexpr int32_t kFullTurn = 360;

// Plain pointers that own nothing: the factory functions below add a context and its destructor
// takes it out.
std::vector<CvAwtGraphics*>& Registry() {
    static std::vector<CvAwtGraphics*> live;
    return live;
}

void Register(CvAwtGraphics& graphics) {
    Registry().push_back(&graphics);
}

// Adds as Java does: INT32_MAX + 1 becomes INT32_MIN. The sum is made unsigned because signed
// overflow is undefined in C++.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

/// The box of (x, y, w, h) in device coordinates, with `extra` more on the right and bottom.
CvBox DeviceBox(const CvAwtGraphics& g, int32_t x, int32_t y, int64_t w, int64_t h,
                int64_t extra = 0) {
    // With x 5, translation 100 and w 10 the box is 105..115, or 105..116 with an extra of 1. A
    // negative w gives a box that counts as empty.
    const int64_t left = int64_t{x} + g.translateX, top = int64_t{y} + g.translateY;
    return {left, top, left + w + extra, top + h + extra};
}

/// Runs a primitive with the brush chosen: outline (the null brush) or filled.
enum class Fill { Outline, Filled };

// The device context stays borrowed after the call, so the brush is put back; otherwise a fill
// following an outline would find no brush. Without a device context nothing is drawn and the
// caller is not told.
template <typename Draw>
void WithBrush(CvAwtGraphics& g, Fill fill, Draw&& draw) {
    CvAwtDC* dc = g.getDC();
    if (!dc)
        return;
    const std::optional<CvPixel565> brush = dc->brush;
    if (fill == Fill::Outline)
        dc->brush.reset();
    draw(*dc);
    dc->brush = brush;
}

/// Where the arc or oval goes after its angles are made plain.
struct PlainArc {
    // When set, the angles mean nothing and the caller draws the oval instead.
    bool full = false;
    int32_t start = 0;
    int32_t arc = 0;
};

PlainArc NormaliseArc(int32_t start, int32_t arc) {
    // Widened first, so that negating or adding extreme Java ints cannot overflow.
    int64_t from = start, extent = arc;
    if (extent < 0) {
        if (extent < -kFullTurn)
            return {.full = true};
        // A clockwise arc becomes the counter-clockwise one that ends where it began: start 30
        // with arc -90 becomes start -60 with extent 90, and start 300 after the steps below. An
        // arc of exactly -360 becomes 360 and is caught as full.
        from += extent;
        extent = -extent;
    }
    if (extent >= kFullTurn)
        return {.full = true};
    // The remainder keeps the sign of its left side in C++, hence the correction for a negative
    // start.
    from %= kFullTurn;
    if (from < 0)
        from += kFullTurn;
    return {false, static_cast<int32_t>(from), static_cast<int32_t>(extent)};
}

/// The points of the two arrays, translated; OutOfMemory without room.
CvAwtDrawResult TranslatedPoints(const CvAwtGraphics& g, std::span<const int32_t> xs,
                                 std::span<const int32_t> ys, std::unique_ptr<CvPoint[]>& points,
                                 size_t& count) {
    // The shorter array decides, so neither is read past its end.
    count = std::min(xs.size(), ys.size());
    // The nothrow form turns a failed allocation into a null pointer, and so into a result the
    // caller can pass on, where plain new would throw. No points still allocate one element.
    points.reset(new (std::nothrow) CvPoint[count == 0 ? 1 : count]);
    if (!points)
        return CvAwtDrawResult::OutOfMemory;
    for (size_t i = 0; i < count; ++i)
        points[i] = {int64_t{xs[i]} + g.translateX, int64_t{ys[i]} + g.translateY};
    return CvAwtDrawResult::Done;
}

CvBlitTarget TargetOf(const platform::Picture& picture) {
    // The blits count the stride in pixels, so the picture's bytes per row are divided by the
    // pixel size. The target spans the whole picture; the clip travels separately.
    return {picture.Row<CvPixel565>(0).data(),
            static_cast<int64_t>(picture.bytesPerRow() / sizeof(CvPixel565)), picture.size().width,
            picture.size().height};
}

CvBlitSource SourceOf(CvAwtImage& image) {
    CvBlitSource source{image.pixels.Row<CvPixel565>(0).data(), image.strideInPixels, image.width,
                        image.height};
    // Alpha wins over a mask, and the choice of blit function in the drawing calls must test them
    // in the same order. Alpha rows lie one byte per pixel without padding, whereas mask rows have
    // a stride of their own.
    if (image.alpha) {
        source.mask = image.alpha.get();
        source.maskStrideInBytes = image.width;
    } else if (image.mask) {
        source.mask = image.mask.get();
        source.maskStrideInBytes = image.maskStride;
    }
    return source;
}

/// What the destination's device context lets a blit write: the clip, within the drawing box.
struct BlitClip {
    CvBox rect;
    CvClipList list;
};

BlitClip ClipFor(const CvAwtDC& dc, const CvBox& drawn) {
    BlitClip clip;
    // The blits write pixels without looking at the device context, so its clip has to be handed
    // to them. Without a clip the list keeps its default.
    if (dc.clip) {
        clip.rect = cvIntersect(*dc.clip, drawn);
        clip.list = std::span<const CvBox>{&clip.rect, 1};
    }
    return clip;
}

/// The start of a drawing of an image: the device context, the destination's pixels handed out
/// first so that an offscreen destination is its own picture.
CvAwtDC* BeginImage(CvAwtGraphics& g, const CvAwtImageRec& image) {
    // An offscreen image makes its picture on first use.
    if (!image.image || !image.image->getMemoryDC() || !image.image->isValid())
        return nullptr;
    // The numbers themselves are not used; the call is made for its effect on the surface and has
    // to come before getDC.
    int32_t stride = 0, rows = 0;
    g.lockSurfacePixels(stride, rows);
    return g.getDC();
}

/// The closed polygon of the points, as the context translates them: its outline or its inside.
CvAwtDrawResult Polygon(CvAwtGraphics& g, std::span<const int32_t> xs, std::span<const int32_t> ys,
                        Fill fill) {
    std::unique_ptr<CvPoint[]> points;
    size_t count = 0;
    // The points are translated before any device context is borrowed, so a lack of memory leaves
    // the surface untouched. The array lives until the primitive returns.
    const CvAwtDrawResult result = TranslatedPoints(g, xs, ys, points, count);
    if (result == CvAwtDrawResult::Done)
        WithBrush(g, fill, [&](CvAwtDC& dc) { cvDcPolygon(dc, {points.get(), count}); });
    return result;
}

}  // namespace

CvAwtGraphics::~CvAwtGraphics() {
    // The surface gets its device context back, with the old selections, before this object goes
    // away.
    releaseDC();
    std::erase(Registry(), this);
}

std::span<CvAwtGraphics* const> cvAwtLiveGraphics() {
    // A view of the registry itself: creating or destroying a context while walking it makes the
    // view invalid.
    return Registry();
}

uint32_t cvAwtEffectiveColor(const CvAwtGraphics& g) {
    // XORing this ink over a pixel of the XOR colour yields the drawing colour, and over the
    // drawing colour the XOR colour. With colour 0x0000FF and XOR colour 0xFFFFFF the ink is
    // 0xFFFF00, and 0xFFFFFF ^ 0xFFFF00 is 0x0000FF.
    return g.xorMode ? (g.xorColor ^ g.color) & 0xFFFFFF : g.color;
}

std::unique_ptr<CvAwtGraphics> cvAwtNewGraphics(CvAwtSurface& surface, CvJavaRgb foreground,
                                                CvJavaRgb background) {
    auto g = std::make_unique<CvAwtGraphics>();
    g->surface = &surface;
    g->color = cvPlatformColorOf(foreground);
    g->background = cvPlatformColorOf(background);
    // Java's (0, 0) starts at the surface's origin; later translations add to it. No device
    // context is borrowed yet.
    g->translateX = surface.originX;
    g->translateY = surface.originY;
    Register(*g);
    return g;
}

std::unique_ptr<CvAwtGraphics> cvAwtCopyGraphics(const CvAwtGraphics& parent) {
    // The borrowed device context and the saved selections are left out on purpose of the copy:
    // they belong to the parent's loan, and the new context borrows for itself when it first
    // draws. The font is shared.
    auto g = std::make_unique<CvAwtGraphics>();
    g->surface = parent.surface;
    g->color = parent.color;
    g->background = parent.background;
    g->clip = parent.clip;
    g->font = parent.font;
    g->translateX = parent.translateX;
    g->translateY = parent.translateY;
    g->xorMode = parent.xorMode;
    g->xorColor = parent.xorColor;
    Register(*g);
    return g;
}

std::unique_ptr<CvAwtGraphics> cvAwtCreateGraphics(CvAwtWindowSurface* surface,
                                                   const CvAwtGraphics* parent) {
    // A parent takes precedence: the copy draws on the parent's surface, whatever `surface` says.
    if (parent)
        return cvAwtCopyGraphics(*parent);
    if (!surface)
        return nullptr;
    auto g = cvAwtNewGraphics(*surface, surface->foreground, surface->background);
    g->font = surface->font;
    return g;
}

std::unique_ptr<CvAwtGraphics> cvAwtCreateImageGraphics(CvAwtOffscreenImage& image,
                                                        const CvAwtWindowSurface* component,
                                                        const CvAwtGraphics* parent) {
    if (parent)
        return cvAwtCopyGraphics(*parent);
    // Without a component both colours are 0. The component's font is not taken over, so text uses
    // the default font until one is set.
    return cvAwtNewGraphics(image, component ? component->foreground : 0,
                            component ? component->background : 0);
}

CvAwtDC* CvAwtGraphics::getDC() {
    // Already borrowed means already selected: nothing is refreshed here, which is why the setters
    // call releaseDC.
    if (dc)
        return dc;
    if (!surface)
        return nullptr;
    CvAwtDC* acquired = surface->acquireDC(*this);
    if (!acquired)
        return nullptr;
    // Stored after the loan has succeeded, so a failed attempt leaves no trace and the next
    // drawing tries again.
    dc = acquired;
    savedPen = dc->pen;
    savedBrush = dc->brush;
    savedFont = dc->font;
    // Pen and brush get the same ink, so a filled shape and its edge come out in one colour.
    const CvPixel565 ink = cvPixelOfPlatformColor(cvAwtEffectiveColor(*this));
    dc->rop = xorMode ? CvBinaryRop::XorPen : CvBinaryRop::CopyPen;
    dc->pen = ink;
    dc->brush = ink;
    // A plain pointer; this context's shared font keeps it alive for as long as it is selected.
    dc->font = font.get();
    dc->clip = clip;
    return dc;
}

void CvAwtGraphics::releaseDC() {
    if (!dc)
        return;
    // Undoes what getDC selected. Pen, brush and font return to what was found, while the raster
    // operation and the clip go to their defaults. It must happen before the surface takes the
    // device context back.
    dc->pen = savedPen;
    dc->brush = savedBrush;
    dc->font = savedFont;
    dc->rop = CvBinaryRop::CopyPen;
    dc->clip.reset();
    // Cleared before the surface is called, so a second releaseDC finds nothing to do.
    dc = nullptr;
    if (surface)
        surface->releaseDC(*this);
}

uint16_t* CvAwtGraphics::lockSurfacePixels(int32_t& strideInPixels, int32_t& height) {
    // Without a surface the result is null and both numbers stay as the caller set them.
    return surface ? surface->lockPixels(strideInPixels, height) : nullptr;
}

void cvAwtGraphicsTranslate(CvAwtGraphics& g, int32_t dx, int32_t dy) {
    // No release is needed: the device context knows nothing of the translation, which is added to
    // the coordinates of each call. The clip is kept in device coordinates and so stays where it
    // was.
    g.translateX = WrappingAdd(g.translateX, dx);
    g.translateY = WrappingAdd(g.translateY, dy);
}

void cvAwtGraphicsSetColor(CvAwtGraphics& g, CvJavaRgb color) {
    // The ink was computed when the device context was borrowed; letting go of it makes the next
    // drawing compute it anew.
    g.releaseDC();
    g.color = cvPlatformColorOf(color);
}

void cvAwtGraphicsSetPaintMode(CvAwtGraphics& g) {
    g.releaseDC();
    g.xorMode = false;
    g.xorColor = 0;
}

void cvAwtGraphicsSetXorMode(CvAwtGraphics& g, CvJavaRgb color) {
    g.releaseDC();
    g.xorMode = true;
    g.xorColor = cvPlatformColorOf(color);
}

void cvAwtGraphicsSetFont(CvAwtGraphics& g, CvAwtFont& font, const std::string& name,
                          int32_t size) {
    // Fetched before anything changes, so that without a device font the old one stays in use.
    std::shared_ptr<CvAwtDeviceFont> device = cvAwtGetDeviceFont(font, name, size);
    if (!device)
        return;
    // The device context points at the old font, which the assignment below may free, so the loan
    // must end first.
    g.releaseDC();
    g.font = std::move(device);
}

CvClipBounds cvAwtGraphicsGetClipBounds(const CvAwtGraphics& g) {
    if (!g.clip)
        return {};
    // An empty clip is stored as zeros and reported as zeros, without the translation taken off;
    // it differs from having no clip at all.
    if (g.clip->empty())
        return {0, 0, 0, 0};
    const auto narrow = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // Reported relative to the present origin: a clip of 100..150 under a translation of 30 gives
    // x 70 and width 50.
    return {narrow(g.clip->left - g.translateX), narrow(g.clip->top - g.translateY),
            narrow(g.clip->width()), narrow(g.clip->height())};
}

void cvAwtGraphicsClipRect(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.releaseDC();
    const CvBox box = DeviceBox(g, x, y, w, h);
    // An existing clip can only shrink here. An empty box is kept as an empty clip, which hides
    // all drawing, and does not fall back to no clip.
    g.clip = g.clip ? cvIntersect(*g.clip, box) : (box.empty() ? CvBox{} : box);
}

void cvAwtGraphicsSetClip(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.releaseDC();
    const CvBox box = DeviceBox(g, x, y, w, h);
    // Replaces the old clip outright, so unlike cvAwtGraphicsClipRect it can also widen it.
    g.clip = box.empty() ? CvBox{} : box;
}

void cvAwtGraphicsClearClip(CvAwtGraphics& g) {
    g.releaseDC();
    g.clip.reset();
}

void cvAwtGraphicsCopyArea(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dx,
                           int32_t dy) {
    CvAwtDC* dc = g.getDC();
    if (!dc)
        return;
    const CvBox from = DeviceBox(g, x, y, w, h);
    // Source and destination are the same picture, so this relies on the copy coping with overlap.
    // The pixels are copied plainly even in XOR mode.
    cvDcBitBlt(*dc, from.left + dx, from.top + dy, w, h, dc->picture, from.left, from.top,
               CvRasterOp::SourceCopy);
}

void cvAwtDrawLine(CvAwtGraphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    CvAwtDC* dc = g.getDC();
    if (!dc)
        return;
    // The third point makes the second one drawn.
    const CvBox ends = DeviceBox(g, x1, y1, int64_t{x2} - x1, int64_t{y2} - y1);
    // The box merely carries the two ends here and may run backwards. From (0,0) to (3,0) the
    // points are 0, 3 and 4, drawing x 0 to 2 and then 3. A line of one point still gets its pixel
    // from the second segment.
    const CvPoint points[] = {
        {ends.left, ends.top}, {ends.right, ends.bottom}, {ends.right + 1, ends.bottom}};
    cvDcPolyline(*dc, points);
}

void cvAwtFillRect(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The pen covers the outer pixels and the brush the rest, together exactly w x h pixels.
    WithBrush(g, Fill::Filled, [&](CvAwtDC& dc) { cvDcRectangle(dc, DeviceBox(g, x, y, w, h)); });
}

void cvAwtDrawRect(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Java's outline runs through x + w and y + h, one pixel further than the fill, hence the
    // extra of 1; w and h of 0 still draw one pixel.
    WithBrush(g, Fill::Outline,
              [&](CvAwtDC& dc) { cvDcRectangle(dc, DeviceBox(g, x, y, w, h, 1)); });
}

void cvAwtClearRect(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    CvAwtDC* dc = g.getDC();
    // Takes the background colour and replaces pixels even in XOR mode, since cvDcFillBox ignores
    // the raster operation.
    if (dc)
        cvDcFillBox(*dc, DeviceBox(g, x, y, w, h), cvPixelOfPlatformColor(g.background));
}

void cvAwtDrawRoundRect(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t arcWidth, int32_t arcHeight) {
    WithBrush(g, Fill::Outline, [&](CvAwtDC& dc) {
        cvDcRoundRect(dc, DeviceBox(g, x, y, w, h, 1), arcWidth, arcHeight);
    });
}

void cvAwtFillRoundRect(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t arcWidth, int32_t arcHeight) {
    WithBrush(g, Fill::Filled, [&](CvAwtDC& dc) {
        cvDcRoundRect(dc, DeviceBox(g, x, y, w, h), arcWidth, arcHeight);
    });
}

void cvAwtDrawOval(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    WithBrush(g, Fill::Outline, [&](CvAwtDC& dc) { cvDcEllipse(dc, DeviceBox(g, x, y, w, h, 1)); });
}

void cvAwtFillOval(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    WithBrush(g, Fill::Filled, [&](CvAwtDC& dc) {
        // The rectangle is certain to paint this one pixel, with the pen alone, as no inside is
        // left for the brush.
        if (w == 1 && h == 1)
            cvDcRectangle(dc, DeviceBox(g, x, y, 1, 1));
        else
            cvDcEllipse(dc, DeviceBox(g, x, y, w, h));
    });
}

// An outlined arc covers one pixel more each way than its box, as the oval of the same box does:
// a turn of 359 degrees and the full turn that draws the oval differ only by the missing piece.
void cvAwtDrawArc(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t start,
                  int32_t arc) {
    const PlainArc plain = NormaliseArc(start, arc);
    if (plain.full) {
        cvAwtDrawOval(g, x, y, w, h);
        return;
    }
    WithBrush(g, Fill::Outline, [&](CvAwtDC& dc) {
        const CvBox box = DeviceBox(g, x, y, w, h, 1);
        cvDrawArcOutline(dc, box.left, box.top, box.width(), box.height(), plain.start, plain.arc);
    });
}

void cvAwtFillArc(CvAwtGraphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t start,
                  int32_t arc) {
    const PlainArc plain = NormaliseArc(start, arc);
    if (plain.full) {
        cvAwtFillOval(g, x, y, w, h);
        return;
    }
    // The pie keeps to the plain box, without the additional pixel of the outlined arc, as the
    // filled oval does.
    WithBrush(g, Fill::Filled, [&](CvAwtDC& dc) {
        const CvBox box = DeviceBox(g, x, y, w, h);
        cvFillPie(dc, box.left, box.top, box.width(), box.height(), plain.start, plain.arc);
    });
}

CvAwtDrawResult cvAwtDrawPolyline(CvAwtGraphics& g, std::span<const int32_t> xs,
                                  std::span<const int32_t> ys) {
    // Asked for first, so that nothing is allocated when there is nowhere to draw; that case
    // counts as done.
    CvAwtDC* dc = g.getDC();
    if (!dc)
        return CvAwtDrawResult::Done;
    std::unique_ptr<CvPoint[]> points;
    size_t count = 0;
    const CvAwtDrawResult result = TranslatedPoints(g, xs, ys, points, count);
    if (result == CvAwtDrawResult::Done)
        cvDcPolyline(*dc, {points.get(), count});
    return result;
}

CvAwtDrawResult cvAwtDrawPolygon(CvAwtGraphics& g, std::span<const int32_t> xs,
                                 std::span<const int32_t> ys) {
    return Polygon(g, xs, ys, Fill::Outline);
}

CvAwtDrawResult cvAwtFillPolygon(CvAwtGraphics& g, std::span<const int32_t> xs,
                                 std::span<const int32_t> ys) {
    return Polygon(g, xs, ys, Fill::Filled);
}

void cvAwtDrawString(CvAwtGraphics& g, std::span<const uint16_t> characters, int32_t x, int32_t y) {
    CvAwtDC* dc = g.getDC();
    if (!dc)
        return;
    // A context without a font draws in the toolkit's default, made for the call.
    CvAwtFont defaultFont{.name = kDefaultFontFace};
    std::shared_ptr<CvAwtDeviceFont> fallback;
    if (!dc->font) {
        fallback = cvAwtGetDeviceFont(defaultFont, kDefaultFontFace, kDefaultFontSize);
        dc->font = fallback.get();
    }
    // Java gives the baseline, cvDcText wants the top of the cell: y 20 with an ascent of 11
    // starts at 9.
    const int64_t top = int64_t{y} + g.translateY - dc->font->font.ascent();
    // The plain colour is passed, not the XOR ink, because text is not XORed.
    cvDcText(*dc, int64_t{x} + g.translateX, top, characters, cvPlatformDrawColorOf(g.color));
    // The default font dies with this call while the device context stays borrowed, so the pointer
    // to it must not remain selected.
    if (fallback)
        dc->font = nullptr;
}

CvAwtDrawResult cvAwtDrawImage(CvAwtGraphics& g, CvAwtImageRec& record, int32_t x, int32_t y) {
    CvAwtDC* dc = BeginImage(g, record);
    if (!dc)
        return CvAwtDrawResult::Done;
    CvAwtImageBase& image = *record.image;
    const CvBox drawn = DeviceBox(g, x, y, image.width, image.height);
    // Offscreen images and all XOR drawing go from picture to picture through the image's own
    // device context.
    if (image.kind == CvAwtImageKind::Offscreen || g.xorMode) {
        CvAwtDC* source = image.getMemoryDC();
        if (!source)
            return CvAwtDrawResult::NoContext;
        cvDcBitBlt(*dc, drawn.left, drawn.top, image.width, image.height, source->picture, 0, 0,
                   g.xorMode ? CvRasterOp::SourceInvert : CvRasterOp::SourceCopy);
        return CvAwtDrawResult::Done;
    }
    // Every destination here has 5-6-5 pixels, so a decoded image is always written by the
    // blits, which leave what the platform's mask raster operations would.
    auto& decoded = static_cast<CvAwtImage&>(image);
    // The cast above relies on the branch before it: an image that is not Offscreen is taken to be
    // a CvAwtImage.
    const CvBlitSource source = SourceOf(decoded);
    const CvBlitTarget target = TargetOf(dc->picture);
    const BlitClip clip = ClipFor(*dc, drawn);
    // Same order as in SourceOf, so the function chosen matches the kind of mask handed over.
    const auto blit = decoded.alpha ? cvBlendAlpha565 : decoded.mask ? cvBlitMasked565 : cvBlit565;
    blit(source, target, 0, 0, image.width, image.height, drawn.left, drawn.top, clip.list);
    // The blits write to memory directly, so a window's screen has to be told separately.
    cvDcTouched(*dc, drawn);
    return CvAwtDrawResult::Done;
}

CvAwtDrawResult cvAwtDrawImageScaled(CvAwtGraphics& g, CvAwtImageRec& record, int64_t x, int64_t y,
                                     int64_t w, int64_t h, int64_t sx, int64_t sy, int64_t sw,
                                     int64_t sh, bool mirrorX, bool mirrorY) {
    // Empty extents draw nothing, and the steps below can count on sizes of at least 1.
    if (w < 1 || h < 1 || sw < 1 || sh < 1)
        return CvAwtDrawResult::Done;
    CvAwtDC* dc = BeginImage(g, record);
    if (!dc)
        return CvAwtDrawResult::Done;
    CvAwtImageBase& image = *record.image;
    // These coordinates arrive in 64 bits, so the box is built here and not by DeviceBox, which
    // takes Java ints.
    const int64_t left = x + g.translateX, top = y + g.translateY;
    const CvBox to{left, top, left + w, top + h};
    const CvBox from{sx, sy, sx + sw, sy + sh};
    if (image.kind == CvAwtImageKind::Offscreen || g.xorMode) {
        CvAwtDC* source = image.getMemoryDC();
        if (!source)
            return CvAwtDrawResult::NoContext;
        cvDcStretchBlt(*dc, to, source->picture, from, mirrorX, mirrorY,
                       g.xorMode ? CvRasterOp::SourceInvert : CvRasterOp::SourceCopy);
        return CvAwtDrawResult::Done;
    }
    auto& decoded = static_cast<CvAwtImage&>(image);
    const BlitClip clip = ClipFor(*dc, to);
    // The scaled counterparts, chosen in the same order as for the unscaled drawing.
    const auto blit = decoded.alpha  ? cvBlendAlpha565Scaled
                      : decoded.mask ? cvBlitMasked565Scaled
                                     : cvBlit565Scaled;
    blit(SourceOf(decoded), TargetOf(dc->picture), to, from, mirrorX, mirrorY, clip.list);
    cvDcTouched(*dc, to);
    return CvAwtDrawResult::Done;
}

CvAwtDrawResult cvAwtDrawImageSized(CvAwtGraphics& g, CvAwtImageRec& record, int32_t x, int32_t y,
                                    int32_t w, int32_t h) {
    // Sizes of at least 1 also keep the divisions below from dividing by zero.
    if (!record.image || record.width < 1 || record.height < 1)
        return CvAwtDrawResult::Done;
    const int64_t width = record.width, height = record.height;
    int64_t drawnW = w, drawnH = h;
    if (w < 0 && h < 0) {
        drawnW = width;
        drawnH = height;
    } else if (w < 0) {
        // A negative size means "keep the proportions": a 200 x 100 image with h 50 is drawn 200 *
        // 50 / 100 = 100 wide. The division truncates, so a 1 x 100 image with h 50 gets width 0
        // and is not drawn.
        drawnW = width * h / height;
    } else if (h < 0) {
        drawnH = height * w / width;
    }
    // At its natural size the image takes the unscaled path.
    if (drawnW == width && drawnH == height)
        return cvAwtDrawImage(g, record, x, y);
    return cvAwtDrawImageScaled(g, record, x, y, drawnW, drawnH, 0, 0, width, height, false, false);
}

CvAwtDrawResult cvAwtDrawImageCorners(CvAwtGraphics& g, CvAwtImageRec& record, int32_t dx1,
                                      int32_t dy1, int32_t dx2, int32_t dy2, int32_t sx1,
                                      int32_t sy1, int32_t sx2, int32_t sy2) {
    // Differences of two Java ints can exceed 32 bits, so they are taken in 64.
    const int64_t dw = int64_t{dx2} - dx1, dh = int64_t{dy2} - dy1;
    const int64_t sw = int64_t{sx2} - sx1, sh = int64_t{sy2} - sy1;
    // Mirrored when exactly one of the two runs backwards; two reversals cancel out. Destination x
    // 10 to 0 with source x 0 to 5 gives dw -10 and sw 5: a box from 0, 10 wide, mirrored.
    const bool mirrorX = (sw < 0) != (dw < 0), mirrorY = (sh < 0) != (dh < 0);
    return cvAwtDrawImageScaled(g, record, std::min(dx1, dx2), std::min(dy1, dy2),
                                dw < 0 ? -dw : dw, dh < 0 ? -dh : dh, std::min(sx1, sx2),
                                std::min(sy1, sy2), sw < 0 ? -sw : sw, sh < 0 ? -sh : sh, mirrorX,
                                mirrorY);
}
