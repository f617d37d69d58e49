#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/geometry/rect.h"
#include "base/geometry/region.h"
#include "layout/boxes/frame_grid.h"
#include "layout/canvas/handles.h"
#include "platform/drawn_window.h"
#include "platform/picture.h"

class CFrameBorderWnd;
struct TElementBox;
struct TFrame;

/// Holds the page window of a browser window or of an inline frame.
struct CContainerWnd : platform::Window, THostContainer {
    explicit CContainerWnd(platform::Window& parent) : Window{parent} {}
};

struct SoftKey {
    TElementBox* action = nullptr;  ///< Null: the place is free.
    std::string label;
};
inline constexpr size_t kSoftKeyCount = 8;

/// Whether the engine lays its pages out anew along with the windows.
enum class Relayout { No, Yes };

/// Shows one engine frame. The engine draws into the back buffer, from which the window is
/// refreshed. It owns the windows of its frameset's cells and of its inline frames.
class CPageWnd : public platform::DrawnWindow, public THostPage {
public:
    struct InlineFrame;

    explicit CPageWnd(platform::Window& parent);
    ~CPageWnd() override;

    static CPageWnd& Of(THostPage* page) { return *static_cast<CPageWnd*>(page); }
    /// The window that shows the frame: this one or one inside it, else null.
    CPageWnd* FindByPage(const TFrame& shown);

    // Painting.

    const platform::Picture& backBuffer() const { return backBuffer_; }
    void BlitBackBuffer(const platform::Rect& area);
    /// Notes an area for the next OnPaintDirty.
    void InvalidateDirect(const TRect& area);
    /// Has the engine draw the invalid areas, and shows them.
    void OnPaintDirty();

    // Scrolling.

    void OnVScroll(platform::ScrollAction action, int position) override;
    void OnHScroll(platform::ScrollAction action, int position) override;
    void ScrollPageTo(int x, int y);

    // Frames inside this one.

    /// Makes the grid's cells, row by row, and answers them in `cells`.
    void SetFrameset(const TFrameGrid& grid, std::span<THostPage*> cells);
    /// Deletes a cell. What is left of the frameset is no longer laid out.
    void RemoveCell(const CPageWnd& cell);
    /// Null unless this is a whole frameset.
    TFrameGrid* grid() { return grid_ ? &*grid_ : nullptr; }
    InlineFrame& AddInlineFrame();
    void RemoveInlineFrame(const CPageWnd& page);
    /// Fits the page and the frames inside it to the window's size.
    void LayoutFrameset(Relayout relayout);

    TFrame* frame = nullptr;
    std::array<SoftKey, kSoftKeyCount> softKeys;

private:
    void CreateBackBuffer(platform::Size size);
    void CreateBorders();
    void PlaceCells(Relayout relayout);
    void ScrollAlong(platform::Axis axis, platform::ScrollAction action, int position);

    void OnSize(platform::Size size) override;
    void OnPaint(platform::DrawContext& context, const platform::Rect& area) override;
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnHold(platform::Point point) override;
    bool OnWheel(platform::Point distance) override;

    platform::Picture backBuffer_;
    TRegion invalid_;
    TRect invalidBounds_;
    bool regionIncomplete_ = false;
    platform::Point lastPoint_;

    std::optional<TFrameGrid> grid_;
    std::vector<std::unique_ptr<CPageWnd>> cells_;
    std::vector<std::unique_ptr<CFrameBorderWnd>> borders_;
    std::vector<std::unique_ptr<InlineFrame>> inlineFrames_;
};

struct CPageWnd::InlineFrame {
    explicit InlineFrame(CPageWnd& parent) : container{parent} {}
    CContainerWnd container;
    CPageWnd page{container};
};

/// Scrolls so that `target` is in `view`; both are in the page's coordinates. A target that is
/// outside goes to the middle, or with `partial`, when it crosses an edge, just inside that edge.
void Shell_ScrollRectIntoView(CPageWnd& page, const TRect& view, const TRect& target, bool partial);
