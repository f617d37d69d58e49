#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

class DrawnWindow;
class Font;
class Picture;

/// Draws into a picture, or at any time into a window. Every call takes effect at once, so it may
/// be mixed with direct access to the pixels. A null picture swallows everything.
class DrawContext {
public:
    explicit DrawContext(const Picture& picture);
    explicit DrawContext(DrawnWindow& window);
    ~DrawContext();

    const Picture& target() const;

    void SetClip(const Rect& rect);
    void ResetClip();
    /// The part of the target that can be drawn on.
    Rect clip() const;
    bool IsVisible(const Rect& rect) const { return !Intersection(rect, clip()).empty(); }

    /// For artwork: lines and shapes get soft edges, and lines round ends and this width.
    void SetSmooth(int lineWidth);

    void Fill(const Rect& rect, Color color);
    /// Inverts every other pixel, as a checkerboard. Doing it twice restores them.
    void InvertHalftone(const Rect& rect);
    void Line(Point from, Point to, Color color);
    void Polyline(std::span<const Point> points, Color color);
    /// The corners lie between pixels, so polygons that share an edge neither overlap nor gape.
    void FillPolygon(std::span<const Point> corners, Color color);
    void Ellipse(const Rect& rect, Color color);
    void FillEllipse(const Rect& rect, Color color);
    /// `origin` is the top left corner of the first character's cell.
    void Text(Point origin, std::string_view text, const Font& font, Color color);
    /// Copies, or blends when the source has alpha.
    void Copy(Point to, const Picture& source, const Rect& from);
    /// Moves the pixels inside `area`; those that are uncovered keep their colour.
    void Scroll(const Rect& area, int dx, int dy);
    /// Says that pixels of the area were changed through the target's rows, so that a window's
    /// screen follows them.
    void MarkChanged(const Rect& area);

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace platform
