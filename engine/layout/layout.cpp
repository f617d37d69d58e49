/*
 * Decides when a view's boxes are laid out and what has to follow each time.
 * TLayout_IncrementalRelayout runs one slice per tick, while TLayout_Relayout runs a whole pass at
 * once; both set the walk with BeginPass and go through RunPass, which also brings the view up to
 * date. The walk in `slicedWalk` carries a pass from one tick to the next, and the flags and
 * `pace` decide whether another may begin. TLayout_Init has to come first, since the switches are
 * read through the options and the frame.
 */
#include "layout/layout.h"

#include <algorithm>
#include <utility>

#include "base/port/system.h"
#include "base/scope.h"
#include "layout/images/doc_images.h"
#include "layout/layout_pass.h"
#include "layout/paint/paint.h"
#include "layout/table/table_layout.h"
#include "layout/viewport.h"
#include "style/document_calls.h"

namespace {

bool HasSwitch(const TLayout& layout, ViewSwitch which) {
    return layout.options->frameCalls.viewSwitches(*layout.frame).has(which);
}

bool IsSliced(const TLayout& layout) {
    return layout.options->sliceBudget != kUnlimitedBudget;
}

// TLayout_LayoutSliced empties the walk when a pass ends or fails, so a node here means that a
// pass stopped between two slices.
bool PassIsRunning(const TLayout& layout) {
    return layout.slicedWalk.node;
}

/// Brings all that depends on the boxes' places up to date.
void PresentLayout(TLayout& layout, LayoutRequest request) {
    TLayout_ComputeContentSize(layout);
    if (HasSwitch(layout, ViewSwitch::DisplayOff))
        return;
    const TLayoutFrameCalls& calls = layout.options->frameCalls;
    calls.followLayout(*layout.frame, request);
    TPaint_RepaintView(layout);
    calls.resumeMotion(*layout.document, TView_GetVisibleContentRect(*layout.view));
}

/// Sets the walk where the next pass has to start; nowhere when all is laid out.
void BeginPass(TLayout& layout, bool fromRoot) {
    layout.slicedWalk = {fromRoot ? TLayout_GetRootBox(layout) : TLayout_FindRestartPoint(layout)};
    // The search can answer the root as well, for instance for an area that holds floats, so the
    // box is compared rather than `fromRoot`.
    if (layout.slicedWalk.node && layout.slicedWalk.node == TLayout_GetRootBox(layout))
        TLayout_NoteWholePass(layout);
    // Cleared as the pass begins, not as it ends: boxes added between its slices set BoxesAdded
    // again and so get a pass of their own.
    layout.flags.clear(LayoutFlag::BoxesAdded | LayoutFlag::Restart);
    layout.pace.boxCountAtLastPass = layout.pace.boxCount;
    layout.pace.lastPassCost = 0;
}

/// Lays out one slice, whose lines all measure with one canvas rather than each asking the source
/// for its own.
bool LayOutSlice(TLayout& layout, LayoutRequest request, Millis budget) {
    const TCanvas outer =
        std::exchange(layout.measuringCanvas, layout.options->canvas.measure(*layout.frame));
    const ScopeExit restore{[&] { layout.measuringCanvas = outer; }};
    return TLayout_LayoutSliced(layout, layout.slicedWalk, request, budget);
}

bool RunPass(TLayout& layout, LayoutRequest request, Millis budget) {
    const Tick start = TPlat_GetTickCount();
    // With nothing to lay out the slice is skipped and counts as a success, and the flags and the
    // view are still brought up to date.
    const bool ok = !PassIsRunning(layout) || LayOutSlice(layout, request, budget);
    // A pass that failed is not tried again until there is more to lay out.
    if (!ok || (layout.flags.has(LayoutFlag::DocumentComplete) && !PassIsRunning(layout) &&
                !layout.flags.has(LayoutFlag::BoxesAdded)))
        layout.flags.set(LayoutFlag::Complete);
    PresentLayout(layout, request);
    // Read after the view was presented, so the cost includes painting. It adds up over the slices
    // of a pass, as only BeginPass sets it to zero.
    layout.pace.lastSliceEnd = TPlat_GetTickCount();
    layout.pace.lastPassCost += TTick_Between(start, layout.pace.lastSliceEnd);
    return ok;
}

/// A pass can cost as much as the whole document: an open table is laid out again, a float sends it
/// back to the root, and the view is painted. So while a large document loads, the next pass waits
/// until the document has doubled or a pause has gone by that is long beside the last pass.
bool NextPassIsDue(const TLayout& layout) {
    constexpr uint32_t kSmallDocumentBoxes = 256;
    constexpr Millis kShortestPause = 100;
    constexpr int kPausePerPassCost = 8;

    const TLayoutPace& pace = layout.pace;
    const Millis pause = TPlat_MillisSince(pace.lastSliceEnd);
    // With 1000 boxes the next pass may start at once if the last began with 500 or fewer.
    if (pace.boxCount < kSmallDocumentBoxes || pace.boxCount / 2 >= pace.boxCountAtLastPass)
        return true;
    // A complete document no longer grows by doubling, so new boxes go at once and a mere restart
    // waits only as long as the last pass took.
    if (layout.flags.has(LayoutFlag::DocumentComplete))
        return layout.flags.has(LayoutFlag::BoxesAdded) || pause >= pace.lastPassCost;
    // After a pass of 30 ms the pause has to reach 240 ms; after one of 5 ms the shortest pause of
    // 100 ms decides.
    return pause >= kShortestPause && pause / kPausePerPassCost >= pace.lastPassCost;
}

// A hidden window gets no slices: its pass begins when the document is complete and then runs to
// its end, as does one already under way when the window is hidden.
Millis SliceBudget(const TLayout& layout) {
    if (HasSwitch(layout, ViewSwitch::Hidden))
        return kUnlimitedBudget;
    return TView_IsScreenFilled(*layout.view) ? layout.options->screenFilledBudget
                                              : layout.options->sliceBudget;
}

/// A frameset's frames are made once, when all of it is known.
bool LoadFramesOnce(TLayout& layout, TFramesetBox& root, LayoutRequest request) {
    const bool complete =
        request == LayoutRequest::NewContent || layout.flags.has(LayoutFlag::DocumentComplete);
    // Putting the frames off also answers true, since false stands for a failure. HoldsFrameset is
    // only read here, so making them once rests on its being set when they are made.
    if (!complete || layout.flags.has(LayoutFlag::HoldsFrameset) ||
        HasSwitch(layout, ViewSwitch::DisplayOff))
        return true;
    return layout.options->loadFrames(layout, root);
}

}  // namespace

// Keeps the addresses of all its arguments, so they have to outlive the layout. The frame and
// style calls must already be filled in, as two of them are used here.
void TLayout_Init(TLayout& layout, const TLayoutOptions& options, TFrame& frame, TView& view,
                  TDocument& document, TDocImages& images) {
    layout.options = &options;
    layout.frame = &frame;
    layout.view = &view;
    layout.document = &document;
    layout.images = &images;
    layout.scales = &options.frameCalls.windowScales(frame);
    layout.declarations = &TStyle_DocumentCalls().declarations(document);
}

bool TLayout_InitTree(TLayout& layout) {
    TLayout_FinTree(layout);
    // Both casts rest on every node of this pool being a TBox.
    layout.pool.inserted = [](TTreeNode& node) { TBox_MarkInserted(static_cast<TBox&>(node)); };
    layout.pool.detaching = [](TTreeNode& node) { TBox_NoteDetaching(static_cast<TBox&>(node)); };
    auto* viewRoot = TBox_New<TViewRootBox>(layout, nullptr);
    if (!viewRoot || !TStyleBlockStore_Init(layout.styleBlocks)) {
        TLayout_FinTree(layout);
        return false;
    }
    TNodePool_SetRoot(layout.pool, viewRoot);
    return true;
}

void TLayout_FinTree(TLayout& layout) {
    TTable_FreeAllGrids(layout);
    TNodePool_FreeAll(layout.pool);
    TStyleBlockStore_Fin(layout.styleBlocks);
    // DocumentComplete and Complete go too, so the next tree starts as one that is still loading.
    // `wholePasses` is left to count on.
    layout.flags = {};
    layout.root = nullptr;
    layout.rootElement = nullptr;
    layout.selection = {};
    layout.slicedWalk = {};
    layout.pace = {};
}

void TLayout_NoteWholePass(TLayout& layout) {
    // The count goes back to 0 on reaching kNoWholePass, which keeps that value apart from the
    // number of any pass.
    if (++layout.wholePasses == kNoWholePass)
        layout.wholePasses = 0;
}

bool TLayout_FitsToWidth(const TLayout& layout) {
    return HasSwitch(layout, ViewSwitch::FitToWidth);
}

TLayerBox* TLayout_GetRootBox(const TLayout& layout) {
    const auto* entry = box_cast<TStackEntryBox>(layout.root);
    return entry ? entry->layer : nullptr;
}

bool TLayout_Relayout(TLayout& layout, LayoutRequest request) {
    if (auto* frameset = box_cast<TFramesetBox>(layout.root))
        return LoadFramesOnce(layout, *frameset, request);
    if (!layout.root || (request == LayoutRequest::NewContent && IsSliced(layout)))
        return true;
    // BeginPass overwrites the walk of a sliced pass under way, so the new pass starts from the
    // root to cover what that one left open.
    BeginPass(layout, request == LayoutRequest::Everything || PassIsRunning(layout) ||
                          layout.flags.has(LayoutFlag::Restart));
    return RunPass(layout, request, kUnlimitedBudget);
}

void TLayout_RequestRelayout(TLayout& layout) {
    layout.flags.set(LayoutFlag::Restart);
    ++layout.images->relayoutCount;
}

bool TLayout_RelayoutIfRequested(TLayout& layout) {
    return !layout.flags.has(LayoutFlag::Restart) ||
           TLayout_Relayout(layout, LayoutRequest::Everything);
}

bool TLayout_IncrementalRelayout(TLayout& layout) {
    if (!IsSliced(layout))
        return true;
    if (!PassIsRunning(layout)) {
        const bool hasWork = layout.flags.hasAny(LayoutFlag::BoxesAdded | LayoutFlag::Restart);
        const bool documentComplete = layout.flags.has(LayoutFlag::DocumentComplete);
        // The flags stay set here, so the work is still found at a later tick once the view is
        // shown again.
        if (HasSwitch(layout, ViewSwitch::DisplayOff) ||
            !layout.options->frameCalls.showsResource(*layout.frame) ||
            box_cast<TFramesetBox>(layout.root))
            return true;
        // Without work a document that is still loading answers false, as more boxes may come.
        if (!layout.root || !hasWork)
            return documentComplete || layout.flags.has(LayoutFlag::Complete);
        if ((HasSwitch(layout, ViewSwitch::Hidden) && !documentComplete) || !NextPassIsDue(layout))
            return false;
        BeginPass(layout, layout.flags.has(LayoutFlag::Restart));
    }
    // The result can be dropped: a failure empties the walk and sets Complete, so the next tick
    // without new work answers true. The last slice answers false as well.
    RunPass(layout, LayoutRequest::NewContent, SliceBudget(layout));
    return false;
}

void TDoc_FinishLayoutPass(TLayout& layout) {
    layout.flags.set(LayoutFlag::DocumentComplete);
    const bool workLeft = PassIsRunning(layout) || layout.flags.has(LayoutFlag::BoxesAdded);
    // While a sliced pass has work left, RunPass sets Complete later. A frameset or an empty
    // document has no root box and gets no such pass, so it is complete now.
    if (!IsSliced(layout) || !workLeft || !TLayout_GetRootBox(layout))
        layout.flags.set(LayoutFlag::Complete);
    if (!HasSwitch(layout, ViewSwitch::DisplayOff) &&
        layout.options->frameCalls.applyPendingScroll(*layout.view))
        TPaint_RepaintView(layout);
}
