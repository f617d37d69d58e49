#include "layout/layout_pass.h"

#include <cassert>

#include "base/port/system.h"
#include "layout/box_style/box_style.h"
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

// What a box needs, and the marks that lead the search for where a pass starts to it
// (TBox_MarkLayoutPending): a pass or a search clears those of the boxes that need nothing.

FindAnswer NeedsLayout(const TBox* box) {
    if (const auto* area = box_cast<TInlineAreaBox>(box))
        return area->laidOut ? FindAnswer::SkipChildren : FindAnswer::Found;
    const auto* block = box_cast<TBlockBox>(box);
    const auto* table = box_cast<TTableBox>(box);
    const bool isNew =
        (block && !block->flags.has(BlockFlag::Entered)) || (table && !table->laidOut);
    return isNew ? FindAnswer::Found : FindAnswer::Continue;
}

void Unmark(TBox& box) {
    box.layoutPending = false;
    TBox* parent = box.up();
    if (!parent)
        return;
    if (parent->pendingChildren > 0)
        --parent->pendingChildren;
    // The pass and the search clear children in their order, which lengthens the run.
    if (auto* block = box_cast<TBlockBox>(parent);
        block && (block->cleanThrough ? block->cleanThrough->next() : block->first()) == &box)
        block->cleanThrough = &box;
}

void UnmarkSubtree(TBox& top) {
    for (TBox* box = &top; box;) {
        if (!box->layoutPending) {
            box = TNodePool_NextSkippingChildren(box, &top);
            continue;
        }
        Unmark(*box);
        box->pendingChildren = 0;
        box = TNodePool_NextInOrder(box, &top);
    }
}

/// The pass clears the marks of what it has laid out, so that the next search passes none of it.
/// A box keeps its mark while a child has one, which was put there behind the pass.
void UnmarkLaidOut(TBox& box) {
    if (box.layoutPending && box.pendingChildren == 0 && NeedsLayout(&box) == FindAnswer::Continue)
        Unmark(box);
}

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
    UnmarkSubtree(area);
    return true;
}

/// A cell that nothing changed, at the width and edges that its content was laid out at, keeps
/// that layout: it only takes its content's width again, which crushes the same padding.
bool EnterCell(const Pass& pass, TTreeWalk& walk, TTableCellBox& cell) {
    if (!TTable_CellIsUnchanged(pass.layout, cell) || !TTable_CellFitsItsLayout(cell)) {
        TTable_ForgetCellLayout(cell);
        TTable_NoteCellWidth(cell);
        return true;
    }
    walk.phase = WalkPhase::Leave;
    return TStyle_ComputeCellContentWidth(pass.layout, cell);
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
    case BoxKind::TableRow:
        // A row whose cells all keep their layout is passed by.
        if (TTable_EnterRow(pass.layout, box.as<TTableRowBox>()))
            walk.phase = WalkPhase::Leave;
        return true;
    case BoxKind::TableCell: return EnterCell(pass, walk, box.as<TTableCellBox>());
    default: return true;
    }
}

/// Layout sees each block and inline area start to paint where it places them (TFlowTrail); the
/// rest of what a block holds is painted from elsewhere, or, a table or a marquee, in any order.
void NoteChildPaintOrder(const TBox& box) {
    auto* parent = box_cast<TBlockBox>(box.up());
    const auto* layer = box_cast<TLayerBox>(&box);
    if (parent && !box.is<TBlockLevelBox>() && !(layer && layer->mode != LayerMode::Flow))
        parent->flags.set(BlockFlag::ChildrenOutOfOrder);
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
    TBox& box = *walk.as<TBox>();
    if (auto* block = box_cast<TBlockBox>(&box))
        TLayout_LeaveBlock(pass, *block);
    else if (auto* table = box_cast<TTableBox>(&box))
        TTable_ComputeRowHeights(pass.layout, *table);
    else if (auto* cell = box_cast<TTableCellBox>(&box))
        TTable_KeepCellLayout(pass.layout, *cell);
    NoteChildPaintOrder(box);
    UnmarkLaidOut(box);
    return true;
}

/// A block's children are looked at after its run of unmarked ones, which grows as they are seen.
TBox* FirstMarkedChildOfBlock(TBlockBox& parent) {
    TBox* child = parent.cleanThrough ? parent.cleanThrough->next() : parent.first();
    for (; child && parent.pendingChildren > 0 && !child->layoutPending; child = child->next())
        parent.cleanThrough = child;
    if (!child || !child->layoutPending) {
        parent.pendingChildren = 0;
        return nullptr;
    }
    return child;
}

/// Boxes are mostly added at the end, so the marked children of other boxes are looked for from the
/// last one back, until as many were seen as the parent counts.
TBox* FirstMarkedChild(TBox& parent) {
    if (auto* block = box_cast<TBlockBox>(&parent))
        return FirstMarkedChildOfBlock(*block);
    TBox* first = nullptr;
    uint32_t seen = 0;
    for (TBox* child = parent.last(); child && seen < parent.pendingChildren;
         child = child->previous()) {
        if (child->layoutPending) {
            first = child;
            ++seen;
        }
    }
    parent.pendingChildren = seen;
    return first;
}

/// The marked children before `box` have been cleared, so its parent counts those after it.
TBox* NextMarkedSibling(const TBox& box) {
    TBox& parent = *box.up();
    auto* block = box_cast<TBlockBox>(&parent);
    const bool lengthensRun = block && block->cleanThrough == &box;
    for (TBox* next = box.next(); next && parent.pendingChildren > 0; next = next->next()) {
        if (next->layoutPending)
            return next;
        if (lengthensRun)
            block->cleanThrough = next;
    }
    parent.pendingChildren = 0;
    return nullptr;
}

/// The first box in document order that needs layout, as TNodePool_Find(root, NeedsLayout) finds
/// it, looking only at marked boxes and clearing the marks of those that need nothing, so that
/// each box is passed about once for each time that it was marked, not at every pass.
TBox* FindFirstToLayOut(TBox& root) {
    for (TBox* box = root.layoutPending ? &root : nullptr; box;) {
        const FindAnswer answer = NeedsLayout(box);
        if (answer == FindAnswer::Found) {
            // Its ancestors were cleared on the way down; the next search has to come here again.
            TBox_MarkLayoutPending(*box);
            return box;
        }
        TBox* next = nullptr;
        if (answer == FindAnswer::SkipChildren) {
            UnmarkSubtree(*box);
        } else {
            Unmark(*box);
            next = FirstMarkedChild(*box);
        }
        for (const TBox* done = box; !next && done != &root; done = done->up())
            next = NextMarkedSibling(*done);
        box = next;
    }
    return nullptr;
}

}  // namespace

TBox* TLayout_FindRestartPoint(TLayout& layout) {
    TBox* root = TLayout_GetRootBox(layout);
    TBox* found = root ? FindFirstToLayOut(*root) : nullptr;
    assert(found == TNodePool_Find(root, NeedsLayout));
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
        if (auto* block = box_cast<TBlockBox>(open)) {
            TBox_CoverUnfinishedContent(*block);
            // Children that a failed pass did not reach again keep their old places.
            if (!ok)
                block->flags.set(BlockFlag::ChildrenOutOfOrder);
        }
    }
    if (!ok)
        TLayout_NoteWholePass(layout);
    if (finished || !ok)
        walk = {};
    return ok;
}
