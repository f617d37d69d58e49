/*
 * Finds the boxes that belong to an element and joins their rectangles into one, for repainting,
 * for the extent of a subtree and for the focus frame. The RectOf helpers bring a box's own
 * rectangle into document coordinates, and only TDomNode_ViewRect goes on to subtract the scroll
 * position. The two queries over a subtree share ForEachRun for its text. The focus query gathers
 * its result through AddPiece, which relies on the pieces coming in document order.
 */
#include "layout/paint/element_rects.h"

#include <algorithm>

#include "base/containers/tree_walk.h"
#include "layout/boxes/box_tree.h"
#include "layout/viewport.h"

namespace {

/// How far the decorations and edges of an inline element may stick out of its lines.
constexpr int kInlineOverhang = 10;

TRect PlacedAt(TRect rect, TPoint origin) {
    TRect_Offset(rect, origin.x, origin.y);
    return rect;
}

// These are in document coordinates.

TRect RectOf(const TLayout& layout, const TBlockLevelBox& box) {
    return PlacedAt({0, 0, box.rect.width, box.rect.height}, TLayout_GetBoxOrigin(layout, box));
}

TRect RectOf(const TLayout& layout, const TInlineItem& item) {
    return PlacedAt(item.rect, TLayout_GetBoxOrigin(layout, item));
}

TRect RectWithOverflow(const TLayout& layout, const TBlockBox& block) {
    TRect rect = RectOf(layout, block);
    const TBoxExtent& extent = block.extent;
    // Negative insets push the edges outwards: a block at y 100 that is 50 high, with an extent of
    // 4 above and 6 below, gives y 96 and a height of 60.
    TRect_InsetEdges(rect, -extent.top, -extent.right, -extent.bottom, -extent.left);
    return rect;
}

/// For a marquee that is the block in which its content moves.
const TBlockBox* OuterBlockOf(const TElementBox& element) {
    const auto* block = box_cast<TBlockBox>(element.layoutBox);
    // A marquee element's own block lies inside the TMarqueeBox, so the way goes up to that box
    // and on to the block that holds it.
    if (block && element.renderKind == RenderKind::Marquee)
        return &TBox_FindAncestorOfKind<TMarqueeBox>(*block)->up()->as<TBlockBox>();
    return block;
}

/// The element's inline box or atomic item. A line break only borrows its parent's flow.
const TInlineItem* OwnItemOf(const TElementBox& element) {
    const auto* flow = box_cast<TFlowBox>(element.layoutBox);
    return flow && flow->element == &element ? box_cast<TInlineItem>(flow->item) : nullptr;
}

template <typename Visit>
void ForEachRun(const TLayout& layout, const TTextStyleBox& textNode, Visit visit) {
    if (!textNode.text)
        return;
    for (const TBox* child : textNode.text->children()) {
        if (const auto* run = box_cast<TTextRunBox>(child))
            visit(RectOf(layout, *run), *run->flow);
    }
}

void AddPiece(TFocusGeometry& geometry, const TRect& piece, const TFlowBox& style) {
    if (TRect_IsEmpty(piece))
        return;
    // The rectangle is empty only until the first piece that counts, so firstX is set once. It can
    // differ from the left edge of the union: text that starts at x 120 and wraps to a line at x
    // 10 gives firstX 120 and rect.x 10.
    if (TRect_IsEmpty(geometry.rect))
        geometry.firstX = piece.x;
    geometry.rect = TRect_Union(geometry.rect, piece);
    geometry.baseline = std::min(geometry.baseline, SaturatingAdd(piece.y, style.group2->ascent));
}

void AddOwnBox(TFocusGeometry& geometry, const TLayout& layout, const TElementBox& element) {
    if (const TBlockBox* block = OuterBlockOf(element)) {
        // Other blocks add nothing of their own here; their text and inline items become pieces
        // when the walk reaches them.
        if (element.renderKind == RenderKind::Marquee || block->flags.has(BlockFlag::ButtonContent))
            AddPiece(geometry, RectOf(layout, *block), *block->flow);
    } else if (const TInlineItem* item = OwnItemOf(element)) {
        const auto* atomic = box_cast<TAtomicItem>(item);
        const TRect piece = atomic ? atomic->contentRect() : item->rect;
        AddPiece(geometry, PlacedAt(piece, TLayout_GetBoxOrigin(layout, *item)), *item->flow);
    }
}

}  // namespace

TRect TDomNode_ViewRect(TLayout& layout, TElementBox& element) {
    TRect rect;
    if (const auto* block = box_cast<TBlockBox>(element.layoutBox)) {
        // The visible rectangle is already in view coordinates, so it must not pass through the
        // scroll offset below.
        if (block->layoutClass == LayoutClass::Root)
            return TView_GetVisibleRect(*layout.view);
        rect = RectWithOverflow(layout, *block);
    } else if (const TInlineItem* item = OwnItemOf(element); box_cast<TAtomicItem>(item)) {
        rect = RectOf(layout, *item);
    } else if (item) {
        // An inline box can run over several lines, so the whole area around it is taken: one at y
        // 200 that is 40 high gives 190 to 250.
        rect = RectOf(layout, *TBox_FindAncestorOfKind<TInlineAreaBox>(*item));
        TRect_Inset(rect, 0, -kInlineOverhang);
    } else {
        return {};
    }
    return PlacedAt(rect, {-layout.view->scrollX, -layout.view->scrollY});
}

TRect TDomNode_UnionBoxRects(TLayout& layout, TElementBox& element) {
    TRect all;
    TNodePool_Find<TBox>(&element, [&](const TBox* box) {
        if (const auto* text = box_cast<TTextStyleBox>(box)) {
            ForEachRun(layout, *text,
                       [&](const TRect& run, const TFlowBox&) { all = TRect_Union(all, run); });
        } else if (const TBlockBox* block = OuterBlockOf(box->as<TElementBox>())) {
            all = TRect_Union(all, RectWithOverflow(layout, *block));
            // The block's overflow stands for its content, so its children need no visit. An
            // inline element adds nothing itself, and the search goes on into it.
            return FindAnswer::SkipChildren;
        }
        return FindAnswer::Continue;
    });
    return all;
}

TFocusGeometry TFocusItem_ComputeRect(TLayout& layout, TElementBox& element, bool includeSelf) {
    TFocusGeometry geometry;
    // Passing the element as the limit keeps the walk inside its subtree.
    for (const TBox* box = &element; box; box = TNodePool_NextInOrder(box, &element)) {
        if (const auto* text = box_cast<TTextStyleBox>(box)) {
            ForEachRun(layout, *text, [&](const TRect& run, const TFlowBox& style) {
                AddPiece(geometry, run, style);
            });
        } else if (includeSelf || box != &element) {
            AddOwnBox(geometry, layout, box->as<TElementBox>());
        }
    }
    return geometry;
}
