#include "layout/layout_pass.h"

#include "base/port/system.h"
#include "layout/flow/block_layout.h"
#include "layout/flow/content_widths.h"
#include "layout/flow/float_bands.h"
#include "layout/flow/inline_layout.h"
#include "layout/flow/vertical_flow.h"
#include "layout/table/table_layout.h"

namespace {

struct Pass {
    TLayout& layout;
    LayoutRequest request;
    Measured measured = Measured::No;
};

bool Step(const Pass& pass, TTreeWalk& walk);

/// A table or a marquee needs the widths of all its content before any of it can be laid out.
bool TLayout_LayoutSubtree(const Pass& outer, TBox& top) {
    const Pass pass{outer.layout, outer.request, Measured::Yes};
    bool ok = TLayout_MeasureSubtree(pass.layout, top);
    for (TTreeWalk walk{&top}; ok && !TTreeWalk_IsAt(walk, &top, WalkPhase::Leave);)
        ok = Step(pass, walk);
    if (!ok)
        TTable_FreeGrids(top);
    return ok;
}

bool LayoutArea(TLayout& layout, TInlineAreaBox& area) {
    TBoxExtent extent;
    TBox_PlaceInlineArea(area);
    if (!TLayout_LayoutInlineArea(layout, area, extent))
        return false;
    TBox_FinishInlineArea(layout, area, extent);
    area.laidOut = true;
    return true;
}

bool Enter(const Pass& pass, TTreeWalk& walk) {
    TBox& box = *walk.as<TBox>();
    if (pass.measured == Measured::No && (box.is<TTableBox>() || box.is<TMarqueeBox>())) {
        walk.phase = WalkPhase::Leave;
        return TLayout_LayoutSubtree(pass, box);
    }
    switch (box.kind) {
    case BoxKind::Layer: TLayout_EnterLayer(pass.layout, box.as<TLayerBox>()); return true;
    case BoxKind::Block: return TLayout_EnterBlock(pass.layout, box.as<TBlockBox>(), pass.measured);
    case BoxKind::Table:
        TTable_ComputeColumnWidths(pass.layout, box.as<TTableBox>());
        TBox_PlaceBlockInFlow(box.up()->as<TBlockBox>(), box.as<TTableBox>());
        return true;
    case BoxKind::InlineArea:
        walk.phase = WalkPhase::Leave;
        return LayoutArea(pass.layout, box.as<TInlineAreaBox>());
    default: return true;
    }
}

void TLayout_LeaveBlock(const Pass& pass, TBlockBox& block) {
    TBox_FinishBlock(pass.layout, block);
    const auto* marquee = box_cast<TMarqueeBox>(block.first());
    if (marquee && marquee->entry) {
        const bool restart = pass.request == LayoutRequest::Everything;
        pass.layout.options->frameCalls.setupMarquee(
            *pass.layout.document, *marquee->entry,
            restart ? MarqueeSetup::Restart : MarqueeSetup::KeepPosition);
    }
}

bool Step(const Pass& pass, TTreeWalk& walk) {
    TTreeWalk_Next(walk);
    if (walk.entering())
        return Enter(pass, walk);
    if (auto* block = box_cast<TBlockBox>(walk.as<TBox>()))
        TLayout_LeaveBlock(pass, *block);
    else if (auto* table = box_cast<TTableBox>(walk.as<TBox>()))
        TTable_ComputeRowHeights(pass.layout, *table);
    return true;
}

FindAnswer NeedsLayout(const TBox* box) {
    if (const auto* area = box_cast<TInlineAreaBox>(box))
        return area->laidOut ? FindAnswer::SkipChildren : FindAnswer::Found;
    const auto* block = box_cast<TBlockBox>(box);
    const auto* table = box_cast<TTableBox>(box);
    const bool isNew =
        (block && !block->flags.has(BlockFlag::Entered)) || (table && !table->laidOut);
    return isNew ? FindAnswer::Found : FindAnswer::Continue;
}

}  // namespace

TBox* TLayout_FindRestartPoint(const TLayout& layout) {
    TBox* root = TLayout_GetRootBox(layout);
    TBox* found = TNodePool_Find(root, NeedsLayout);
    // Tables and marquees are laid out whole. Floats cannot be taken out of a layer's bands again,
    // and what shrinks to fit has to be measured anew, so those take a pass from the root.
    const auto* area = box_cast<TInlineAreaBox>(found);
    TBox* start = area && area->holdsFloats ? root : found;
    for (TBox* box = found; box; box = box->up()) {
        if (box->is<TTableBox>() || box->is<TMarqueeBox>())
            start = box->up();
        else if (const auto* layer = box_cast<TLayerBox>(box);
                 layer && layer->mode != LayerMode::Flow)
            start = root;
    }
    return start;
}

bool TLayout_LayoutSliced(TLayout& layout, TTreeWalk& walk, LayoutRequest request, Millis budget) {
    const Pass pass{layout, request};
    const TBox* root = TLayout_GetRootBox(layout);
    const Tick start = TPlat_GetTickCount();
    bool ok = true;
    bool finished = false;
    do {
        ok = Step(pass, walk);
        finished = TTreeWalk_IsAt(walk, root, WalkPhase::Leave);
    } while (ok && !finished && (budget == kUnlimitedBudget || TPlat_MillisSince(start) < budget));

    for (TBox* open = walk.entering() ? walk.as<TBox>() : walk.as<TBox>()->up(); open;
         open = open->up()) {
        if (auto* block = box_cast<TBlockBox>(open))
            TBox_CoverUnfinishedContent(*block);
    }
    if (finished || !ok)
        walk = {};
    return ok;
}
