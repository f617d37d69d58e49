/*
 * Places blocks vertically, collapses their margins and works out their heights once their content
 * is laid out. The state that ties it together is the trail each box keeps: a running summary, in
 * the parent's coordinates, of everything in flow up to and including that box. A box starts from
 * the trail of its predecessor and adds itself, so the trail of a last child describes the whole
 * content of its parent. Boxes must therefore be finished in order, children before their parent,
 * and a trail must be set before the box's extent is propagated.
 */
#include "layout/flow/vertical_flow.h"

#include <algorithm>

#include "layout/boxes/box_tree.h"
#include "layout/flow/float_bands.h"

namespace {

/// The trail of a box that is the first thing in its block and has nothing but a size.
TFlowTrail TrailOfSize(int right, int bottom) {
    TFlowTrail trail;
    trail.hasContent = true;
    trail.contentEnd = trail.contentBottom = trail.reach.bottom = bottom;
    trail.reach.right = right;
    return trail;
}

TFlowTrail TrailOf(const TBox* box) {
    if (!box)
        return {};
    if (const auto* table = box_cast<TTableBox>(box))
        return TrailOfSize(table->outerSize.width, table->outerSize.height);
    if (box->is<TMarqueeBox>()) {
        const TBlockBox& content = TLayerBox_GetContent(TBox_GetContentLayer(*box));
        // The marquee's content has coordinates of its own, so the top insets of the enclosing
        // block are added to bring its bottom into that block's coordinates. The width is given as
        // 0, so the content doesn't widen the block.
        const int top = box->up()->as<TBlockBox>().group0->insets().top;
        return TrailOfSize(0, ClampCoordinate(top + content.rect.bottom()));
    }
    return box->as<TBlockLevelBox>().trail;
}

TFlowTrail TrailBefore(const TBox& box) {
    return TrailOf(TBox_PreviousInFlow(box));
}

/// Whether the margins of a block's first content stay inside it.
bool ClosedAtTop(const TBlockBox& block) {
    return block.group0->insets().top > 0 || block.layoutClass == LayoutClass::Root ||
           block.flags.has(BlockFlag::Cleared);
}

int PositionAfter(const TFlowTrail& trail, TCollapsedMargins margins, int contentTop) {
    // After a lone list marker the next content starts level with the marker, and no margins push
    // it down.
    if (trail.endsInMarker)
        return trail.contentEnd;
    margins.add(trail.margins);
    // `contentTop` serves only while nothing has been placed. With content ending at 40 and
    // margins that collapse to 16, the answer is 56.
    return ClampCoordinate((trail.hasContent ? trail.contentEnd : contentTop) + margins.total());
}

/// The root, a float and a positioned block hold the margins of their content: those of the last
/// child count in their height (CSS 2.1, 10.6.3 and 10.6.7).
bool StartsFormattingContext(const TBlockBox& block) {
    return block.layoutClass == LayoutClass::Root || block.isFloat() ||
           block.layoutClass == LayoutClass::Absolute;
}

/// Where the content of a block of automatic height ends.
int ContentEnd(const TBlockBox& block, const TFlowTrail& content) {
    const TEdges insets = block.group0->insets();
    const bool holdsLastMargins =
        StartsFormattingContext(block) || content.afterClearance ||
        (insets.bottom > 0 &&
         (block.layoutClass == LayoutClass::Block || block.layoutClass == LayoutClass::Marquee));
    // `contentBottom` leaves out the margins after the last child. They count only if the block
    // holds them in; otherwise they pass on to its parent through the trail.
    int end = content.contentBottom;
    if (holdsLastMargins && !content.endsInMarker && (content.hasContent || ClosedAtTop(block)))
        end = PositionAfter(content, {}, insets.top);
    // A block directly inside a layer grows until it clears that layer's floats on both sides.
    if (const auto* layer = box_cast<TLayerBox>(block.up()))
        end += TFloatBand_ClearDistance(*layer, block.rect.y + end, CssKeyword::Both);
    // The end never lies above the top insets, so the natural height that TBox_FinishBlock derives
    // from it is never negative.
    return std::max(end, insets.top);
}

void TBoxExtent_Raise(TBoxExtent& extent, const TEdges& reach, const TRect& rect) {
    // `reach` is measured from the block's own origin, while an extent is how far content sticks
    // out past each edge. A right reach of 130 in a block 100 wide raises `right` to 30.
    extent.top = std::max(extent.top, -reach.top);
    extent.left = std::max(extent.left, -reach.left);
    extent.right = std::max(extent.right, reach.right - rect.width);
    extent.bottom = std::max(extent.bottom, reach.bottom - rect.height);
}

/// Lets the parent's height and extent take in a finished child that paints `extent` beyond `rect`.
void TBox_PropagateExtent(const TLayout& layout, TBlockLevelBox& box, const TRect& painted,
                          const TBoxExtent& extent, bool countsForHeight) {
    TFlowTrail& trail = box.trail;
    if (countsForHeight) {
        // Height is taken from the flow position and not from `painted`, so an offset that only
        // moves the painting leaves the parent's height alone.
        const int bottom = ClampCoordinate(box.rect.bottom());
        trail.contentBottom =
            layout.options->bottomFromLastChild ? bottom : std::max(trail.contentBottom, bottom);
    }
    TEdges& reach = trail.reach;
    reach.left = std::min(reach.left, ClampCoordinate(painted.x - extent.left));
    reach.right = std::max(reach.right, ClampCoordinate(int64_t{painted.right()} + extent.right));
    const int top = ClampCoordinate(int64_t{painted.y} - extent.top);
    if (painted.height + extent.vertical() > 0) {
        reach.top = std::min(reach.top, top);
        reach.bottom =
            std::max(reach.bottom, ClampCoordinate(int64_t{painted.bottom()} + extent.bottom));
    }
    // An empty box counts too: ink may still reach out of it.
    if (top < trail.paintStart)
        box.up()->as<TBlockBox>().flags.set(BlockFlag::ChildrenOutOfOrder);
    trail.paintStart = std::max(trail.paintStart, top);
}

void EndContentAt(TFlowTrail& trail, int y, TCollapsedMargins following = {}) {
    trail.hasContent = true;
    // Both flags are cleared here, so a caller that needs one must set it after this call.
    trail.endsInMarker = false;
    trail.afterClearance = false;
    trail.contentEnd = ClampCoordinate(y);
    trail.margins = following;
}

void JoinFlow(const TLayout& layout, TBlockBox& block, const TFlowTrail& content,
              bool closedAtBottom) {
    // Such a block has had nothing in it that would fix its position, and its margins may still
    // collapse through it.
    const bool unplaced = !content.hasContent && !ClosedAtTop(block) &&
                          block.layoutClass == LayoutClass::Block && block.group0->height < 1;
    // Something at its bottom, such as padding or a minimum height, now makes it take room after
    // all. It has to be placed before its `rect.y` is used below, and this may place its ancestors
    // too.
    if (closedAtBottom && unplaced)
        TLayout_LayoutBox(block);

    TFlowTrail& trail = block.trail = TrailBefore(block);
    if (content.floatsBottom > 0)
        trail.floatsBottom = std::max(
            trail.floatsBottom, ClampCoordinate(int64_t{block.rect.y} + content.floatsBottom));
    if (closedAtBottom) {
        // A closed bottom keeps the content's last margins inside, so only the block's own bottom
        // margin follows.
        EndContentAt(trail, block.rect.bottom());
    } else if (content.hasContent) {
        // The content's end is in the block's coordinates, and adding `rect.y` turns it into the
        // parent's. Its last margins stay pending and collapse with the block's bottom margin
        // below.
        EndContentAt(trail, block.rect.y + content.contentEnd, content.margins);
        trail.endsInMarker = content.endsInMarker;
    } else if (ClosedAtTop(block)) {
        EndContentAt(trail, block.rect.y + block.group0->insets().top, content.margins);
        trail.afterClearance = block.flags.has(BlockFlag::Cleared);
    } else {
        // Nothing separates the top and bottom of this block, so all its margins join those
        // already pending, and the end of content stays where the earlier siblings left it.
        trail.margins.add(block.margin.top);
        trail.margins.add(content.margins);
    }
    trail.margins.add(block.margin.bottom);

    TRect painted = block.rect;
    TRect_Offset(painted, block.group1->offsetX, block.group1->offsetY);
    // A block without height doesn't count, unless it was cleared. With `bottomFromLastChild` it
    // would otherwise replace the bottom of the sibling before it.
    TBox_PropagateExtent(layout, block, painted, block.extent,
                         block.rect.height > 0 || block.flags.has(BlockFlag::Cleared));
}

/// The lowest bottom of a block's children, however far layout has come.
int TBox_GetContentBottom(const TBlockBox& block) {
    int bottom = 0;
    for (const TBox* child : block.children()) {
        // These rects can be read even if a child isn't finished. Other children, such as tables,
        // go by their trail, and layers are left out.
        if (const auto* inFlow = box_cast<TBlockLevelBox>(child))
            bottom = std::max(bottom, inFlow->rect.bottom());
        else if (!child->is<TLayerBox>())
            bottom = std::max(bottom, TrailOf(child).contentBottom);
    }
    return bottom;
}

}  // namespace

// Where the box would start if it had no top margin of its own. At the top of a parent that is
// open there, this is 0, since pending margins move the parent and not the box.
int TBox_GetFlowPosition(const TBlockLevelBox& box) {
    const auto& parent = box.up()->as<TBlockBox>();
    const TFlowTrail trail = TrailBefore(box);
    if (!trail.hasContent && !ClosedAtTop(parent))
        return 0;
    return PositionAfter(trail, {}, parent.group0->insets().top);
}

void TLayout_LayoutBox(TBlockLevelBox& box) {
    TCollapsedMargins margins;
    // Climbs as long as the box is the first thing in a parent with an open top, since its margin
    // then collapses with the parent's. Say a child with margin 20 comes first in a block with
    // margin 10, after content ending at 100: the child gets y 0, and if the margins collapse to
    // 20, the block gets 120.
    for (TBlockLevelBox* mover = &box;;) {
        if (const auto* block = box_cast<TBlockBox>(mover))
            margins.add(block->margin.top);
        auto& parent = mover->up()->as<TBlockBox>();
        const TFlowTrail trail = TrailBefore(*mover);
        if (trail.hasContent || ClosedAtTop(parent)) {
            mover->rect.y = PositionAfter(trail, margins, parent.group0->insets().top);
            return;
        }
        mover->rect.y = 0;
        // Margins that reach the top of a cell, a float or another layer are dropped.
        if (parent.up()->is<TLayerBox>())
            return;
        // Empty siblings before this one left their margins pending, and these move up to the
        // parent as well.
        margins.add(trail.margins);
        mover = &parent;
    }
}

void TBox_FinishBlock(const TLayout& layout, TBlockBox& block) {
    const TBox* last = block.last();
    // A layer at the end is out of flow, so the trail is taken from the last child in flow.
    const TFlowTrail content =
        TrailOf(last && last->is<TLayerBox>() ? TBox_PreviousInFlow(*last) : last);
    const BlockMetrics& metrics = *block.group0;
    const TEdges insets = metrics.insets();

    int natural = ContentEnd(block, content) - insets.top;
    // A block that clips starts a formatting context of its own, which holds its floats, or
    // clipping would cut off content that fits (CSS 2.1, 10.6.7).
    const bool heldFloats = block.clipsContent() && content.floatsBottom - insets.top > natural;
    if (heldFloats)
        natural = content.floatsBottom - insets.top;
    // A negative height means automatic. The minimum is applied last and wins over the maximum: a
    // natural height of 50 with a maximum of 40 and a minimum of 60 gives 60.
    int height = metrics.height;
    if (height < 0)
        height = std::max(std::min(natural, metrics.maxHeight), metrics.minHeight);
    block.rect.height = ClampCoordinate(int64_t{height} + insets.vertical());
    // Shrinking to fit only widens here, and it comes before the extent is raised, so that content
    // the new width covers isn't counted as sticking out.
    if (block.flags.has(BlockFlag::ShrinkToFit))
        block.rect.width = std::max(block.rect.width, content.reach.right + insets.right);

    block.extent = {};
    if (!block.clipsContent())
        TBoxExtent_Raise(block.extent, content.reach, block.rect);

    if (!block.up()->is<TLayerBox>()) {
        // Whatever parts the end of the content from the bottom edge keeps the last child's
        // margins from collapsing with the block's own. A height that differs from the natural
        // one, through a minimum for instance, does so too.
        const bool closedAtBottom = insets.bottom > 0 || metrics.height > 0 || height != natural ||
                                    heldFloats || content.afterClearance ||
                                    block.layoutClass != LayoutClass::Block;
        JoinFlow(layout, block, content, closedAtBottom);
    }
}

void TBox_FinishInlineArea(const TLayout& layout, TInlineAreaBox& area, const TBoxExtent& extent) {
    area.trail = TrailBefore(area);
    if (area.floatsBottom > 0)
        area.trail.floatsBottom = std::max(
            area.trail.floatsBottom, ClampCoordinate(int64_t{area.rect.y} + area.floatsBottom));
    // An empty area ends no content, so the margins pending before it still collapse with those
    // after it.
    if (!TBox_InlineAreaIsEmpty(area)) {
        const bool loneMarker = TBox_IsEmptyListItem(layout, area);
        // For a lone marker the content ends at the top of its line, which lets the item's first
        // block start beside it. The line's height still counts towards the parent through the
        // call below.
        EndContentAt(area.trail, loneMarker ? area.rect.y : area.rect.bottom());
        area.trail.endsInMarker = loneMarker;
    }
    TBox_PropagateExtent(layout, area, area.rect, extent, area.rect.height > 0);
}

// Serves a block whose layout isn't complete. It only raises values: an automatic height grows,
// while a fixed one stays and the surplus goes to the extent, so a height of 100 with content down
// to 140 gives an extent of 40.
void TBox_CoverUnfinishedContent(TBlockBox& block) {
    const int bottom = ClampCoordinate(TBox_GetContentBottom(block));
    if (block.group0->height < 0)
        block.rect.height = std::max(block.rect.height, bottom);
    else if (!block.clipsContent())
        block.extent.bottom = std::max(block.extent.bottom, bottom - block.rect.height);
}
