/*
 * Shows an engine frame through a back buffer and turns the window's input into calls of the
 * engine. Dirty areas gather in InvalidateDirect until OnPaintDirty has the engine draw them into
 * the buffer and copies them to the window; OnPaint only repeats what the buffer holds. Scroll
 * bars, wheel and dragging end in the engine's scroll functions, and the position is read back
 * from the frame. The windows form a tree, with the frameset's cells and the inline frames as
 * owned children, and searching and layout go down it by recursion.
 */
#include "shell/app/page_wnd.h"

#include "core/frame.h"
#include "core/host/entry_points.h"
#include "shell/app/app.h"
#include "shell/app/first_screen.h"
#include "shell/app/host.h"
#include "shell/frame/frame_border.h"
#include "shell/frame/main_frame.h"
#include "shell/host_tables/draw_context.h"

using platform::Point;
using platform::Rect;
using platform::ScrollAction;

namespace {

constexpr int kLineStepPercent = 10;
constexpr int kPageStepPercent = 90;
constexpr int kSmallestBuffer = 16;

/// Where the view must start on one axis. `crossesOtherAxis`: it overlaps the target on the other.
int64_t StartToReveal(int64_t view, int64_t viewLength, int64_t target, int64_t targetLength,
                      bool crossesOtherAxis, bool partial) {
    const int64_t viewEnd = view + viewLength;
    const int64_t targetEnd = target + targetLength;
    // The view stays only when the target also meets it on the other axis; otherwise this axis is
    // moved as well, even if the target fits here.
    if (target >= view && targetEnd <= viewEnd && crossesOtherAxis)
        return view;
    // A target longer than the view shows its start. With a view of 200 at 100, a partial target
    // of 40 at 80 crosses the near edge and gives 80.
    if (targetLength > viewLength || (partial && target < view && targetEnd > view))
        return target;
    // For the same view a target of 40 at 280 gives 320 - 200 = 120, which puts the target's end
    // at the view's end.
    if (partial && target < viewEnd && targetEnd > viewEnd)
        return targetEnd - viewLength;
    // A target of 40 at 350 gives 350 - 80 = 270, with 80 free on either side. Near the page's
    // start the result can be negative; ScrollPageTo raises it to 0.
    return target + (targetLength - viewLength) / 2;
}

}  // namespace

// The empty size becomes the smallest buffer, so there is a picture to draw into before the first
// OnSize.
CPageWnd::CPageWnd(platform::Window& parent) : DrawnWindow{parent} {
    RecognizeTapAndHold();
    CreateBackBuffer({});
}

// Defined here, where CFrameBorderWnd is a complete type, as deleting the borders requires.
CPageWnd::~CPageWnd() = default;

CPageWnd* CPageWnd::FindByPage(const TFrame& shown) {
    if (frame == &shown)
        return this;
    for (const auto& cell : cells_) {
        if (CPageWnd* found = cell->FindByPage(shown))
            return found;
    }
    for (const auto& inlineFrame : inlineFrames_) {
        if (CPageWnd* found = inlineFrame->page.FindByPage(shown))
            return found;
    }
    return nullptr;
}

// The buffer includes the room of the scroll bars, so they come and go without losing it.
void CPageWnd::OnSize(platform::Size) {
    CreateBackBuffer(Bounds().size());
}

void CPageWnd::CreateBackBuffer(platform::Size size) {
    size = {std::max(size.width, kSmallestBuffer), std::max(size.height, kSmallestBuffer)};
    if (size == backBuffer_.size())
        return;
    // The old picture is copied over, so what was shown stays until the engine paints again. It is
    // replaced even when the new one could not be made, and the host then learns of it through the
    // flag.
    const platform::Picture buffer{size, platform::PixelFormat::Rgb565};
    platform::DrawContext{buffer}.Copy({}, backBuffer_, backBuffer_.bounds());
    backBuffer_ = buffer;
    if (!backBuffer_)
        Shell_GetBrowserHost().lowMemoryPending = true;
}

void CPageWnd::OnPaint(platform::DrawContext& context, const Rect& area) {
    context.Copy(area.origin(), backBuffer_, area);
}

void CPageWnd::BlitBackBuffer(const Rect& area) {
    if (area.empty())
        return;
    platform::DrawContext{*this}.Copy(area.origin(), backBuffer_, area);
    if (frame)
        Shell_NoteFramePainted(*frame);
}

void CPageWnd::InvalidateDirect(const TRect& area) {
    // Beyond this, painting everything between the pieces is quicker than walking the page for
    // each.
    constexpr size_t kMostPieces = 16;
    // Once the flag is set nothing more is added to the region, while the bounds go on growing, so
    // they cover what was noted since the last OnPaintDirty.
    regionIncomplete_ = regionIncomplete_ || invalid_.rects.size() >= kMostPieces ||
                        !TRegion_AddRect(invalid_, area);
    invalidBounds_ = TRect_Union(invalidBounds_, area);
}

void CPageWnd::OnPaintDirty() {
    // The areas are taken out and the notes cleared before painting, so an area noted while the
    // engine paints is kept for the next call.
    std::vector<TRect> areas{invalid_.rects.begin(), invalid_.rects.end()};
    if (std::exchange(regionIncomplete_, false))
        areas = {invalidBounds_};
    TRegion_Clear(invalid_);
    invalidBounds_ = {};
    for (const TRect& area : areas) {
        CDrawContext context{backBuffer_};
        context.SetClip(ToPlatform(area));
        TFrame_Paint(Shell_GetEngine(), frame, &context, area);
        BlitBackBuffer(platform::Intersection(ToPlatform(area), backBuffer_.bounds()));
    }
}

void CPageWnd::OnVScroll(ScrollAction action, int position) {
    ScrollAlong(platform::Axis::Vertical, action, position);
}

void CPageWnd::OnHScroll(ScrollAction action, int position) {
    ScrollAlong(platform::Axis::Horizontal, action, position);
}

void CPageWnd::ScrollAlong(platform::Axis axis, ScrollAction action, int position) {
    if (!frame)
        return;
    const bool vertical = axis == platform::Axis::Vertical;
    const int length = vertical ? ClientSize().height : ClientSize().width;
    TPoint origin = TFrame_GetScrollPosition(*frame);
    int32_t& start = vertical ? origin.y : origin.x;
    // With 300 pixels in view a line is 30 and a page 270, which leaves 30 of the old view
    // visible. `start` refers into `origin`, so the other axis is passed on unchanged.
    const auto step = [&](int percent) { start = SaturatingAdd(start, length * percent / 100); };
    switch (action) {
    case ScrollAction::LineBack: step(-kLineStepPercent); break;
    case ScrollAction::LineForward: step(kLineStepPercent); break;
    case ScrollAction::PageBack: step(-kPageStepPercent); break;
    case ScrollAction::PageForward: step(kPageStepPercent); break;
    case ScrollAction::Track: start = position; break;
    case ScrollAction::ToStart: start = 0; break;
    // The content's length lies past the last useful start. ScrollPageTo corrects only negative
    // values, so limiting this end is left to the engine.
    case ScrollAction::ToEnd:
        start = vertical ? frame->view.contentHeight : frame->view.contentWidth;
        break;
    }
    ScrollPageTo(origin.x, origin.y);
}

void CPageWnd::ScrollPageTo(int x, int y) {
    TFrame_ScrollToForHost(Shell_GetEngine(), frame, std::max(x, 0), std::max(y, 0));
}

// A frame that cannot move leaves the wheel to the page around it.
bool CPageWnd::OnWheel(Point distance) {
    if (!frame)
        return false;
    const TPoint before = TFrame_GetScrollPosition(*frame);
    TFrame_ScrollByForHost(Shell_GetEngine(), frame, distance.x, distance.y);
    return TFrame_GetScrollPosition(*frame) != before;
}

void CPageWnd::OnLButtonDown(Point point) {
    lastPoint_ = point;
    SetFocus();
    // OnMouseMove takes a held capture as the sign that a drag is going on.
    SetCapture();
    if (!Shell_GetMainFrame().IsInScrollMode())
        TWindow_PointerDown(Shell_GetEngine(), frame, point.x, point.y);
}

void CPageWnd::OnMouseMove(Point point) {
    if (!Captured()) {
        TWindow_PointerMove(Shell_GetEngine(), frame, point.x, point.y);
    } else if (Shell_GetMainFrame().IsInScrollMode()) {
        // The page follows the pointer: a move from y 200 to y 180 scrolls by 20.
        const Point last = std::exchange(lastPoint_, point);
        TFrame_ScrollByForHost(Shell_GetEngine(), frame, last.x - point.x, last.y - point.y);
    } else {
        TWindow_PointerDrag(Shell_GetEngine(), frame, point.x, point.y);
    }
}

void CPageWnd::OnLButtonUp(Point point) {
    ReleaseCapture();
    if (!Shell_GetMainFrame().IsInScrollMode())
        TWindow_PointerUp(Shell_GetEngine(), frame, point.x, point.y);
}

void CPageWnd::OnHold(Point point) {
    Shell_GetMainFrame().OnPageContextMenu(*this, point);
}

// `cells` needs one entry for each pair of row and column, since PlaceCells takes a cell for each.
// The windows stay owned by this one, so an answered pointer is valid until its cell is removed.
// The layout leaves the engine out because the new cells have no frame yet.
void CPageWnd::SetFrameset(const TFrameGrid& grid, std::span<THostPage*> cells) {
    grid_ = grid;
    for (THostPage*& cell : cells)
        cell = cells_.emplace_back(std::make_unique<CPageWnd>(static_cast<Window&>(*this))).get();
    CreateBorders();
    LayoutFrameset(Relayout::No);
}

void CPageWnd::CreateBorders() {
    borders_.clear();
    if (grid_->borderWidth <= 0)
        return;
    // Borders lie only between tracks: 3 rows and 2 columns make 2 + 1 of them.
    for (int row = 0; row + 1 < grid_->rowCount; ++row)
        borders_.push_back(std::make_unique<CFrameBorderWnd>(*this, BorderKind::BelowRow, row));
    for (int column = 0; column + 1 < grid_->colCount; ++column)
        borders_.push_back(
            std::make_unique<CFrameBorderWnd>(*this, BorderKind::AfterColumn, column));
}

void CPageWnd::RemoveCell(const CPageWnd& cell) {
    // Without the grid LayoutFrameset skips PlaceCells, which would otherwise step past the end of
    // the shortened `cells_`.
    grid_.reset();
    borders_.clear();
    std::erase_if(cells_, [&](const auto& listed) { return listed.get() == &cell; });
}

// The list holds pointers, so the answered reference stays valid when the list grows.
CPageWnd::InlineFrame& CPageWnd::AddInlineFrame() {
    return *inlineFrames_.emplace_back(std::make_unique<InlineFrame>(*this));
}

void CPageWnd::RemoveInlineFrame(const CPageWnd& page) {
    std::erase_if(inlineFrames_, [&](const auto& listed) { return &listed->page == &page; });
}

void CPageWnd::LayoutFrameset(Relayout relayout) {
    if (relayout == Relayout::Yes)
        TFrame_RelayoutView(Shell_GetEngine(), frame);
    for (const auto& inlineFrame : inlineFrames_)
        inlineFrame->page.LayoutFrameset(relayout);
    if (grid_)
        PlaceCells(relayout);
}

void CPageWnd::PlaceCells(Relayout relayout) {
    TFrameGrid_Resize(*grid_, Bounds().width, Bounds().height);
    // The cells are stored row by row, just as this walk takes them. Columns of 100 and 136 with a
    // border of 4 start at 0 and 104.
    auto cell = cells_.begin();
    int y = 0;
    for (const TFrameTrack& row : grid_->rows()) {
        int x = 0;
        for (const TFrameTrack& column : grid_->columns()) {
            (*cell)->SetBounds({x, y, column.size, row.size});
            (*cell++)->LayoutFrameset(relayout);
            x += column.size + grid_->borderWidth;
        }
        y += row.size + grid_->borderWidth;
    }
    // Borders come last, when the tracks have their new sizes.
    for (const auto& border : borders_)
        border->Place();
}

void Shell_ScrollRectIntoView(CPageWnd& page, const TRect& view, const TRect& target,
                              bool partial) {
    // Shared rows matter to the horizontal axis and shared columns to the vertical one. Touching
    // is not sharing: a target that begins at the view's bottom has no row in common with it.
    const bool sharesRows = target.y < view.bottom() && view.y < target.bottom();
    const bool sharesColumns = target.x < view.right() && view.x < target.right();
    const TPoint start{
        Saturate32(StartToReveal(view.x, view.width, target.x, target.width, sharesRows, partial)),
        Saturate32(
            StartToReveal(view.y, view.height, target.y, target.height, sharesColumns, partial))};
    if (start != TPoint{view.x, view.y})
        page.ScrollPageTo(start.x, start.y);
}
