// The style of tables and their parts.
#include <algorithm>

#include "layout/box_style/block_style.h"
#include "layout/flow/float_bands.h"
#include "layout/viewport.h"

namespace {

// The element is bound to the wrapper block, and the table has to be that block's first child:
// `as` asserts the kind but looks no further.
TTableBox& TableOf(const TElementBox& element) {
    return element.layoutBox->first()->as<TTableBox>();
}

/// The cell or caption whose content block the element is bound to.
template <typename Box>
Box& HolderOf(const TElementBox& element) {
    // Two steps up from the content block: first the layer that holds it, then the cell or caption
    // itself.
    return element.layoutBox->up()->up()->as<Box>();
}

// Resets the margin and the content width along with the metrics, so the content width has to be
// computed again afterwards. The result is false only when the metrics can't be stored.
bool StoreLineMetrics(TLayout& layout, const ElementStyle& style, TBlockBox& content) {
    content.margin = {};
    content.contentWidth = kAutoSize;
    return TStyleBlock_Store(layout.styleBlocks, content.group0,
                             TStyle_GetLineMetrics(style, kAutoSize));
}

/// Restyles a box without undoing the border styles that layout has chosen for it.
bool UpdateSkinKeepingBorderStyles(TLayout& layout, const ElementStyle& style,
                                   TTableFramedBox& box) {
    // Copied before the update, which is handed the whole skin to fill in. The colors below are
    // taken from the new style, while the styles come back from this copy, even if the update
    // fails.
    const auto styles = box.skin.border.styles;
    const bool updated = TStyle_UpdateSkin(layout, style, &box, box.skin);
    box.skin.border = {style.borderLook().colors, styles};
    return updated;
}

void SetTableEdges(const ElementStyle& style, TTableBox& table, int containingWidth) {
    table.borderModel = style.keyword(CssProp::BorderCollapse, CssKeyword::Separate);
    table.border = style.border();
    table.skin.border = style.borderLook();
    // With collapsed borders the table has neither padding nor spacing, whatever its style
    // declares.
    table.padding = table.collapsesBorders() ? TEdges{} : style.padding(containingWidth);
    const TCssDeclEntry* spacing = style.declarations().find(CssProp::BorderSpacing);
    const bool spaced = spacing && !table.collapsesBorders();
    // The first length of the declaration is the horizontal gap and the second the vertical one.
    // Each is capped at kMaxEdge, and without a declaration both are 0.
    table.spacingX = spaced ? std::min(style.pixels(spacing->length), kMaxEdge) : 0;
    table.spacingY = spaced ? std::min(style.pixels(spacing->second), kMaxEdge) : 0;
}

/// Everything but an automatic width, for which it leaves `widthNotFixed` set.
bool SizeTable(TLayout& layout, const TElementBox& element, const ContainingBlock& container) {
    const ElementStyle style{layout, element.computed};
    TBlockBox& wrapper = BlockOf(element);
    TTableBox& table = TableOf(element);
    SetTableEdges(style, table, container.width);

    const std::optional<int> width = style.length(CssProp::Width, container.width);
    table.specifiedWidth = width.value_or(0);
    // LimitAutomaticWidth relies on this flag: the 0 stored above can't tell an automatic width
    // from a declared width of 0.
    table.widthNotFixed = !width;
    const bool outermost = !TBox_FindAncestorOfKind<TTableBox>(wrapper);
    // An outermost table in a container of unknown height measures its height against the
    // viewport, so 50% of a view 600 high gives 300. A nested table keeps the unknown height. The
    // search starts above the wrapper and so can't find the table's own box.
    const int heightBase =
        container.height < 0 && outermost ? layout.view->height : container.height;
    table.specifiedHeight = style.length(CssProp::Height, heightBase).value_or(kAutoSize);

    if (!TStyle_SizeWrapper(layout, element, wrapper))
        return false;
    wrapper.margin = style.margin(container.width);
    // Margins are narrowed only against a known container width; a negative one means that it
    // isn't known yet.
    if (TEdges none; container.width >= 0)
        TStyle_NarrowEdges(layout, container.width, wrapper.margin, none, none);
    return true;
}

void LimitAutomaticWidth(const TElementBox& element, int room) {
    TTableBox& table = TableOf(element);
    // Needs SizeTable to have run, since that sets both the flag and the wrapper's margins. A room
    // of 500 with margins of 20 on each side leaves 460, and margins wider than the room leave 0.
    // A negative room keeps the width automatic, and a declared width isn't touched.
    if (table.widthNotFixed)
        table.specifiedWidth =
            room < 0 ? kAutoSize : std::max(room - BlockOf(element).margin.horizontal(), 0);
}

/// A size in pixels or as a percentage, with the flag that says which; 0 and no flag for "auto".
int CellSize(const ElementStyle& style, CssProp property, CellFlag fixed, CellFlag percent,
             Flags<CellFlag>& flags) {
    // A percentage is stored as it stands, not resolved: "30%" returns 30 with the percent flag,
    // "120px" returns 120 with the fixed flag. Both flags are written each time, so none is left
    // from an earlier style.
    const std::optional<int> percentage = style.percentage(property);
    const std::optional<int> pixels = style.length(property, kAutoSize);
    flags.set(percent, percentage.has_value());
    flags.set(fixed, pixels.has_value());
    return pixels.value_or(percentage.value_or(0));
}

// Cells know no alignment but these; the others count as "baseline" (CSS 2, 17.5.3).
CssKeyword CellAlignment(const ElementStyle& style) {
    // Undefined keeps a cell that declares no alignment distinct from one that asks for the
    // baseline.
    if (!style.declarations().find(CssProp::VerticalAlign))
        return CssKeyword::Undefined;
    const CssKeyword alignment = style.keyword(CssProp::VerticalAlign);
    const bool known = alignment == CssKeyword::Top || alignment == CssKeyword::Middle ||
                       alignment == CssKeyword::Bottom;
    return known ? alignment : CssKeyword::Baseline;
}

void SetCellBorders(const ElementStyle& style, TTableCellBox& cell, bool isEmpty) {
    cell.border = style.border();
    for (BoxSide side : kBoxSides)
        cell.skin.border.styles[static_cast<size_t>(side)] =
            style.keyword(CssProp_OnSide(CssProp::BorderTopStyle, side));
    // Only the colors go. The border widths stay, so hiding an empty cell's borders doesn't change
    // its size. This has to follow TStyle_ComputeTableCell, which writes the colors anew from the
    // style.
    if (isEmpty && style.keyword(CssProp::EmptyCells) == CssKeyword::Hide)
        cell.skin.border.colors.fill(kNoColor);
}

}  // namespace

bool TStyle_ComputeTable(TLayout& layout, TElementBox& element) {
    TBlockBox& wrapper = BlockOf(element);
    // A table that isn't in the flow has its wrapper inside one more block, which is sized first.
    if (element.renderKind != RenderKind::TableInFlow &&
        !TStyle_SizeWrapper(layout, element, wrapper.up()->as<TBlockBox>()))
        return false;
    // Size comes before paint: SizeTable stores the border styles afresh, and the paint step then
    // keeps the ones it finds.
    return TStyle_ComputeTableSize(layout, element) && TStyle_ComputeTablePaint(layout, element);
}

bool TStyle_ComputeTablePaint(TLayout& layout, TElementBox& element) {
    return UpdateSkinKeepingBorderStyles(layout, {layout, element.computed}, TableOf(element)) &&
           TStyle_ComputeWrapperPaint(layout, element, BlockOf(element));
}

bool TStyle_ComputeTableSize(TLayout& layout, TElementBox& element) {
    // Sizes the table before its container is known. TStyle_PlaceTableInFlow and
    // TStyle_PlaceTableFloat do it again with the real container.
    return SizeTable(layout, element, kUnknownContainer);
}

bool TStyle_PlaceTableInFlow(TLayout& layout, TElementBox& element) {
    const ContainingBlock container = TStyle_GetContainingBlockSize(layout, element);
    if (!SizeTable(layout, element, container))
        return false;
    TableOf(element).attrs.align = TStyle_GetBlockAlignment(element);
    // The room beside floats is asked for only when the container's width is known; otherwise an
    // automatic width stays automatic.
    LimitAutomaticWidth(
        element, container.width < 0 ? kAutoSize : TFloatBand_GetRoomForBlock(BlockOf(element)));
    return true;
}

bool TStyle_PlaceTableFloat(TLayout& layout, TElementBox& element) {
    const ContainingBlock container = TStyle_GetContainingBlockSize(layout, element);
    if (!SizeTable(layout, element, container))
        return false;
    // Unlike a table in the flow, a float is limited by the full container width and not by the
    // room that other floats leave.
    LimitAutomaticWidth(element, container.width);
    return true;
}

// A cell with a background of its own that turns out to be transparent still shows its row's.
bool TStyle_ComputeTableCell(TLayout& layout, TElementBox& element) {
    auto& cell = HolderOf<TTableCellBox>(element);
    // Cleared before anything can fail, so that a style saved earlier isn't taken back over the
    // new one.
    cell.flags.clear(CellFlag::StyleKept);
    if (!UpdateSkinKeepingBorderStyles(layout, {layout, element.computed}, cell))
        return false;
    if (const TElementBox* row = element.parentElement();
        row && cell.skin.backgroundColor == kNoColor)
        cell.skin.backgroundColor = TCssDecl_GetBackgroundColor(row->computed);
    return true;
}

bool TStyle_ComputeCellSize(TLayout& layout, TElementBox& element) {
    // Comes first because it clears StyleKept and gives the skin whose border and background are
    // changed and saved below.
    if (!TStyle_ComputeTableCell(layout, element))
        return false;
    const ElementStyle style{layout, element.computed};
    auto& cell = HolderOf<TTableCellBox>(element);
    cell.specifiedWidth =
        CellSize(style, CssProp::Width, CellFlag::FixedWidth, CellFlag::PercentWidth, cell.flags);
    const TElementBox* row = element.parentElement();
    // A cell without a height of its own takes its row's: in a row 40 pixels high it gets 40 and
    // FixedHeight. Only the height is borrowed; the rest is read from the cell's style.
    const ElementStyle heightSource = row && !element.computed.length(CssProp::Height)
                                          ? ElementStyle{layout, row->computed}
                                          : style;
    cell.specifiedHeight = CellSize(heightSource, CssProp::Height, CellFlag::FixedHeight,
                                    CellFlag::PercentHeight, cell.flags);
    cell.verticalAlign = CellAlignment(style);
    cell.padding = style.padding(kAutoSize);
    SetCellBorders(style, cell, BlockOf(element).flags.has(BlockFlag::EmptyCell));
    if (!StoreLineMetrics(layout, style, BlockOf(element)))
        return false;
    // Saved once borders, padding, colors and alignment are all final, for TStyle_TakeKeptCellSize
    // to put back. The flag is set last, so it vouches for a complete copy.
    cell.styled = {cell.border, cell.padding, cell.skin.border, cell.skin.backgroundColor,
                   cell.verticalAlign};
    cell.flags.set(CellFlag::StyleKept);
    return true;
}

// The rest of what the size gave stays as it was: the table changes none of it, and the width of
// the content, which is what it was measured at, is given anew as the cell is laid out.
bool TStyle_TakeKeptCellSize(TTableCellBox& cell) {
    // On false nothing was changed, and the cell needs TStyle_ComputeCellSize in full.
    if (!cell.flags.has(CellFlag::StyleKept))
        return false;
    const TCellStyledEdges& styled = cell.styled;
    cell.border = styled.border;
    cell.padding = styled.padding;
    cell.skin.border = styled.look;
    cell.skin.backgroundColor = styled.backgroundColor;
    cell.verticalAlign = styled.verticalAlign;
    return true;
}

bool TStyle_ComputeCellContentWidth(TLayout& layout, TElementBox& element) {
    return TStyle_ComputeCellContentWidth(layout, HolderOf<TTableCellBox>(element));
}

bool TStyle_ComputeCellContentWidth(TLayout& layout, TTableCellBox& cell) {
    TLayerBox& layer = TBox_GetContentLayer(cell);
    // A cell too narrow for its edges gives up its side padding when the layout fits to width.
    // With a width of 10, borders of 1 and padding of 8 a side, the insets of 18 shrink to 2, the
    // layer moves to x = 1 and the content gets 8.
    if (cell.rect.width < cell.insets().horizontal() && TStyle_FitsToWidth(layout)) {
        cell.padding.left = cell.padding.right = 0;
        cell.rect.width = std::max(cell.rect.width, cell.border.horizontal());
        layer.x = cell.border.left;
    }
    // The insets are read again here, after the padding may have been dropped. Where it was kept,
    // the content of a narrow cell gets 0 and not a negative width.
    TLayerBox_GetContent(layer).contentWidth =
        std::max(cell.rect.width - cell.insets().horizontal(), 0);
    return true;
}

bool TStyle_ComputeCaptionBox(TLayout& layout, TElementBox& element) {
    const ElementStyle style{layout, element.computed};
    auto& caption = HolderOf<TTableCaptionBox>(element);
    caption.side = style.keyword(CssProp::CaptionSide, CssKeyword::Top);
    caption.margin = style.margin(kAutoSize);
    caption.border = style.border();
    caption.padding = style.padding(kAutoSize);
    return TStyle_UpdateSkin(layout, style, &caption, caption.skin);
}

bool TStyle_ComputeCaptionSize(TLayout& layout, TElementBox& element) {
    const ElementStyle style{layout, element.computed};
    auto& caption = HolderOf<TTableCaptionBox>(element);
    caption.specifiedWidth = style.length(CssProp::Width, kAutoSize).value_or(kAutoSize);
    // An automatic height is stored as 0, whereas an automatic width is kAutoSize.
    caption.specifiedHeight = style.length(CssProp::Height, kAutoSize).value_or(0);
    return StoreLineMetrics(layout, style, BlockOf(element));
}

// The caption's rectangle already lacks its margins.
bool TStyle_ComputeCaptionContentWidth(TLayout&, TElementBox& element) {
    const auto& caption = HolderOf<TTableCaptionBox>(element);
    BlockOf(element).contentWidth = std::max(caption.rect.width - caption.insets().horizontal(), 0);
    return true;
}

// A column without a width has its group's.
bool TStyle_ComputeColumnWidth(TLayout& layout, TElementBox& element) {
    const TElementBox* group = element.parentElement();
    // The group is asked only if the column is its direct child and declares no width.
    const bool ofGroup = group && group->renderKind == RenderKind::TableColGroup &&
                         !element.computed.length(CssProp::Width);
    const ElementStyle style{layout, ofGroup ? group->computed : element.computed};
    auto& column = element.layoutBox->as<TTableColumnBox>();
    const std::optional<int> percentage = style.percentage(CssProp::Width);
    column.widthIsPercent = percentage.has_value();
    column.width =
        percentage ? *percentage : style.length(CssProp::Width, kAutoSize).value_or(kAutoSize);
    // A relative width on the column itself outranks the width borrowed from the group.
    if (ofGroup && column.attrs.relativeWidth != kNoRelativeWidth)
        column.width = kAutoSize;
    return true;
}
