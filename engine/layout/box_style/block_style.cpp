/*
 * Resolves the computed style of block elements into the numbers that layout and painting work
 * with. Except for wrappers, sizing runs through `SizeBlock`; its callers differ in the containing
 * block they pass and in how an auto width is settled. Margin, content width and the shrink flag
 * go into the box itself, the other metrics into `group0`, and skin, overflow and relative offsets
 * into `group1`. Percentages are taken from the containing block as it stands at the time of the
 * call, so ancestors have to be sized before their descendants.
 */
#include "layout/box_style/block_style.h"

#include <algorithm>

#include "layout/flow/float_bands.h"
#include "layout/viewport.h"

namespace {

/// What fit-to-width leaves to a box's content, unless half the room is more or there is less.
constexpr int kLeastContentWidth = 64;

// What becomes of a width of "auto": it takes the room in the container, stays open for
// shrink-to-fit, or is the span between the left and right offsets if both are given. A width set
// in the style goes before each of these.
enum class AutoWidth { FillsContainer, Shrinks, SpansOffsets };

bool IsOutOfFlow(CssKeyword position) {
    return position == CssKeyword::Absolute || position == CssKeyword::Fixed;
}

ContainingBlock ViewAsContainer(const TLayout& layout) {
    return {nullptr, layout.view->width, layout.view->height};
}

// Answers the padding box of the nearest ancestor that has a block box and is not static. The
// width comes from the laid-out `rect`, so that ancestor must have its final width: 300 with
// borders of 5 and 5 gives 290. The height comes from the style, and stays auto where the style
// leaves it open.
ContainingBlock PositionedContainer(const TLayout& layout, const TElementBox& element) {
    for (const TElementBox* above = element.parentElement(); above;
         above = above->parentElement()) {
        auto* block = box_cast<TBlockBox>(above->layoutBox);
        if (!block || TCssDecl_GetPosition(above->computed) == CssKeyword::Static)
            continue;
        const BlockMetrics& metrics = *block->group0;
        return {block, std::max(block->rect.width - metrics.border.horizontal(), 0),
                metrics.height < 0 ? kAutoSize : metrics.height + metrics.padding.vertical()};
    }
    return ViewAsContainer(layout);
}

/// Takes up to `excess` from the positive ones of two edges, in proportion, and answers the rest.
int TakeFromSides(TEdges& edges, int excess) {
    // Negative edges give nothing and stay as they are. With 30 on the left, 10 on the right and
    // an excess of 20, the left gives 15 and the right 5. The right side takes the rounding, so
    // the two always add up to `taken`.
    const int left = std::max(edges.left, 0);
    const int total = left + std::max(edges.right, 0);
    const int taken = std::clamp(excess, 0, total);
    const int fromLeft = total > 0 ? static_cast<int>(int64_t{taken} * left / total) : 0;
    edges.left -= fromLeft;
    edges.right -= taken - fromLeft;
    return excess - taken;
}

int HeldBetween(int size, int least, int most) {
    // The lower limit is applied last and so wins when the two conflict: 50 held between 80 and 60
    // is 80. `std::clamp` would be undefined for such limits.
    return std::max(std::min(size, most), least);
}

BlockMetrics MetricsOf(const ElementStyle& style, const ContainingBlock& container) {
    BlockMetrics metrics = TStyle_GetLineMetrics(style, container.width);
    metrics.border = style.border();
    // Percentages in padding refer to the container's width, the top and bottom ones included.
    metrics.padding = style.padding(container.width);
    metrics.clear = TCssDecl_GetClear(style.declarations());
    metrics.minWidth = style.length(CssProp::MinWidth, container.width).value_or(0);
    metrics.maxWidth = style.length(CssProp::MaxWidth, container.width).value_or(kUnlimitedSize);
    metrics.minHeight = style.length(CssProp::MinHeight, container.height).value_or(0);
    metrics.maxHeight = style.length(CssProp::MaxHeight, container.height).value_or(kUnlimitedSize);
    // Without a usable height the default stays, which the code below reads as auto when it is
    // negative.
    if (const std::optional<int> height = style.length(CssProp::Height, container.height))
        metrics.height = HeldBetween(*height, metrics.minHeight, metrics.maxHeight);
    return metrics;
}

/// What two offsets leave between them of `whole`, less the box's edges; nothing if one is "auto".
std::optional<int> SpanBetween(int start, int end, int whole, int edges) {
    if (start == kAutoOffset || end == kAutoOffset || whole < 0)
        return std::nullopt;
    // 400 less offsets of 10 and 20 and edges of 30 leaves 340. The sum is made in 64 bits, as
    // offsets from a style can be huge, and a negative span becomes 0.
    return std::max(ClampCoordinate(int64_t{whole} - start - end - edges), 0);
}

// Settles the edges first, then the room that they leave, then the width, and last the alignment.
// The order matters, since each step uses the result of the one before. Where the container's
// width is negative, which means unknown, narrowing, filling and alignment are left out.
bool SizeBlock(TLayout& layout, const TElementBox& element, TBlockBox& block,
               const ContainingBlock& container, AutoWidth autoWidth) {
    const ElementStyle style{layout, element.computed};
    BlockMetrics metrics = MetricsOf(style, container);
    TEdges margin = style.margin(container.width);
    const bool hasRoom = container.width >= 0;
    if (hasRoom)
        TStyle_NarrowEdges(layout, container.width, margin, metrics.border, metrics.padding);
    const TEdges edges = margin + metrics.insets();
    const int room = std::max(container.width - edges.horizontal(), 0);
    if (hasRoom && TStyle_FitsToWidth(layout)) {
        // Both limits are capped, because the lower one wins in `HeldBetween`: a large minimum
        // width would otherwise push the box past the room.
        metrics.minWidth = std::min(metrics.minWidth, room);
        metrics.maxWidth = std::min(metrics.maxWidth, room);
    }

    std::optional<int> width = style.length(CssProp::Width, container.width);
    if (!width && hasRoom && autoWidth == AutoWidth::FillsContainer)
        width = room;
    if (autoWidth == AutoWidth::SpansOffsets) {
        const TEdges offsets =
            TStyle_GetPositionOffsets(layout, element, container.width, container.height);
        width = width
                    ? width
                    : SpanBetween(offsets.left, offsets.right, container.width, edges.horizontal());
        // A height from the style is kept; the offsets decide just when it is auto.
        if (metrics.height < 0)
            metrics.height =
                SpanBetween(offsets.top, offsets.bottom, container.height, edges.vertical())
                    .value_or(kAutoSize);
    }

    block.contentWidth =
        width ? HeldBetween(*width, metrics.minWidth, metrics.maxWidth) : kAutoSize;
    // Marks a content width that is still open, so that layout can tell it from a settled one.
    block.flags.set(BlockFlag::ShrinkToFit, !width);
    // Happens when the style sets a narrower width or a maximum holds the box back. The spare room
    // goes into the left margin: a room of 500 with a content of 300 moves a centred box by 100.
    if (hasRoom && autoWidth == AutoWidth::FillsContainer && block.contentWidth < room)
        margin.left +=
            TStyle_GetAlignmentShift(TStyle_GetBlockAlignment(element), room - block.contentWidth);
    block.margin = margin;
    return TStyleBlock_Store(layout.styleBlocks, block.group0, metrics);
}

void SetRelativeOffsets(const TLayout& layout, const TElementBox& element, BlockPaint& paint) {
    if (TCssDecl_GetPosition(element.computed) != CssKeyword::Relative)
        return;
    const ContainingBlock container = TStyle_GetContainingBlockSize(layout, element);
    const TEdges offsets =
        TStyle_GetPositionOffsets(layout, element, container.width, container.height);
    // The start side wins if both are given. A left of 10 moves the box by 10, a right of 10 alone
    // by -10, and two autos leave it in place.
    const auto shift = [](int start, int end) {
        return start != kAutoOffset ? start : end != kAutoOffset ? -end : 0;
    };
    paint.offsetX = shift(offsets.left, offsets.right);
    paint.offsetY = shift(offsets.top, offsets.bottom);
}

/// Only relative offsets can have changed with the containing block.
bool LayOutBlock(TLayout& layout, TElementBox& element, AutoWidth autoWidth) {
    TBlockBox& block = BlockOf(element);
    // Sizing comes first, and a failure there skips the paint step.
    return SizeBlock(layout, element, block, TStyle_GetContainingBlockSize(layout, element),
                     autoWidth) &&
           (TCssDecl_GetPosition(element.computed) != CssKeyword::Relative ||
            TStyle_ComputeBlockPaint(layout, element, block));
}

bool HandBackgroundToView(TLayout& layout, const ElementStyle& style, TBoxSkin& skin) {
    // The update starts from the background that the view has now. Colour and image are then taken
    // out of the skin and given to the view, so the root's own box does not paint them again.
    // Without a colour the view turns white.
    skin.background = layout.view->background;
    if (!TStyle_UpdateSkin(layout, style, nullptr, skin))
        return false;
    const TColor color = std::exchange(skin.backgroundColor, kNoColor);
    TView_SetBackground(*layout.view, color == kNoColor ? kWhite : color,
                        std::exchange(skin.background, {}));
    return true;
}

}  // namespace

int TCssDecl_GetWidth(const TLayout& layout, TCssDeclRef computed, int base) {
    return ElementStyle{layout, computed}.length(CssProp::Width, base).value_or(kAutoSize);
}

int TCssDecl_GetHeight(const TLayout& layout, TCssDeclRef computed, int base) {
    return ElementStyle{layout, computed}.length(CssProp::Height, base).value_or(kAutoSize);
}

ContainingBlock TStyle_GetContainingBlockSize(const TLayout& layout, const TElementBox& element) {
    const CssKeyword position = TCssDecl_GetPosition(element.computed);
    // A fixed box refers to the view, an absolute one to the padding box of a positioned ancestor.
    // Any other box gets the content box of the nearest block from its parent upwards, whose width
    // or height may itself still be auto.
    if (IsOutOfFlow(position))
        return position == CssKeyword::Fixed ? ViewAsContainer(layout)
                                             : PositionedContainer(layout, element);
    const TElementBox* parent = element.parentElement();
    TBlockBox* block = parent ? TBox_FindSelfOrBlockAncestor(*parent) : nullptr;
    return block ? ContainingBlock{block, block->contentWidth, block->group0->height}
                 : ViewAsContainer(layout);
}

TEdges TStyle_GetPositionOffsets(const TLayout& layout, const TElementBox& element,
                                 int containingWidth, int containingHeight) {
    const ElementStyle style{layout, element.computed};
    const auto offset = [&](CssProp property, int base) {
        // `kAutoOffset` stands for a side without a usable length, so callers must test for it
        // before they calculate.
        return style.length(property, base).value_or(kAutoOffset);
    };
    return {offset(CssProp::Top, containingHeight), offset(CssProp::Right, containingWidth),
            offset(CssProp::Bottom, containingHeight), offset(CssProp::Left, containingWidth)};
}

BlockMetrics TStyle_GetLineMetrics(const ElementStyle& style, int containingWidth) {
    // `MetricsOf` builds on this result; the edges, limits and sizes are still at their defaults
    // here.
    BlockMetrics metrics;
    metrics.textIndent = style.edge(CssProp::TextIndent, containingWidth);
    metrics.textAlign = style.keyword(CssProp::TextAlign, CssKeyword::Left);
    metrics.whiteSpace = style.keyword(CssProp::WhiteSpace, CssKeyword::Normal);
    return metrics;
}

CssKeyword TStyle_GetBlockAlignment(const TElementBox& element) {
    // Auto margins go before the parent's alignment: both auto centre the box, an auto left one
    // moves it right, and an auto right one keeps it left. The parent's `BlockAlign` counts when
    // neither is auto.
    const bool autoRight = element.computed.keyword(CssProp::MarginRight) == CssKeyword::Auto;
    if (element.computed.keyword(CssProp::MarginLeft) == CssKeyword::Auto)
        return autoRight ? CssKeyword::Center : CssKeyword::Right;
    const TElementBox* parent = element.parentElement();
    return parent && !autoRight ? parent->computed.keyword(CssProp::BlockAlign, CssKeyword::Left)
                                : CssKeyword::Left;
}

int TStyle_GetAlignmentShift(CssKeyword alignment, int spare) {
    // A box wider than its room keeps its left edge and runs over on the right.
    if (spare <= 0)
        return 0;
    return alignment == CssKeyword::Center ? spare / 2 : alignment == CssKeyword::Right ? spare : 0;
}

void TStyle_NarrowEdges(const TLayout& layout, int room, TEdges& margin, TEdges& border,
                        TEdges& padding) {
    if (!TStyle_FitsToWidth(layout))
        return;
    // The content is to keep half the room or `kLeastContentWidth`, whichever is more. A room of
    // 400 leaves 200 for the edges, one of 100 leaves 36, and one of 50 leaves nothing.
    const int forEdges = std::max(room - std::max(room / 2, kLeastContentWidth), 0);
    // Refers to the edges themselves, so the call further down sees what remains after borders and
    // padding have been dropped.
    const auto excess = [&] { return (margin + border + padding).horizontal() - forEdges; };
    if (excess() <= 0)
        return;
    if (layout.options->dropEdgesWhenNarrowed)
        border.left = border.right = padding.left = padding.right = 0;
    // Evaluated from the inside out: margins give way first, then padding, then borders, each
    // taking what the one before could not. With 36 allowed, margins of 20 and 20, padding of 10
    // and 10 and borders of 2 and 2 are 28 too wide, so the margins shrink to 6 each and the rest
    // stays.
    TakeFromSides(border, TakeFromSides(padding, TakeFromSides(margin, excess())));
}

bool TStyle_SizeBlockInFlow(TLayout& layout, const TElementBox& element, TBlockBox& block,
                            const ContainingBlock& container) {
    return SizeBlock(layout, element, block, container, AutoWidth::FillsContainer);
}

bool TStyle_ComputeBlockPaint(TLayout& layout, const TElementBox& element, TBlockBox& block) {
    const ElementStyle style{layout, element.computed};
    // Starts from the skin that the box has now; the offsets begin at their defaults and change
    // for relative boxes alone.
    BlockPaint paint{.skin = block.group1->skin};
    // Every value but "visible" clips. Boxes cannot scroll, so what "scroll" and "auto" hide cannot
    // be reached, as with "hidden".
    paint.overflow = style.keyword(CssProp::Overflow, CssKeyword::Visible);
    SetRelativeOffsets(layout, element, paint);
    return TStyle_ComputeSkin(layout, style, &block, paint.skin) &&
           TStyle_StorePaint(layout, block.group1, paint);
}

bool TStyle_ComputeWrapperPaint(TLayout& layout, const TElementBox& element, TBlockBox& block) {
    // The skin stays at its default, so the wrapper takes over the element's relative offsets but
    // not its background.
    BlockPaint paint;
    SetRelativeOffsets(layout, element, paint);
    return TStyleBlock_Store(layout.styleBlocks, block.group1, paint);
}

bool TStyle_SizeWrapper(TLayout& layout, const TElementBox& element, TBlockBox& block) {
    // From the element's style the wrapper takes just `clear`. Margins, padding and borders are
    // left out, and its width stays open.
    BlockMetrics metrics;
    metrics.clear = TCssDecl_GetClear(element.computed);
    block.margin = {};
    block.contentWidth = kAutoSize;
    block.flags.set(BlockFlag::ShrinkToFit);
    return TStyleBlock_Store(layout.styleBlocks, block.group0, metrics);
}

bool TStyle_ComputeRootBackground(TLayout& layout, TElementBox& root) {
    const ElementStyle style{layout, root.computed};
    BlockPaint paint;
    // The background has to be handed over first, because it leaves `paint.skin` without the parts
    // that the view now paints; that skin is stored last.
    return HandBackgroundToView(layout, style, paint.skin) && TStyle_SizeRootBlock(layout, root) &&
           TStyleBlock_Store(layout.styleBlocks, BlockOf(root).group1, paint);
}

bool TStyle_SizeRootBlock(TLayout& layout, TElementBox& root) {
    return SizeBlock(layout, root, BlockOf(root), ViewAsContainer(layout),
                     AutoWidth::FillsContainer);
}

bool TStyle_ComputeBlockGroups(TLayout& layout, TElementBox& element) {
    return TStyle_ComputeBlockEdges(layout, element) &&
           TStyle_ComputeBlockPaint(layout, element, BlockOf(element));
}

bool TStyle_ComputeBlockEdges(TLayout& layout, TElementBox& element) {
    // Works without a containing block, so an auto width stays open here until one of the
    // functions below sizes the box within its container.
    return SizeBlock(layout, element, BlockOf(element), kUnknownContainer, AutoWidth::Shrinks);
}

bool TStyle_ComputeBlockDimensions(TLayout& layout, TElementBox& element) {
    return LayOutBlock(layout, element, AutoWidth::FillsContainer);
}

bool TStyle_ComputeDimensionsIn(TLayout& layout, TElementBox& element) {
    // Looks up the real containing block, but still leaves an auto width to shrink-to-fit.
    return LayOutBlock(layout, element, AutoWidth::Shrinks);
}

bool TStyle_ComputePositioned(TLayout& layout, TElementBox& element) {
    // Offsets on opposite sides can settle an auto width or height, so the containing block needs
    // its size by now.
    return LayOutBlock(layout, element, AutoWidth::SpansOffsets);
}

// Fits a block into the space beside floats. `rect.y` has to be set beforehand, since the free
// range depends on it. If the parent's width is still open, or the range is as wide as the
// parent's content, the box keeps its size and position.
void TStyle_ComputeFloatRange(TLayout& layout, TElementBox& element) {
    TBlockBox& block = BlockOf(element);
    const TBlockBox& parent = block.up()->as<TBlockBox>();
    const TSpanX room = TFloatBand_GetAvailableRange(parent, block.rect.y);
    if (parent.contentWidth < 0 || room.width() >= parent.contentWidth)
        return;
    if (!TStyle_SizeBlockInFlow(layout, element, block, {.width = room.width()}))
        return;
    // `SizeBlock` has already put any alignment shift into the left margin, so the box is aligned
    // within the free range and not within the whole parent.
    block.rect.x = room.left + block.margin.left;
    block.rect.width = block.contentWidth + block.group0->insets().horizontal();
}
