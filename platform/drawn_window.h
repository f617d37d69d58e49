#pragma once

#include "platform/picture.h"
#include "platform/window.h"

namespace platform {

class DrawContext;

inline constexpr int kScrollBarThickness = 13;

/// A window that draws itself. What a DrawContext draws on it stays in its backing picture, which
/// the screen is refreshed from; OnPaint is called only for what was invalidated or resized.
class DrawnWindow : public Window {
public:
    explicit DrawnWindow(Window& parent);

    /// Has OnPaint called for the area, from the event loop or by Update().
    void Invalidate(const Rect& area);
    void Invalidate() { Invalidate(Rect::At({}, ClientSize())); }
    void Update();
    /// The bounds of what is invalidated and not yet painted; empty when nothing is.
    Rect UpdateArea() const;
    /// Forgets what is invalidated, as if it had been painted.
    void Validate();
    /// Moves the pixels and the child windows, and invalidates what is uncovered.
    void ScrollContents(int dx, int dy);

    /// A scroll bar takes its room from the client area, so Size may arrive.
    void ShowScrollBar(Axis axis, bool shown);
    /// A line of that width in black around the client area and its scroll bars, which shrink
    /// by it; 0 draws none.
    void SetBorder(int width);
    /// `page` of `total` pixels are in view, from `position` on.
    void SetScrollInfo(Axis axis, int position, int page, int total);

    /// Holds PointerDown back until the pointer moves or is lifted; when it rests instead, the
    /// window gets Hold and nothing else of that tap.
    void RecognizeTapAndHold();

    /// The pixels of the backing picture: Rgb32 unless another format is asked for. What the
    /// window shows is kept through a change.
    void SetBackingFormat(PixelFormat format);

    struct Surface;
    Surface& surface() const;

protected:
    bool OnEvent(const Event& event) override;
    virtual void OnPaint(DrawContext&, const Rect& /*area*/) {}
    virtual void OnLButtonDown(Point) {}
    virtual void OnLButtonUp(Point) {}
    virtual void OnMouseMove(Point) {}
    virtual void OnHold(Point) {}
    virtual void OnCaptureChanged() {}
    virtual void OnVScroll(ScrollAction, int /*position*/) {}
    virtual void OnHScroll(ScrollAction, int /*position*/) {}
    virtual bool OnWheel(Point /*distance*/) { return false; }
};

}  // namespace platform
