// The order in which layers are painted, and the walk through the boxes of one. Painting and hit
// testing share both, so that a box is found exactly where it is seen.
#pragma once

#include <cstdint>

#include "layout/boxes/box_tree.h"
#include "layout/viewport.h"

/// A place in the view. Sums of many coordinates can pass 32 bits on the way down a tree.
struct ViewOrigin {
    int64_t x = 0;
    int64_t y = 0;

    /// Where a rectangle that is given from this origin lies in the view.
    TRect place(const TRect& rect) const {
        return {Saturate32(x + rect.x), Saturate32(y + rect.y), rect.width, rect.height};
    }
};

inline TRect TRect_Inside(TRect rect, const TEdges& edges) {
    TRect_InsetEdges(rect, edges.top, edges.right, edges.bottom, edges.left);
    return rect;
}

inline TRect TRect_Around(const TRect& rect, const TEdges& edges) {
    return TRect_Inside(rect, {-edges.top, -edges.right, -edges.bottom, -edges.left});
}

/// All that a block can paint, given its border box.
inline TRect TBlockBox_GetReach(const TBlockBox& block, const TRect& borderBox) {
    return block.clipsContent() ? borderBox : TRect_Around(borderBox, block.extent);
}

enum class StackOrder { BackToFront, FrontToBack };

/// What a walk through one layer takes of it. A layer that holds floats is painted in two parts,
/// with its floats between them: the floats lie over the backgrounds and borders of its blocks,
/// and its lines over the floats (CSS 2.1, appendix E).
enum class LayerPart : uint8_t {
    Whole,
    Blocks,  ///< backgrounds and borders of blocks and table parts
    Lines,   ///< the inline content
};

inline bool TStackEntryBox_IsFloat(const TBox& box) {
    const auto* entry = box_cast<TStackEntryBox>(&box);
    return entry && entry->layer && entry->layer->mode == LayerMode::Float;
}

inline bool TStackEntryBox_HoldsFloats(const TStackEntryBox& entry) {
    for (const TBox* box : entry.children()) {
        if (TStackEntryBox_IsFloat(*box))
            return true;
    }
    return false;
}

/// Calls `visit(layer, part)` for the layers of a stack entry and of those under it, until one
/// answers true. Unless `splitAroundFloats`, every layer is visited whole, after the floats that it
/// holds. The recursion is as deep as positioned elements and floats nest, which the parser bounds.
template <typename Visit>
bool TStackEntryBox_FindLayer(const TStackEntryBox& entry, StackOrder order, bool splitAroundFloats,
                              Visit visit) {
    enum class Step { Below, Floats, Above };
    const bool backwards = order == StackOrder::FrontToBack;
    const bool split = splitAroundFloats && entry.layer && TStackEntryBox_HoldsFloats(entry);
    const auto children = [&](Step step) {
        for (const TBox* box = backwards ? entry.last() : entry.first(); box;
             box = backwards ? box->previous() : box->next()) {
            const auto* child = box_cast<TStackEntryBox>(box);
            if (!child)
                continue;
            const bool isFloat = split && TStackEntryBox_IsFloat(*child);
            const Step kind = child->z < 0 ? Step::Below : isFloat ? Step::Floats : Step::Above;
            if (kind == step && TStackEntryBox_FindLayer(*child, order, splitAroundFloats, visit))
                return true;
        }
        return false;
    };
    const auto own = [&](LayerPart part) { return entry.layer && visit(*entry.layer, part); };
    if (backwards) {
        return children(Step::Above) ||
               (split && (own(LayerPart::Lines) || children(Step::Floats))) ||
               own(split ? LayerPart::Blocks : LayerPart::Whole) || children(Step::Below);
    }
    return children(Step::Below) || own(split ? LayerPart::Blocks : LayerPart::Whole) ||
           (split && (children(Step::Floats) || own(LayerPart::Lines))) || children(Step::Above);
}

enum class WalkAnswer {
    GoOn,
    SkipContent,
    SkipRest,  ///< this box and its later siblings
    Stop,
};

/// What a walk calls; a visitor derives from it and hides what it cares about. Rectangles are
/// border boxes in the view. Only boxes whose content was not skipped are left. The walk sets
/// `part` before it starts on a layer, and calls `visitArea` only for a part with lines.
struct LayerVisitor {
    /// Whether the visitor sees a layer's floats between its blocks and its lines, as painted.
    static constexpr bool kSplitsAroundFloats = true;

    LayerPart part = LayerPart::Whole;

    bool takesBlocks() const { return part != LayerPart::Lines; }

    WalkAnswer enterBlock(TBlockBox&, const TRect&) { return WalkAnswer::GoOn; }
    WalkAnswer leaveBlock(TBlockBox&) { return WalkAnswer::GoOn; }
    void enterTablePart(TTableFramedBox&, const TRect&) {}
    WalkAnswer leaveMarquee(TMarqueeBox&) { return WalkAnswer::GoOn; }
    /// Whether nothing that starts at `top` in the view, or below it, concerns the visitor.
    bool skipsFrom(int64_t /*top*/) const { return false; }
};

/// Walks what belongs to one layer and has been laid out, in document order.
template <typename Visitor>
class LayerWalk {
public:
    LayerWalk(const TLayout& layout, Visitor& visitor) : layout_(layout), visitor_(visitor) {}

    /// True when the visitor stopped it.
    bool run(TLayerBox& layer, LayerPart part) {
        visitor_.part = part;
        const TPoint start = TLayout_GetBoxOrigin(layout_, layer);
        origin_ = {int64_t{start.x} - layout_.view->scrollX,
                   int64_t{start.y} - layout_.view->scrollY};
        for (TBox* box = layer.first(); box;) {
            const WalkAnswer answer = enter(*box);
            if (answer == WalkAnswer::Stop)
                return true;
            if (answer == WalkAnswer::GoOn) {
                shift(*box, 1);
                if (box->first()) {
                    box = box->first();
                    continue;
                }
                if (leave(*box))
                    return true;
            }
            bool skipsRest = answer == WalkAnswer::SkipRest;
            for (; (skipsRest || !box->next()) && box->up() != &layer; box = box->up()) {
                skipsRest = false;
                if (leave(*box->up()))
                    return true;
            }
            if (skipsRest)
                break;
            box = box->next();
        }
        return false;
    }

private:
    static TPoint OffsetOf(const TBox& box) {
        if (const auto* block = box_cast<TBlockBox>(&box))
            return {block->rect.x + block->group1->offsetX, block->rect.y + block->group1->offsetY};
        if (const auto* framed = box_cast<TTableFramedBox>(&box))
            return {framed->rect.x, framed->rect.y};
        const auto* layer = box_cast<TLayerBox>(&box);
        return layer ? TPoint{layer->x, layer->y} : TPoint{};
    }

    void shift(const TBox& box, int sign) {
        const TPoint offset = OffsetOf(box);
        origin_ = {origin_.x + sign * offset.x, origin_.y + sign * offset.y};
    }

    /// Whether the children of `parent` start to paint from top to bottom in their order, so that
    /// none after one that starts below the visitor's concern concerns it either.
    bool paintsInOrder(const TBlockBox& parent) const {
        if (parent.flags.has(BlockFlag::ChildrenOutOfOrder))
            return false;
        // Beyond where a pass stands, its open blocks hold children in their old places.
        for (const TTreeNode* open = layout_.slicedWalk.node; open; open = open->parent) {
            if (open == &parent)
                return false;
        }
        return true;
    }

    /// Whether the rows of the row's table start to paint from top to bottom in their order, as it
    /// was last laid out.
    bool rowsPaintInOrder(const TTableRowBox& row) const {
        const auto* table = box_cast<TTableBox>(row.up());
        if (!table && row.up())
            table = box_cast<TTableBox>(row.up()->up());
        if (!table || !table->laidOut || table->rowsOutOfOrder)
            return false;
        for (const TTreeNode* open = layout_.slicedWalk.node; open; open = open->parent) {
            if (open == table)
                return false;
        }
        return true;
    }

    WalkAnswer enter(TBox& box) {
        if (const auto* row = box_cast<TTableRowBox>(&box)) {
            if (visitor_.skipsFrom(origin_.y + row->paintStart) && rowsPaintInOrder(*row))
                return WalkAnswer::SkipRest;
        }
        if (const auto* inFlow = box_cast<TBlockLevelBox>(&box)) {
            const auto* parent = box_cast<TBlockBox>(box.up());
            if (parent && visitor_.skipsFrom(origin_.y + inFlow->trail.paintStart) &&
                paintsInOrder(*parent))
                return WalkAnswer::SkipRest;
        }
        if (auto* block = box_cast<TBlockBox>(&box)) {
            if (!block->flags.has(BlockFlag::Entered))
                return WalkAnswer::SkipContent;
            const TPoint offset = OffsetOf(box);
            return visitor_.enterBlock(
                *block, origin_.place({offset.x, offset.y, block->rect.width, block->rect.height}));
        }
        if (auto* area = box_cast<TInlineAreaBox>(&box)) {
            if (visitor_.part == LayerPart::Blocks)
                return WalkAnswer::SkipContent;
            const bool stop = visitor_.visitArea(
                *area, ViewOrigin{origin_.x + area->rect.x, origin_.y + area->rect.y});
            return stop ? WalkAnswer::Stop : WalkAnswer::SkipContent;
        }
        if (auto* framed = box_cast<TTableFramedBox>(&box))
            visitor_.enterTablePart(*framed, origin_.place(framed->rect));
        const auto* layer = box_cast<TLayerBox>(&box);
        return layer && layer->mode != LayerMode::Flow ? WalkAnswer::SkipContent : WalkAnswer::GoOn;
    }

    bool leave(TBox& box) {
        shift(box, -1);
        if (auto* block = box_cast<TBlockBox>(&box))
            return visitor_.leaveBlock(*block) == WalkAnswer::Stop;
        auto* marquee = box_cast<TMarqueeBox>(&box);
        return marquee && visitor_.leaveMarquee(*marquee) == WalkAnswer::Stop;
    }

    const TLayout& layout_;
    Visitor& visitor_;
    ViewOrigin origin_;
};

/// Walks every layer of the layout with `visitor`, which also has
/// `bool visitArea(TInlineAreaBox&, ViewOrigin)`, until it stops the walk.
template <typename Visitor>
void TLayout_WalkLayers(const TLayout& layout, StackOrder order, Visitor& visitor) {
    if (const auto* root = box_cast<TStackEntryBox>(layout.root); root && layout.text) {
        TStackEntryBox_FindLayer(*root, order, Visitor::kSplitsAroundFloats,
                                 [&](TLayerBox& layer, LayerPart part) {
                                     return LayerWalk{layout, visitor}.run(layer, part);
                                 });
    }
}
