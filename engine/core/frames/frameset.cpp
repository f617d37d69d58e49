/*
 * Splits a frame into a grid of child frames from the row and column texts in its frameset state.
 * TFrameset_Layout counts the tracks, checks the frame limit, has the host make a page for each
 * cell and then wraps each page in a child frame. A host with LayoutFrameBorders receives pixel
 * sizes computed here, while one without it receives the lengths and their kinds. TFrameset_Resize
 * serves only the first sort of host and reuses the children's pages.
 */
#include "core/frames/frameset.h"

#include "core/frame.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_stop.h"
#include "core/window.h"

namespace {

template <typename T>
using PerFrame = std::array<T, kMaxFramesPerWindow>;

/// The pixel sizes of a frameset's rows and columns in its frame's present size.
struct CellSizes {
    PerFrame<int> rows{};
    PerFrame<int> columns{};
};

// Meaningful only once TFrameset_Layout has stored both counts. The cast widens before the
// multiplication, not after it.
size_t CellCount(const TSavedViewState& state) {
    return static_cast<size_t>(state.rowCount) * state.colCount;
}

CellSizes TFrameset_ComputeSizes(TFrame& frame) {
    const TSavedViewState& state = frame.frameset;
    const TSize client = TFrame_GfxGetClientSize(frame);
    // Takes off the borders between tracks: 3 columns in 600 pixels with a border of 6 share 600 -
    // 2 * 6 = 588. The 64-bit arithmetic keeps a large border from overflowing before the result
    // is saturated.
    const auto room = [&](int extent, int count) {
        return Saturate32(extent - int64_t{count - 1} * state.borderWidth);
    };
    CellSizes sizes;
    TLengthList_ParseAndDistribute(TAtom_View(state.rowsText), room(client.height, state.rowCount),
                                   sizes.rows);
    TLengthList_ParseAndDistribute(TAtom_View(state.colsText), room(client.width, state.colCount),
                                   sizes.columns);
    return sizes;
}

// The borders array holds the columns first: with 2 columns and 3 rows, entries 0 and 1 are
// columns and 2 to 4 are rows. The result only borrows from state and sizes, so both must outlive
// it.
TFramesetGeometry GeometryOf(const TSavedViewState& state, const CellSizes& sizes) {
    return {
        .rowSizes = std::span{sizes.rows}.first(state.rowCount),
        .colSizes = std::span{sizes.columns}.first(state.colCount),
        .rowBorders = std::span{state.borders}.subspan(state.colCount, state.rowCount),
        .colBorders = std::span{state.borders}.first(state.colCount),
        .borderWidth = state.borderWidth,
    };
}

TFrameGrid TFrameset_BuildLayoutRecord(const TFrame& frame) {
    const TSavedViewState& state = frame.frameset;
    // With at least one row and one column and at most N cells, the tracks number at most N + 1,
    // reached by a single column of N rows.
    std::array<TLength, kMaxFramesPerWindow + 1> lengths;
    TLengthList_ParseKinds(TAtom_View(state.colsText), lengths);
    TLengthList_ParseKinds(TAtom_View(state.rowsText), std::span{lengths}.subspan(state.colCount));

    TFrameGrid grid;
    grid.colCount = state.colCount;
    grid.rowCount = state.rowCount;
    grid.borderWidth = state.borderWidth;
    for (int i = 0; i < state.colCount + state.rowCount; ++i) {
        const auto [value, kind] = lengths[i];
        // Only absolute lengths are pixels to zoom; the other kinds pass through unchanged.
        grid.tracks[i].value =
            kind == LengthKind::Absolute ? TFrame_ScaleZoom(frame, value) : value;
        grid.tracks[i].kind = kind;
        grid.tracks[i].border = state.borders[i];
    }
    return grid;
}

bool CreateCellWindows(TFrame& frame, std::span<THostPage*> cells) {
    if (!frame.window->gfx->LayoutFrameBorders)
        return TFrame_GfxCreateFrameset(frame, TFrameset_BuildLayoutRecord(frame), cells);
    const CellSizes sizes = TFrameset_ComputeSizes(frame);
    return TFrame_GfxLayoutFrameBorders(frame, GeometryOf(frame.frameset, sizes), cells);
}

/// The children go in front of any inline frames that the document made before its FRAMESET.
bool CreateCellFrames(TFrame& frame, std::span<THostPage*> cells) {
    // The link moves on to each new child, so the children keep cell order and the earlier ones
    // follow the last.
    TFrame** link = &frame.firstChild;
    for (size_t made = 0; made < cells.size(); ++made) {
        TFrame* child = TFrame_Create(*frame.frameClass, *frame.window, &frame, cells[made]);
        if (!child) {
            // The children made so far head the list and each stop unlinks one. If cell 2 of 4
            // fails, frames 0 and 1 are stopped here, and pages 2 and 3, which no frame owns, go
            // back to the host directly.
            for (size_t i = 0; i < made; ++i)
                TFrame_Stop(*frame.firstChild, StopMode::Destroy);
            for (THostPage* unused : cells.subspan(made))
                frame.window->gfx->DestroyFrameWindow(unused);
            return false;
        }
        child->nextSibling = std::exchange(*link, child);
        link = &child->nextSibling;
    }
    return true;
}

}  // namespace

bool TFrameset_Layout(TFrame& frame) {
    TSavedViewState& state = frame.frameset;
    TWindow& window = *frame.window;
    state.rowCount = TLengthList_ParseKinds(TAtom_View(state.rowsText));
    state.colCount = TLengthList_ParseKinds(TAtom_View(state.colsText));

    // The counts are the page's, so check them before the host makes a window for each cell.
    const int allowed = std::min(frame.frameClass->maxFramesPerWindow, kMaxFramesPerWindow);
    // Frames already in the window count too: a 2 by 3 grid in a window of 1 frame needs a limit
    // of at least 7.
    if (CellCount(state) + window.frameCount > static_cast<size_t>(allowed))
        return false;

    PerFrame<THostPage*> pages{};
    const std::span cells = std::span{pages}.first(CellCount(state));
    if (!CreateCellWindows(frame, cells) || !CreateCellFrames(frame, cells))
        return false;

    // A role held by some other frame stays where it is.
    for (TFrame** current : {&window.focusFrame, &window.selectionFrame}) {
        if (!*current || *current == &frame)
            *current = frame.firstChild;
    }
    return true;
}

void TFrameset_Resize(TFrame& frame) {
    if (!frame.window->gfx->LayoutFrameBorders)
        return;
    PerFrame<THostPage*> pages{};
    size_t count = 0;
    const size_t cells = CellCount(frame.frameset);
    // Inline frames made before the FRAMESET come after the cells, so stopping at the cell count
    // leaves them out.
    for (TFrame* child = frame.firstChild; child && count < cells; child = child->nextSibling)
        pages[count++] = child->hostPage;
    if (count == 0 || count < cells)
        return;

    const CellSizes sizes = TFrameset_ComputeSizes(frame);
    if (!TFrame_GfxCreateFrameBorders(frame, GeometryOf(frame.frameset, sizes),
                                      std::span{pages}.first(count)))
        return;
    for (TFrame* child = frame.firstChild; child; child = child->nextSibling)
        TFrame_Relayout(*child);
}
