/*
 * Turns a tree of frameset boxes into child frames and starts loading their documents. The walk
 * over the tree takes a frameset before its children: the frameset's grid is worked out and its
 * frame divided, then the resulting child frames are handed to the child boxes, which the walk
 * reaches next. A FRAME box that has received a frame gets its name and a request for its source.
 * A source that cannot be used leads to a blank page, while running out of memory is reported to
 * the caller.
 */
#include "page/box_building/sub_documents.h"

#include "layout/boxes/frame_grid.h"
#include "layout/layout.h"
#include "markup/frame_markup.h"
#include "markup/text_decoding.h"
#include "net/resource/resource_request.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/parse_job.h"

namespace {

// An empty list is stored as "*". The result is null when the text cannot be interned, which
// TFramesetBox_Layout checks.
TAtom* InternLengthList(std::string_view text) {
    return TAtom_Intern(text.empty() ? "*" : text);
}

/// The bar after a row or a column looks as the last frame in it says. Any can lock it.
void FillBorders(const TFramesetBox& frameset, TSavedViewState& state) {
    // Children fill the grid row by row. Counting stops at the last cell, so children beyond the
    // grid have no say in the borders.
    int cell = 0;
    for (const TBox* child = frameset.first(); child && cell < state.colCount * state.rowCount;
         child = child->next(), ++cell) {
        const auto* frame = box_cast<TFrameBox>(child);
        const TFrameBorder& own = frame ? frame->border : child->as<TFramesetBox>().attrs.border;
        // The borders array holds the columns first and then the rows. With 3 columns and 2 rows,
        // cell 4 lies in column 1 and row 1, so it writes entries 1 and 3 + 1 = 4.
        for (const int track : {cell % state.colCount, state.colCount + cell / state.colCount}) {
            TFrameBorder& border = state.borders[track];
            border = {.color = own.color,
                      .visible = own.visible,
                      .noResize = own.noResize || border.noResize};
        }
    }
}

// Pairs child boxes with child frames in order and stops when either runs out. Boxes left over
// keep the frame pointer they had.
void HandOutChildFrames(const TFramesetBox& frameset) {
    const TPageFrameCalls& calls = TPage_FrameCalls();
    TFrame* frame = calls.firstChild(*frameset.frame);
    for (TBox* child = frameset.first(); child && frame;
         child = child->next(), frame = calls.nextSibling(*frame)) {
        if (auto* nested = box_cast<TFramesetBox>(child))
            nested->frame = frame;
        else
            child->as<TFrameBox>().description.frame = frame;
    }
}

bool TFramesetBox_Layout(TLayout& layout, const TFramesetBox& frameset) {
    const std::string_view rows = layout.text->view(frameset.attrs.rows);
    const std::string_view columns = layout.text->view(frameset.attrs.columns);
    TSavedViewState state;
    // Runs on every way out, so the state is also cleared when one of the checks below returns
    // early.
    const ScopeExit clear{[&] { TSavedViewState_Clear(state); }};
    state.rowsText = InternLengthList(rows);
    state.colsText = InternLengthList(columns);
    state.rowCount = TLengthList_ParseAndDistribute(rows);
    state.colCount = TLengthList_ParseAndDistribute(columns);
    state.borderWidth = frameset.attrs.borderWidth;
    // The product is taken in 64 bits because two large int counts could overflow before the
    // comparison. The check has to come before FillBorders, which indexes the borders by these
    // counts.
    if (!state.rowsText || !state.colsText ||
        int64_t{state.rowCount} * state.colCount > kMaxFramesPerWindow)
        return false;
    FillBorders(frameset, state);

    // Read before the flag is set below, so the first frameset of a layout passes false and those
    // divided after it pass true.
    const bool nested = layout.flags.has(LayoutFlag::HoldsFrameset);
    if (!TPage_FrameCalls().divideFrame(*frameset.frame, state, nested))
        return false;
    // Must follow divideFrame, since it hands out the child frames that the division leaves under
    // this frame.
    HandOutChildFrames(frameset);
    layout.flags.set(LayoutFlag::HoldsFrameset);
    return true;
}

Status RequestSource(TLayout& layout, const TFrameDescription& description, ResourceFlag kind) {
    const std::string_view source = layout.text->view(description.source);
    // NotFound makes the caller show a blank page.
    if (source.empty())
        return Status::NotFound;
    TFrame& parent = *layout.frame;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    TPageFrame& page = calls.page(parent);
    ScopedAtom url;
    // Relative sources are resolved against the base URL of the parse job in progress, so the page
    // must have a current job when this runs.
    Status status = TDocUrl_ResolveAttr(TParseJob_GetBaseUrl(*page.parseJobs->current), source,
                                        layout.text->textCharset, parent, url);
    if (status != Status::Ok)
        return status;
    ScopedRequest request;
    status = TResourceRequest_Init(request, calls.cacheMode(parent) | kind, HttpMethod::Get,
                                   url.get(), calls.url(parent), *page.resources);
    // Ok means that the load was asked for, not that the document has arrived.
    if (status == Status::Ok) {
        TResourceRequest_SetRequester(request, calls.url(parent));
        calls.setScrollbarPolicy(*description.frame, description.policy);
        calls.requestLoad(*description.frame, &parent, request);
    }
    return status;
}

}  // namespace

bool TFrameset_LoadFrames(TLayout& layout, TFramesetBox& root) {
    // On a move through the history, the history restores the frames as the user left them.
    if (TPage_FrameCalls().contentFlags(*layout.frame).hasAny(kHistoryMoveFlags))
        return true;
    // The &= below evaluates its right side even when complete is already false, so one failure
    // does not stop the remaining frames. A && in its place would.
    bool complete = true;
    // Boxes beyond the cells of their frameset have no frame.
    for (const TBox* box = &root; box; box = TNodePool_NextInOrder(box)) {
        if (const auto* frameset = box_cast<TFramesetBox>(box)) {
            complete &= !frameset->frame || TFramesetBox_Layout(layout, *frameset);
        } else {
            const TFrameDescription& description = box->as<TFrameBox>().description;
            complete &=
                !description.frame || TFrameBox_Load(layout, description, ResourceFlag::Frame);
        }
    }
    return complete;
}

// The description must already have its frame, which is dereferenced without a test;
// TFrameset_LoadFrames checks it first.
bool TFrameBox_Load(TLayout& layout, const TFrameDescription& description, ResourceFlag kind) {
    TFrame& frame = *description.frame;
    const ScopedAtom name{TAtom_Intern(layout.text->view(description.name))};
    if (!name)
        return false;
    TPage_FrameCalls().setName(frame, name.get());
    const Status status = RequestSource(layout, description, kind);
    // Ok and OutOfMemory are final. Any other status falls through to the blank page and counts as
    // success.
    if (status == Status::Ok || status == Status::OutOfMemory)
        return status == Status::Ok;
    TPage_FrameCalls().loadBlankPage(frame, TPage_FrameCalls().url(*layout.frame));
    return true;
}
