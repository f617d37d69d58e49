/*
 * Builds the blocks, layers and line items that hold an element's content and links them into the
 * layout tree. TBox_BuildContainer picks a plain block, a float or a positioned block by layout
 * class, then binds and styles it. TBox_PlaceItem puts an atomic item on the parent's line or,
 * through TBox_BuildContainer, alone in a new block; image items go through it too. The builders
 * of layers share AnchorLayer, which is their last step that can fail before they set the layer's
 * mode.
 */
#include "page/box_building/containers.h"

#include "layout/images/image_entry.h"
#include "layout/viewport.h"
#include "page/frame_calls.h"

namespace {

/// Puts a layer that is painted from a stack entry of its own before the area that holds its
/// anchor.
bool AnchorLayer(TLayout& layout, TLayerBox& layer, TInlineAreaBox& area, TBox& anchor,
                 std::optional<int> z) {
    // Made before either box is linked, so that running out of memory here leaves the anchor and
    // the layer outside the tree.
    TStackEntryBox* entry = TBox_NewStackEntry(layout, z);
    if (!entry)
        return false;
    TNodePool_Append(layout.pool, &area, &anchor);
    // Inserting right before the area keeps layers in the order of their anchors: with L1 already
    // there, adding L2 gives L1, L2, area.
    TNodePool_InsertBefore(layout.pool, area.up(), &area, &layer);
    layer.anchor = &anchor;
    // Floats and inline blocks keep the area as their reference; TBox_BuildPositionedBoxes
    // replaces it.
    layer.reference = &area;
    TStackEntryBox_Attach(layout, *entry, layer);
    return true;
}

/// Null for "auto", which is the only value that is not a number.
std::optional<int> ZOrderOf(const TElementBox& element) {
    if (!element.computed.length(CssProp::ZIndex))
        return std::nullopt;
    return TCssDecl_GetZIndex(element.computed);
}

TBlockBox* TBox_BuildBlockBoxes(TLayout& layout, TElementBox& element) {
    // A block inside an inline element becomes a child of the block around that element, not of
    // its flow.
    TBlockBox& container = *TBox_FindSelfOrBlockAncestor(*element.parentElement());
    return TBox_NewBlock(layout, container, LayoutClass::Block);
}

TBlockBox* TBox_BuildFloatBoxes(TLayout& layout, TElementBox& element, LayoutClass layoutClass) {
    const InlineContext context = TBox_GetInlineArea(layout, *element.parentElement());
    auto* anchor = TBox_New<TFloatAnchorBox>(layout, nullptr);
    TLayerBox* layer = TBox_NewLayer(layout, layoutClass);
    // AnchorLayer has to come last, as its arguments dereference the three pointers tested before
    // it.
    if (!context || !anchor || !layer ||
        !AnchorLayer(layout, *layer, *context.area, *anchor, std::nullopt))
        return nullptr;
    layer->mode = LayerMode::Float;
    anchor->layer = layer;
    // Any class but FloatLeft ends up on the right, so callers must have checked IsFloating first.
    anchor->side = layoutClass == LayoutClass::FloatLeft ? FloatSide::Left : FloatSide::Right;
    context.area->holdsFloats = true;
    return &TLayerBox_GetContent(*layer);
}

TBlockBox* TBox_BuildPositionedBoxes(TLayout& layout, TElementBox& element,
                                     LayoutClass layoutClass) {
    const InlineContext context = TBox_GetInlineArea(layout, *element.parentElement());
    auto* anchor = TBox_New<TPositionedAnchorBox>(layout, nullptr);
    TLayerBox* layer = TBox_NewLayer(layout, LayoutClass::Absolute);
    if (!context || !anchor || !layer ||
        !AnchorLayer(layout, *layer, *context.area, *anchor, ZOrderOf(element)))
        return nullptr;
    anchor->layer = layer;
    // The layer was made as Absolute in both cases; its mode and reference are what tell a fixed
    // one apart. Neither reference is an inline area any more, so RehomeLayers leaves it alone
    // when areas are merged.
    if (layoutClass == LayoutClass::Fixed) {
        layer->mode = LayerMode::Fixed;
        layer->reference = nullptr;
        layout.view->flags.set(ViewFlag::FixedBackground);
    } else {
        layer->mode = LayerMode::Absolute;
        layer->reference = TBox_FindStackEntry(*layer)->layer;
    }
    return &TLayerBox_GetContent(*layer);
}

/// A flow for `item` within the one that it occurs in.
TFlowBox* NewItemFlow(TLayout& layout, TElementBox& element, TFlowBox& parent, TInlineItem& item) {
    // The flow is made under its parent at once, while the item is still in no area; callers link
    // the item only after this succeeds.
    auto* flow = TBox_New<TFlowBox>(layout, &parent);
    if (flow) {
        flow->element = &element;
        flow->item = &item;
        item.flow = flow;
    }
    return flow;
}

RenderKind ItemRenderKind(const ItemRenderKinds& kinds, LayoutClass layoutClass) {
    if (IsFloating(layoutClass))
        return kinds.floating;
    if (IsPositioned(layoutClass))
        return kinds.positioned;
    // Every class that is not floating, positioned or Inline counts as a block here.
    return layoutClass == LayoutClass::Inline ? kinds.inLine : kinds.block;
}

}  // namespace

bool TBox_CheckMarquee(TLayout& layout, TElementBox& element) {
    // An element that does not blink gives true without a call, so false can only come from a
    // failed registration.
    return !TCssDecl_GetTextDecoration(element.computed).has(TextDecoration::Blink) ||
           TPage_FrameCalls().addBlinkElement(*layout.document, element);
}

bool TBox_StyleBlockText(TLayout& layout, TBlockBox& block) {
    // Reads the block's element and flow, so it has to run after TBox_BindBlock.
    return TStyle_ComputeText(layout, *block.element, *block.flow) &&
           TBox_CheckMarquee(layout, *block.element);
}

TBlockBox* TBox_BuildContainer(TLayout& layout, TElementBox& element, LayoutClass layoutClass) {
    TBlockBox* block = nullptr;
    RenderKind kind = RenderKind::Block;
    if (IsFloating(layoutClass)) {
        block = TBox_BuildFloatBoxes(layout, element, layoutClass);
        kind = RenderKind::Float;
    } else if (IsPositioned(layoutClass)) {
        block = TBox_BuildPositionedBoxes(layout, element, layoutClass);
        kind = RenderKind::Positioned;
    } else {
        block = TBox_BuildBlockBoxes(layout, element);
    }
    if (!block)
        return nullptr;
    TBox_BindBlock(element, kind, *block);
    // When styling fails the result is null although the block is already bound and in the tree.
    return TBox_StyleBlockText(layout, *block) ? block : nullptr;
}

TBlockBox* TBox_BuildInlineBlockBoxes(TLayout& layout, TElementBox& element) {
    const InlineContext context = TBox_GetInlineArea(layout, *element.parentElement());
    auto* item = TBox_New<TInlineBlockBox>(layout, nullptr);
    TLayerBox* layer = TBox_NewLayer(layout, LayoutClass::InlineBlockContent);
    // The item gets its flow before AnchorLayer puts it on the line, where it serves as the
    // layer's anchor.
    if (!context || !item || !layer || !NewItemFlow(layout, element, *context.flow, *item) ||
        !AnchorLayer(layout, *layer, *context.area, *item, std::nullopt))
        return nullptr;
    layer->mode = LayerMode::InlineBlock;
    item->layer = layer;
    TBlockBox& block = TLayerBox_GetContent(*layer);
    TBox_BindBlock(element, RenderKind::InlineBlock, block);
    const bool styled = TBox_StyleBlockText(layout, block) &&
                        TStyle_ComputeBlockGroups(layout, element) &&
                        TStyle_ComputeFlowText(layout, element);
    return styled ? &block : nullptr;
}

bool TBox_PlaceItem(TLayout& layout, TElementBox& element, LayoutClass layoutClass,
                    const ItemRenderKinds& kinds, TAtomicItem& item) {
    const RenderKind kind = ItemRenderKind(kinds, layoutClass);
    // Compares kinds, not classes, so that a sort without a block form stays on the line. For
    // LayoutClass::Block, an image gets ReplacedBlock, which differs from ReplacedInline, and so a
    // container; with `block` equal to `inLine` there would be none.
    const bool wrapped = kind != kinds.inLine;
    if (wrapped && !TBox_BuildContainer(layout, element, layoutClass))
        return false;
    // TBox_BuildContainer has bound a wrapped element to its new block, so asking for the
    // element's own area finds one in there.
    const InlineContext context =
        TBox_GetInlineArea(layout, wrapped ? element : *element.parentElement());
    if (!context || !NewItemFlow(layout, element, *context.flow, item))
        return false;
    TNodePool_Append(layout.pool, context.area, &item);
    // For a wrapped item this replaces the binding to the container: the element now leads to the
    // flow, and from there to the item.
    TBox_BindInline(element, kind, *item.flow);
    return !wrapped || TStyle_InitBlockGroup0(layout, element);
}

TReplacedBox* TBox_BuildImageItem(TLayout& layout, TElementBox& element, LayoutClass layoutClass,
                                  TImageUse& image) {
    using enum RenderKind;
    auto* item = TBox_New<TReplacedBox>(layout, nullptr);
    if (!item)
        return nullptr;
    item->image = &image;
    if (!TBox_PlaceItem(layout, element, layoutClass,
                        {ReplacedInline, ReplacedFloat, ReplacedPositioned, ReplacedBlock}, *item))
        return nullptr;
    // Set only once the item is placed, so a failed placement does not leave the image owned by a
    // box outside the tree.
    image.owner = item;
    return TStyle_PrepareItem(layout, element) ? item : nullptr;
}
