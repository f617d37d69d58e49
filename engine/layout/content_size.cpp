// What can only be settled when a pass is over: where positioned elements lie, and how large the
// document is.
#include <algorithm>

#include "layout/box_style/box_style.h"
#include "layout/boxes/box_tree.h"
#include "layout/viewport.h"

namespace {

/// What a positioned element's offsets are measured in, in document coordinates; for a fixed one in
/// those of the view.
TRect ContainingRect(const TLayout& layout, const TLayerBox& layer) {
    const TBlockBox* block =
        TStyle_GetContainingBlockSize(layout, *TLayerBox_GetContent(layer).element).block;
    if (!block || layer.mode == LayerMode::Fixed)
        return {0, 0, layout.view->width, TView_GetVisibleHeight(*layout.view)};
    const TPoint origin = TLayout_GetBoxOrigin(layout, *block);
    const TEdges& border = block->group0->border;
    TRect rect{origin.x, origin.y, block->rect.width, block->rect.height};
    TRect_InsetEdges(rect, border.top, border.right, border.bottom, border.left);
    return rect;
}

/// Along one axis. With neither offset the element stays where it occurs in the text.
int ResolvePosition(int before, int after, int start, int end, int size, int inText) {
    if (before != kAutoOffset)
        return ClampCoordinate(int64_t{start} + before);
    return after != kAutoOffset ? ClampCoordinate(int64_t{end} - after - size) : inText;
}

void PlacePositionedLayer(const TLayout& layout, TLayerBox& layer) {
    const TBlockBox& block = TLayerBox_GetContent(layer);
    const auto& anchor = layer.anchor->as<TPositionedAnchorBox>();
    const TPoint area = TLayout_GetBoxOrigin(layout, anchor);
    const TRect within = ContainingRect(layout, layer);
    const TEdges offsets =
        TStyle_GetPositionOffsets(layout, *block.element, within.width, within.height);
    const TPoint base = layer.reference ? TLayout_GetBoxOrigin(layout, *layer.reference) : TPoint{};

    layer.x =
        ResolvePosition(offsets.left, offsets.right, within.x, within.right(),
                        block.rect.width + block.margin.horizontal(), area.x + anchor.position.x) -
        base.x;
    layer.y =
        ResolvePosition(offsets.top, offsets.bottom, within.y, within.bottom(),
                        block.rect.height + block.margin.vertical(), area.y + anchor.position.y) -
        base.y;
}

/// The far corner of a layer's content. What is fixed counts as if the view were not scrolled.
TPoint FarCorner(const TLayout& layout, const TLayerBox& layer) {
    const TBlockBox& block = TLayerBox_GetContent(layer);
    TPoint origin = TLayout_GetBoxOrigin(layout, block);
    for (const TBox* box = &layer; box; box = box->up()) {
        if (box->is<TMarqueeBox>())
            return {};
        if (const auto* outer = box_cast<TLayerBox>(box);
            outer && outer->mode == LayerMode::Fixed) {
            origin = {origin.x - layout.view->scrollX, origin.y - layout.view->scrollY};
            break;
        }
    }
    return {ClampCoordinate(origin.x + block.rect.width +
                            std::max(block.margin.right, block.extent.right)),
            ClampCoordinate(origin.y + block.rect.height +
                            std::max(block.margin.bottom, block.extent.bottom))};
}

}  // namespace

void TLayout_ComputeContentSize(TLayout& layout) {
    if (!TLayout_GetRootBox(layout))
        return;
    TView& view = *layout.view;
    // In the middle of a pass the size may only grow, or the view would lose its scroll position.
    if (!layout.slicedWalk.node)
        view.contentWidth = view.contentHeight = 0;

    // An entry comes before those inside it, which are placed from it.
    for (TBox* box = layout.root; box;) {
        const auto* entry = box_cast<TStackEntryBox>(box);
        box = entry ? TNodePool_NextInOrder(box) : TNodePool_NextSkippingChildren(box);
        if (!entry || !TLayerBox_GetContent(*entry->layer).flags.has(BlockFlag::Entered))
            continue;
        if (entry->layer->isPositioned())
            PlacePositionedLayer(layout, *entry->layer);
        const TPoint corner = FarCorner(layout, *entry->layer);
        view.contentWidth = std::max(view.contentWidth, corner.x);
        view.contentHeight = std::max(view.contentHeight, corner.y);
    }
}
