/*
 * Draws the bar between two neighbouring tracks of a frame grid and lets the user drag it. Looks
 * and behaviour come from the tracks on both sides, index_ and index_ + 1. A press freezes the
 * grid and lays a halftone line over the bar, and moves shift only that line. New sizes are
 * applied and the grid is thawed when the capture ends.
 */
#include "shell/frame/frame_border.h"

#include "platform/draw_context.h"
#include "shell/app/page_wnd.h"

using platform::Point;
using platform::Rect;

namespace {

constexpr TColor kBevelLight = 0xc0c0c0;
constexpr TColor kBevelShadow = 0x808080;

}  // namespace

CFrameBorderWnd::CFrameBorderWnd(CPageWnd& frameset, BorderKind kind, int index)
    : DrawnWindow{static_cast<platform::Window&>(frameset)},
      frameset_{frameset},
      vertical_{kind == BorderKind::AfterColumn},
      index_{static_cast<size_t>(index)} {
    // The grid must already hold the track after the bar, since IsFixed() reads both neighbours.
    if (!IsFixed())
        SetPointerShape(vertical_ ? platform::PointerShape::ResizeColumns
                                  : platform::PointerShape::ResizeRows);
}

std::span<TFrameTrack> CFrameBorderWnd::tracks() const {
    return vertical_ ? frameset_.grid()->columns() : frameset_.grid()->rows();
}

bool CFrameBorderWnd::IsFixed() const {
    return tracks()[index_].border.noResize || tracks()[index_ + 1].border.noResize;
}

int CFrameBorderWnd::Along(Point point) const {
    return vertical_ ? point.x : point.y;
}

void CFrameBorderWnd::Place() {
    const int thickness = frameset_.grid()->borderWidth;
    // Starting one thickness below zero makes up for the one the loop adds too many. With
    // thickness 4 and tracks of 100 and 50, bar 1 lies at -4 + 104 + 54 = 154.
    int start = -thickness;
    for (const TFrameTrack& track : tracks().first(index_ + 1))
        start += thickness + track.size;
    const platform::Size room = frameset_.Bounds().size();
    SetBounds(vertical_ ? Rect{start, 0, thickness, room.height}
                        : Rect{0, start, room.width, thickness});
}

void CFrameBorderWnd::OnPaint(platform::DrawContext& context, const Rect& area) {
    const TFrameBorder& border = tracks()[index_].border;
    const bool bevel = border.visible || tracks()[index_ + 1].border.visible;
    context.Fill(area, bevel ? border.color : kWhite);
    if (!bevel)
        return;
    const auto [width, height] = ClientSize();
    // In a bar 6 pixels thick the lines fall at 0, 1, 4 and 5, and the fill shows between them.
    const int last = Along({width, height}) - 1;
    const std::pair<int, TColor> lines[] = {
        {0, kBevelLight}, {1, kWhite}, {last - 1, kBevelShadow}, {last, kBlack}};
    for (const auto& [at, color] : lines)
        context.Fill(vertical_ ? Rect{at, 0, 1, height} : Rect{0, at, width, 1}, color);
}

void CFrameBorderWnd::OnLButtonDown(Point point) {
    if (IsFixed())
        return;
    SetCapture();
    frameset_.grid()->frozen = true;
    dragStart_ = Along(point);
    dragDistance_ = 0;
    platform::DrawnWindow& line = dragLine_.emplace(static_cast<platform::Window&>(frameset_));
    line.SetBounds(Bounds());
    platform::DrawContext{line}.InvertHalftone(Rect::At({}, line.ClientSize()));
}

void CFrameBorderWnd::OnMouseMove(Point point) {
    if (!dragLine_)
        return;
    // The bar itself stays put during the drag, so this is the distance from the press, not from
    // the last move.
    dragDistance_ = Along(point) - dragStart_;
    const Point home = Bounds().origin();
    dragLine_->Move(vertical_ ? Point{home.x + dragDistance_, 0}
                              : Point{0, home.y + dragDistance_});
}

void CFrameBorderWnd::OnLButtonUp(Point) {
    if (Captured() == this)
        ReleaseCapture();
}

void CFrameBorderWnd::OnCaptureChanged() {
    dragLine_.reset();
    int& before = tracks()[index_].size;
    int& after = tracks()[index_ + 1].size;
    // What one track gains the other loses, so their sum is kept. A drag that would use up either
    // is dropped whole, not cut short: with 100 and 50, a distance of 49 gives 149 and 1, while 50
    // changes nothing.
    if (dragDistance_ != 0 && before + dragDistance_ > 0 && after - dragDistance_ > 0) {
        before += dragDistance_;
        after -= dragDistance_;
        frameset_.LayoutFrameset(Relayout::Yes);
    }
    frameset_.grid()->frozen = false;
    TFrameGrid_ResetSizes(*frameset_.grid(), vertical_);
}
