/*
 * Draws shapes, text and pictures into a Picture, partly through a QPainter and partly by writing
 * its rows directly. Both ways reach the same pixels, because the painter's QImage shares them.
 * Drawing first goes through Touch, which refuses work outside the clip and, for a window's
 * context, schedules the repaint that brings the backing to the screen. Text on 5-6-5 pictures is
 * blended here instead of by Qt.
 */
#include "platform/draw_context.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPointer>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/qt/conversions.h"
#include "platform/qt/font_configuration.h"
#include "platform/qt/native_font.h"
#include "platform/qt/surface.h"

namespace platform {
namespace {

QPolygon ToPolygon(std::span<const Point> points) {
    QPolygon polygon;
    for (const Point point : points)
        polygon << ToQt(point);
    return polygon;
}

// Flips the pixels whose x + y is even: from x = 3, row 0 starts at 4 and row 1 at 3. The pattern
// hangs on the picture's origin, not the area's, so neighbouring areas join without a seam and a
// second call restores the first. The area must lie within the picture.
template <typename Pixel>
void InvertCheckerboard(const Picture& picture, const Rect& area, Pixel colorBits) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row = picture.Row<Pixel>(y);
        for (int x = area.x + (area.x + y) % 2; x < area.x + area.width; x += 2)
            row[x] ^= colorBits;
    }
}

// Fills `to` from the pixels dx, dy before it; both places must lie within the picture.
template <typename Pixel>
void MovePixels(const Picture& picture, const Rect& to, int dx, int dy) {
    for (int i = 0; i < to.height; ++i) {
        // Moving down starts at the bottom, so that no row is overwritten before it is read: with
        // dy = 2 and rows 2 to 4 to fill, row 4 takes row 2 before row 2 takes row 0. Overlap
        // within a row is left to memmove.
        const int y = dy > 0 ? to.y + to.height - 1 - i : to.y + i;
        std::memmove(&picture.Row<Pixel>(y)[to.x], &picture.Row<Pixel>(y - dy)[to.x - dx],
                     static_cast<size_t>(to.width) * sizeof(Pixel));
    }
}

/// One channel of a 5-6-5 pixel.
struct Channel565 {
    int shift;
    uint16_t mask;  ///< Also the largest level.
};
constexpr Channel565 kRed565{11, 0x1f}, kGreen565{5, 0x3f}, kBlue565{0, 0x1f};
constexpr int kFullCoverage = UINT8_MAX;

/// The 16-bit pixel that a fill of `color` leaves.
uint16_t Pixel565Of(Color color) {
    // Letting Qt convert the colour makes solid glyph pixels equal to those of Fill.
    QImage image{1, 1, QImage::Format_RGB16};
    image.fill(QColor{color});
    uint16_t pixel = 0;
    std::memcpy(&pixel, image.constBits(), sizeof pixel);
    return pixel;
}

// Qt blends glyphs into 16-bit pixels with a 5-bit coverage and truncates both terms, so a soft
// edge over its own colour comes out darker. Here each channel is a level of its own, weighed
// by the full coverage and rounded to the nearest level.
template <Channel565 kChannel>
uint16_t BlendLevel(uint16_t ink, uint16_t paper, int coverage) {
    const int inkLevel = ink >> kChannel.shift & kChannel.mask;
    const int paperLevel = paper >> kChannel.shift & kChannel.mask;
    // Adding half the divisor rounds to nearest: ink 31 on paper 0 at coverage 128 gives (3968 +
    // 127) / 255 = 16, where truncation gives 15. Equal ink and paper come out unchanged at any
    // coverage.
    const int level =
        (inkLevel * coverage + paperLevel * (kFullCoverage - coverage) + kFullCoverage / 2) /
        kFullCoverage;
    return static_cast<uint16_t>(level << kChannel.shift);
}

uint16_t Blend565(uint16_t ink, uint16_t paper, int coverage) {
    return BlendLevel<kRed565>(ink, paper, coverage) | BlendLevel<kGreen565>(ink, paper, coverage) |
           BlendLevel<kBlue565>(ink, paper, coverage);
}

struct PlacedGlyph {
    // Points at what GlyphOf returned, so it must stay valid until the whole text is drawn.
    const Font::Native::Glyph* glyph;
    Point origin;  ///< On the baseline.
};

/// Draws the glyphs in runs of one face.
void DrawGlyphs(QPainter& painter, std::span<const PlacedGlyph> glyphs) {
    while (!glyphs.empty()) {
        const QRawFont* face = glyphs.front().glyph->face;
        QList<quint32> indexes;
        QList<QPointF> positions;
        // A glyph run holds a single raw font, so a change of face starts a new run. The front
        // glyph matches its own face, so each round takes at least one.
        for (; !glyphs.empty() && glyphs.front().glyph->face == face; glyphs = glyphs.subspan(1)) {
            indexes << glyphs.front().glyph->index;
            positions << QPointF{ToQt(glyphs.front().origin)};
        }
        QGlyphRun run;
        run.setRawFont(*face);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun({}, run);
    }
}

/// Lays each glyph's coverage over what is there, in turn as a painter would, so that a text
/// drawn whole or in pieces comes out the same.
void BlendGlyphs565(const Picture& picture, const Rect& clip, std::span<const PlacedGlyph> glyphs,
                    uint16_t inkPixel) {
    for (const PlacedGlyph& glyph : glyphs) {
        const auto& [mask, offset] = Font::Native::CoverageOf(*glyph.glyph);
        const Point corner{glyph.origin.x + offset.x(), glyph.origin.y + offset.y()};
        // Keeps both the mask and the row within bounds. With the corner at x = 10 and the clip
        // starting at 13, weights begins three bytes into the mask's line.
        const Rect inked = Intersection(Rect::At(corner, FromQt(mask.size())), clip);
        for (int y = inked.y; y < inked.y + inked.height; ++y) {
            const uchar* weights = mask.constScanLine(y - corner.y) + (inked.x - corner.x);
            const auto row = picture.Row<uint16_t>(y).subspan(inked.x, inked.width);
            for (size_t x = 0; x < row.size(); ++x) {
                // Full and zero coverage give the same pixels as Blend565 would, without the
                // arithmetic.
                if (weights[x] == kFullCoverage)
                    row[x] = inkPixel;
                else if (weights[x] != 0)
                    row[x] = Blend565(inkPixel, row[x], weights[x]);
            }
        }
    }
}

}  // namespace

struct DrawContext::Native {
    Native(const Picture& target, QWidget* shownIn)
        : picture{target}, image{ToQt(picture)}, widget{shownIn}, clip{picture.bounds()} {
        // Without a picture the painter stays inactive, which is why SetClip and SetSmooth test
        // the target before using it.
        if (picture)
            painter.begin(&image);
    }

    /// Whether any of the area can be drawn on. If so, the screen will follow.
    bool Touch(const Rect& area) const {
        const Rect touched = Intersection(area, clip);
        // The widget is null for a context on a plain picture, and becomes null if the window's
        // surface is destroyed. Picture and widget coordinates agree, as the backing is shown from
        // the top left.
        if (widget && !touched.empty())
            widget->update(ToQt(touched));
        return !touched.empty();
    }

    bool BeginOutline(Color color) {
        // The shape's extent is not worked out, so the whole clip is scheduled for repainting.
        if (!Touch(clip))
            return false;
        painter.setPen({QColor{color}, static_cast<qreal>(lineWidth), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin});
        painter.setBrush(Qt::NoBrush);
        return true;
    }

    bool BeginFill(Color color) {
        if (!Touch(clip))
            return false;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor{color});
        return true;
    }

    // Small ellipses are lumpy unless they are smoothed.
    void DrawEllipse(const Rect& rect, qreal inset) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRectF{ToQt(rect)}.adjusted(inset, inset, -inset, -inset));
        // Goes back to hard edges unless SetSmooth has asked for a line width.
        painter.setRenderHint(QPainter::Antialiasing, lineWidth > 0);
    }

    /// What a fill of the colour leaves in 16-bit pixels; text comes in few colours.
    uint16_t Pixel565(Color color) {
        // Remembers the last colour. The empty optional differs from every colour, so the first
        // call converts.
        if (inkColor != color) {
            inkColor = color;
            inkPixel = Pixel565Of(color);
        }
        return inkPixel;
    }

    // The order of these three matters: image shares the pixels of picture and painter draws on
    // image, so each must be destroyed before what it rests on.
    Picture picture;
    QImage image;
    QPainter painter;
    QPointer<QWidget> widget;
    Rect clip;
    int lineWidth = 0;  // One pixel, hard-edged.
    std::optional<Color> inkColor;
    uint16_t inkPixel = 0;
};

DrawContext::DrawContext(const Picture& picture)
    : native_{std::make_unique<Native>(picture, nullptr)} {
    NoteFontsInUse();
}

// Draws on the backing as it is now. Backing replaces the picture when the size or format changes,
// so a context should not be kept across that.
DrawContext::DrawContext(DrawnWindow& window)
    : native_{std::make_unique<Native>(window.surface().Backing(), &window.surface())} {
    NoteFontsInUse();
}

DrawContext::~DrawContext() = default;

const Picture& DrawContext::target() const {
    return native_->picture;
}

void DrawContext::SetClip(const Rect& rect) {
    // Replaces the earlier clip instead of narrowing it. Staying within the bounds is what lets
    // the code that writes rows directly rely on the clip.
    native_->clip = Intersection(rect, target().bounds());
    if (target())
        native_->painter.setClipRect(ToQt(native_->clip));
}

void DrawContext::ResetClip() {
    SetClip(target().bounds());
}

Rect DrawContext::clip() const {
    return native_->clip;
}

void DrawContext::SetSmooth(int lineWidth) {
    native_->lineWidth = lineWidth;
    if (target())
        native_->painter.setRenderHint(QPainter::Antialiasing);
}

void DrawContext::Fill(const Rect& rect, Color color) {
    if (native_->Touch(rect))
        native_->painter.fillRect(ToQt(Intersection(rect, clip())), QColor{color});
}

void DrawContext::InvertHalftone(const Rect& rect) {
    if (!native_->Touch(rect))
        return;
    if (target().format() == PixelFormat::Rgb565)
        InvertCheckerboard<uint16_t>(target(), Intersection(rect, clip()), UINT16_MAX);
    else
        InvertCheckerboard<uint32_t>(target(), Intersection(rect, clip()), kWhite);
}

void DrawContext::Line(Point from, Point to, Color color) {
    const Point points[] = {from, to};
    Polyline(points, color);
}

void DrawContext::Polyline(std::span<const Point> points, Color color) {
    if (native_->BeginOutline(color))
        native_->painter.drawPolyline(ToPolygon(points));
}

void DrawContext::FillPolygon(std::span<const Point> corners, Color color) {
    if (native_->BeginFill(color))
        native_->painter.drawPolygon(ToPolygon(corners));
}

void DrawContext::Ellipse(const Rect& rect, Color color) {
    // The outline runs half its width inside the rectangle, so its outer edge meets the sides: 0.5
    // for a width of 0 or 1, 1.5 for 3.
    if (IsVisible(rect) && native_->BeginOutline(color))
        native_->DrawEllipse(rect, std::max(native_->lineWidth, 1) / 2.0);
}

void DrawContext::FillEllipse(const Rect& rect, Color color) {
    if (IsVisible(rect) && native_->BeginFill(color))
        native_->DrawEllipse(rect, 0);
}

// The origin is the top left of the text; the glyphs themselves are placed on the baseline.
void DrawContext::Text(Point origin, std::string_view text, const Font& font, Color color) {
    if (!native_->BeginOutline(color))
        return;
    std::vector<PlacedGlyph> glyphs;
    // A glyph may overhang its cell, but not by more than the font's height.
    const int overhang = font.spec().height;
    const int baseline = origin.y + font.ascent();
    // Wide enough for the advances of a very long text to add up. The cast to int below applies to
    // glyphs near the clip.
    int64_t x = origin.x;
    for (const char32_t character : ToQt(text).toUcs4()) {
        // With a clip from 0 to 100 and an overhang of 12, a glyph at 112 is still placed and one
        // at 113 ends the loop. Glyphs too far left are skipped but still move x along.
        if (x - overhang > clip().x + clip().width)
            break;
        const Font::Native::Glyph& glyph = font.native().GlyphOf(character);
        if (x + glyph.advance + overhang >= clip().x)
            glyphs.push_back({&glyph, {static_cast<int>(x), baseline}});
        x += glyph.advance;
    }
    if (target().format() == PixelFormat::Rgb565)
        BlendGlyphs565(target(), clip(), glyphs, native_->Pixel565(color));
    else
        DrawGlyphs(native_->painter, glyphs);
}

void DrawContext::Copy(Point to, const Picture& source, const Rect& from) {
    if (native_->Touch(Rect::At(to, from.size())))
        native_->painter.drawImage(ToQt(to), ToQt(source), ToQt(from));
}

void DrawContext::Scroll(const Rect& area, int dx, int dy) {
    const Rect from = Intersection(area, target().bounds());
    // Nothing of the area would remain in it, so the pixels are left for the caller to redraw. The
    // 64-bit values keep abs defined for the smallest int.
    if (std::abs(int64_t{dx}) >= from.width || std::abs(int64_t{dy}) >= from.height)
        return;
    const Rect moved{from.x + dx, from.y + dy, from.width, from.height};
    // Limits the move to places whose source is also in the area. For an area 100 wide and dx =
    // -10, columns 0 to 89 are filled from 10 to 99, and the last ten keep their old pixels.
    const Rect to = Intersection(Intersection(from, moved), clip());
    if (!native_->Touch(to))
        return;
    if (target().format() == PixelFormat::Rgb565)
        MovePixels<uint16_t>(target(), to, dx, dy);
    else
        MovePixels<uint32_t>(target(), to, dx, dy);
}

void DrawContext::MarkChanged(const Rect& area) {
    // Draws nothing; it schedules the repaint for pixels changed by other means.
    native_->Touch(area);
}

}  // namespace platform
