/*
 * Finds where a box lies by adding up positions on the way to its ancestors. TLayout_GetBoxOffset
 * stops at the nearest layer and leaves relative offsets out. TLayout_GetBoxOrigin adds them and
 * goes on from layer to layer, until none is left or a fixed one ends the walk.
 */
#include "layout/boxes/box_tree.h"
#include "layout/viewport.h"

namespace {

void Shift(TPoint& point, int dx, int dy) {
    // Summed in 64 bits, so that the addition can't overflow before the result is clamped.
    point = {ClampCoordinate(int64_t{point.x} + dx), ClampCoordinate(int64_t{point.y} + dy)};
}

void AddOwnOffset(TPoint& point, const TBox& box) {
    if (const auto* inFlow = box_cast<TBlockLevelBox>(&box))
        Shift(point, inFlow->rect.x, inFlow->rect.y);
    else if (const auto* framed = box_cast<TTableFramedBox>(&box))
        Shift(point, framed->rect.x, framed->rect.y);
}

void AddRelativeOffset(TPoint& point, const TBox& box) {
    if (const auto* block = box_cast<TBlockBox>(&box))
        Shift(point, block->group1->offsetX, block->group1->offsetY);
}

}  // namespace

// A layer passed in itself gives (0, 0).
TPoint TLayout_GetBoxOffset(const TBox& box) {
    TPoint offset;
    for (const TBox* each = &box; each && !each->is<TLayerBox>(); each = each->up())
        AddOwnOffset(offset, *each);
    return offset;
}

TPoint TLayout_GetBoxOrigin(const TLayout& layout, const TBox& box) {
    TPoint origin;
    for (const TBox* each = &box; each;) {
        const auto* layer = box_cast<TLayerBox>(each);
        if (!layer) {
            AddOwnOffset(origin, *each);
            AddRelativeOffset(origin, *each);
            each = each->up();
            continue;
        }
        Shift(origin, layer->x, layer->y);
        // A fixed layer stays put in the view, so the scroll position stands in for all its
        // ancestors.
        if (layer->mode == LayerMode::Fixed) {
            Shift(origin, layout.view->scrollX, layout.view->scrollY);
            break;
        }
        if (layer->mode == LayerMode::Float) {
            // A float is placed in the enclosing layer, yet moves with the blocks that it lies in.
            for (const TBox* above = layer->up(); !above->is<TLayerBox>(); above = above->up())
                AddRelativeOffset(origin, *above);
        }
        each = layer->reference ? layer->reference : layer->up();
    }
    return origin;
}
