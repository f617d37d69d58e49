/*
 * Settles the width, edges and place of each kind of block, both for measuring and for the layout
 * walk. Measuring uses TLayout_EnterNestedBlock; the walk uses TLayout_EnterBlock, which picks the
 * work by layout class. Blocks in flow start at the parent's flow position and may be pushed below
 * floats, while the content of a layer is put at its own margins. Tables come last, through
 * TBox_PlaceBlockInFlow, because their wrappers take the finished table's width. Throughout, a
 * negative contentWidth means a width not settled yet.
 */
#include "layout/flow/block_layout.h"

#include <algorithm>

#include "layout/box_style/box_style.h"
#include "layout/flow/content_widths.h"
#include "layout/flow/float_bands.h"
#include "layout/flow/vertical_flow.h"

namespace {

/// Where a marquee's content waits, out of any view, until its first step.
constexpr int kMarqueeParkingX = 32767;

// The rectangle includes the insets. An unsettled width or height counts as zero, so with insets
// of 5 on each side an unsettled width gives 10 and a contentWidth of 200 gives 210.
void SetSizeFromStyle(TBlockBox& block) {
    const TEdges insets = block.group0->insets();
    block.rect.width = ClampCoordinate(insets.horizontal() + std::max(block.contentWidth, 0));
    block.rect.height = ClampCoordinate(insets.vertical() + std::max(block.group0->height, 0));
}

// For cells and captions: the rectangle spans the content width alone, without insets, and has no
// height yet.
void TBox_ResetPosition(TBlockBox& block) {
    block.rect = {0, 0, std::max(block.contentWidth, 0), 0};
}

// A distance of zero or less leaves both the place and the flag alone. The sum is made in 64 bits
// so that it can't overflow before it is clamped.
void MoveDownPastFloats(TBlockBox& block, int distance) {
    if (distance > 0) {
        block.rect.y = ClampCoordinate(int64_t{block.rect.y} + distance);
        block.flags.set(BlockFlag::Cleared);
    }
}

/// A block without an edge or a height is only given a provisional place: margins may still come
/// from inside it, and its first content moves it to where it belongs.
void TBox_PlaceBlock(TBlockBox& block) {
    const BlockMetrics& metrics = *block.group0;
    SetSizeFromStyle(block);
    // The flag may remain from an earlier placement; only a move made below sets it again.
    block.flags.clear(BlockFlag::Cleared);
    block.rect.x = block.up()->as<TBlockBox>().group0->insets().left + block.margin.left;
    block.rect.y = TBox_GetFlowPosition(block);

    const bool clears = metrics.clear != CssKeyword::None;
    if (clears || metrics.insets().top > 0 || metrics.height > 0 ||
        block.layoutClass != LayoutClass::Block)
        TLayout_LayoutBox(block);
    if (clears) {
        // The bottoms of floats are kept in the layer's coordinates, so the block's top is
        // converted to them; rect.y counts from the parent.
        const int marginTop = TLayout_GetBoxOffset(block).y - block.margin.top;
        MoveDownPastFloats(
            block, TFloatBand_ClearDistance(*TBox_FindAncestorOfKind<TLayerBox>(block), marginTop,
                                            metrics.clear));
    }
}

/// Whether the block exists only to hold one image or control, which has the element's style.
bool WrapsAnItem(const TBlockBox& block) {
    // The element's own box is then the item inside, so callers skip computing the element's style
    // for this block.
    return block.element->layoutBox->is<TFlowBox>();
}

/// The width of a float, positioned block or button that is left to its content: all that the
/// content can use, as far as there is room (CSS 2.1, 10.3.5).
bool ShrinkToFit(TLayout& layout, TBlockBox& block, Measured measured) {
    if (block.contentWidth >= 0)
        return true;
    auto& layer = block.up()->as<TLayerBox>();
    // Inside a subtree that was just measured the layer's widths are current, and measuring again
    // would repeat the work at each level of nesting.
    if (measured == Measured::No && !TLayout_MeasureLayer(layout, layer))
        return false;

    const BlockMetrics& metrics = *block.group0;
    const ContainingBlock container = TStyle_GetContainingBlockSize(layout, *block.element);
    int width = layer.contentWidths.maximum;
    if (container.width >= 0) {
        // What is left for the content once margins and insets are taken off. It can be negative,
        // which the minimum below makes good.
        int room = container.width - block.margin.horizontal() - metrics.insets().horizontal();
        if (layer.isPositioned()) {
            const TEdges offsets = TStyle_GetPositionOffsets(layout, *block.element,
                                                             container.width, container.height);
            for (const int offset : {offsets.left, offsets.right})
                room -= offset == kAutoOffset ? 0 : offset;
        }
        // Content keeps its minimum even if it sticks out, except when fitting to width. With
        // widths from 120 to 500, a room of 270 gives 270; a room of 70 gives 120, or 70 when
        // fitting.
        const int minimum =
            TLayout_FitsToWidth(layout) && !layer.isPositioned() ? 0 : layer.contentWidths.minimum;
        width = std::min(width, std::max(room, minimum));
    }
    // The minimum is applied last and so wins a conflict: limits of at most 100 and at least 150
    // give 150.
    block.contentWidth = std::max(std::min(width, metrics.maxWidth), metrics.minWidth);
    // While this flag is set, TBox_PlaceInlineArea gives the lines inside an automatic width.
    block.flags.clear(BlockFlag::ShrinkToFit);
    return true;
}

/// The block of a float, a positioned element or an inline block.
bool SizeOutOfFlowBlock(TLayout& layout, TBlockBox& block, Measured measured) {
    TElementBox& element = *block.element;
    switch (element.renderKind) {
    case RenderKind::Float:
    case RenderKind::InlineBlock:
        // The style goes first, since ShrinkToFit reads the block's contentWidth, margins and
        // limits.
        return TStyle_ComputeDimensionsIn(layout, element) && ShrinkToFit(layout, block, measured);
    case RenderKind::Positioned:
        return TStyle_ComputePositioned(layout, element) && ShrinkToFit(layout, block, measured);
    case RenderKind::TableFloat:
    // There is nothing to shrink here: TBox_PlaceBlockInFlow sets this block's width from the
    // table's.
    case RenderKind::TablePositioned: return TStyle_PlaceTableFloat(layout, element);
    default: return true;
    }
}

bool EnterBlockInFlow(TLayout& layout, TBlockBox& block) {
    if (!WrapsAnItem(block) && !TStyle_ComputeBlockDimensions(layout, *block.element))
        return false;
    TBox_PlaceBlock(block);
    if (block.flags.has(BlockFlag::FloatRange))
        TStyle_ComputeFloatRange(layout, *block.element);
    return true;
}

void EnterMarqueeContent(TBlockBox& block) {
    auto& layer = block.up()->as<TLayerBox>();
    const auto& marquee = layer.up()->as<TMarqueeBox>();
    // Text that moves sideways runs on in one line. Text that moves up or down must wrap, or its
    // end would never come into view.
    const CssKeyword direction = marquee.params.direction;
    const bool vertical = direction == CssKeyword::Up || direction == CssKeyword::Down;
    // The maximum is read as it stands, so the layer must have been measured before the walk gets
    // here.
    block.contentWidth =
        vertical ? marquee.up()->as<TBlockBox>().contentWidth : layer.contentWidths.maximum;
    TBox_SetContentEdges(block);
    layer.x = kMarqueeParkingX;
}

/// The room for a placed wrapper, in its parent's coordinates. A table too wide to lie beside
/// floats goes below them.
TSpanX FindRoomForTable(TBlockBox& wrapper) {
    const auto& parent = wrapper.up()->as<TBlockBox>();
    TLayerBox& layer = *TBox_FindAncestorOfKind<TLayerBox>(wrapper);
    // The room if there were no floats, from the wrapper's left edge to the parent's right inset
    // less the margin.
    const TSpanX whole{wrapper.rect.x,
                       parent.rect.width - parent.group0->insets().right - wrapper.margin.right};
    const int parentTop = TLayout_GetBoxOffset(parent).y;
    for (;;) {
        const TSpanX room = whole.narrowedTo(TFloatBand_GetAvailableRange(parent, wrapper.rect.y));
        // A table wider than the whole span need only get the whole span, or no place would ever
        // fit. In a span of 400, a float taking 150 leaves 250, so a table of 300 moves down to
        // where that float's band ends.
        const bool fits = room.width() >= std::min(wrapper.rect.width, whole.width());
        const int distance = fits ? 0 : TFloatBand_NextRoom(layer, parentTop + wrapper.rect.y);
        // Ends when the table fits, when no floats remain beside it, or when the clamped position
        // can't grow any more. The available range starts at the parent's inset, which would
        // swallow a negative margin: with an inset of 10 and a margin of -4 the table starts at 6,
        // unless a float pushes it in.
        if (distance <= 0 || wrapper.rect.y == kMaxCoordinate)
            return wrapper.margin.left < 0 && room.left == parent.group0->insets().left
                       ? TSpanX{whole.left, room.right}
                       : room;
        MoveDownPastFloats(wrapper, distance);
    }
}

}  // namespace

bool TLayout_EnterBlock(TLayout& layout, TBlockBox& block, Measured measured) {
    TElementBox& element = *block.element;
    // TLayout_ComputeContentSize passes over layers whose content lacks this flag.
    block.flags.set(BlockFlag::Entered);
    block.flags.clear(BlockFlag::ChildrenOutOfOrder);
    switch (block.layoutClass) {
    case LayoutClass::Block: return EnterBlockInFlow(layout, block);
    case LayoutClass::FloatLeft:
    case LayoutClass::FloatRight:
    case LayoutClass::Absolute:
    case LayoutClass::InlineBlockContent:
        // A known size skips the style and the shrinking, but the edges are still set anew below.
        if (!block.flags.has(BlockFlag::SizeKnown) && !SizeOutOfFlowBlock(layout, block, measured))
            return false;
        TBox_SetContentEdges(block);
        return true;
    case LayoutClass::Root:
        if (!TStyle_SizeRootBlock(layout, element))
            return false;
        TBox_SetContentEdges(block);
        return true;
    case LayoutClass::TableWrapper:
        return element.renderKind != RenderKind::TableInFlow ||
               TStyle_PlaceTableInFlow(layout, element);
    case LayoutClass::CellContent:
    case LayoutClass::CaptionContent: {
        const bool computed = block.layoutClass == LayoutClass::CellContent
                                  ? TStyle_ComputeCellContentWidth(layout, element)
                                  : TStyle_ComputeCaptionContentWidth(layout, element);
        // Has to follow the computation, as it copies contentWidth into the rectangle.
        TBox_ResetPosition(block);
        return computed;
    }
    case LayoutClass::Marquee:
        if (!TStyle_ComputeMarqueeSize(layout, element))
            return false;
        TBox_PlaceBlock(block);
        return true;
    case LayoutClass::MarqueeContent: EnterMarqueeContent(block); return true;
    default: return true;
    }
}

bool TLayout_EnterNestedBlock(TLayout& layout, TBlockBox& block) {
    TElementBox& element = *block.element;
    if (WrapsAnItem(block) || block.flags.has(BlockFlag::SizeKnown))
        return true;
    switch (block.layoutClass) {
    case LayoutClass::TableWrapper: return TStyle_ComputeTableSize(layout, element);
    case LayoutClass::CellContent: return TStyle_ComputeCellSize(layout, element);
    case LayoutClass::CaptionContent: return TStyle_ComputeCaptionSize(layout, element);
    case LayoutClass::Marquee: return TStyle_ComputeMarqueeContent(layout, element);
    case LayoutClass::MarqueeContent: return true;
    default:
        if (element.layoutBox == &block)
            return TStyle_ComputeBlockEdges(layout, element);
        // This block surrounds a floating or positioned table. A width left from the last layout
        // would be taken by OuterWidths as fixed, hiding a change in the table.
        TLayer_ResetContent(block);
        return true;
    }
}

void TBox_PlaceBlockInFlow(TBlockBox& wrapper, const TTableBox& table) {
    auto& parent = wrapper.up()->as<TBlockBox>();
    const int width = table.outerSize.width;
    TBox_PlaceBlock(wrapper);
    // Must follow TBox_PlaceBlock, which sets the width from the style, and precede
    // FindRoomForTable, which compares this width with the room.
    wrapper.rect.width = wrapper.contentWidth = width;
    wrapper.flags.clear(BlockFlag::ShrinkToFit);

    if (wrapper.element->renderKind != RenderKind::TableInFlow) {
        // The surrounding block closes around the table and its margins: 300 with margins of 10
        // gives 320. Negative margins can't take it below zero.
        parent.contentWidth = std::max(width + wrapper.margin.horizontal(), 0);
        SetSizeFromStyle(parent);
        return;
    }
    const TSpanX room = FindRoomForTable(wrapper);
    // A table wider than its room has nothing to spare and stays at the left. With 100 to spare,
    // centring adds 50 and right alignment 100.
    const int spare = std::max(room.width() - width, 0);
    wrapper.rect.x = room.left;
    if (table.attrs.align == CssKeyword::Center)
        wrapper.rect.x += spare / 2;
    else if (table.attrs.align == CssKeyword::Right)
        wrapper.rect.x += spare;
}

void TBox_PlaceInlineArea(TInlineAreaBox& area) {
    const auto& block = area.up()->as<TBlockBox>();
    const TEdges insets = block.group0->insets();
    // A block still waiting to shrink has no width to wrap lines at.
    const int width = block.flags.has(BlockFlag::ShrinkToFit)
                          ? kAutoSize
                          : std::max(block.rect.width - insets.horizontal(), 0);
    area.rect = {insets.left, 0, width, 0};
    TLayout_LayoutBox(area);
}

void TBox_SetContentEdges(TBlockBox& block) {
    // Margins serve as coordinates because the content's parent is the layer, which itself carries
    // the place on the page.
    block.rect.x = block.margin.left;
    block.rect.y = block.margin.top;
    SetSizeFromStyle(block);
}

void TLayer_ResetContent(TBlockBox& block) {
    // The negative width makes ShrinkToFit and OuterWidths go by the content again; the rectangle
    // is left as it was.
    block.contentWidth = kAutoSize;
}
