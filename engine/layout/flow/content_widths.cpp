#include "layout/flow/content_widths.h"

#include <algorithm>

#include "layout/box_style/box_style.h"
#include "layout/flow/block_layout.h"
#include "layout/flow/inline_layout.h"
#include "layout/table/table_layout.h"

namespace {

void Widen(TWidthRange& range, const TWidthRange& other) {
    range = {std::max(range.minimum, other.minimum), std::max(range.maximum, other.maximum)};
}

/// The widths of a block's margin box, given those of its children.
TWidthRange OuterWidths(const TBlockBox& block, TWidthRange content) {
    const BlockMetrics& metrics = *block.group0;
    if (block.contentWidth >= 0) {
        const bool contentSticksOut = !block.clipsContent() && !block.up()->is<TLayerBox>();
        const int width = std::max(block.contentWidth, contentSticksOut ? content.minimum : 0);
        content = {width, width};
    }
    const auto outer = [&](int width) {
        width = std::max(std::min(width, metrics.maxWidth), metrics.minWidth);
        return std::max(
            ClampCoordinate(width + metrics.insets().horizontal() + block.margin.horizontal()), 0);
    };
    return {outer(content.minimum), outer(content.maximum)};
}

bool MeasureBox(TLayout& layout, TBox& box, TWidthRange& widths);

/// A marquee can show less of its content than there is, but asks for room to show it all: a
/// marquee inside another would otherwise be as narrow as the other's own text, or have no width.
TWidthRange MarqueeWidths(const TMarqueeBox& marquee) {
    const TLayerBox& layer = TBox_GetContentLayer(marquee);
    const TBlockBox& content = TLayerBox_GetContent(layer);
    const int edges = content.group0->insets().horizontal() + content.margin.horizontal();
    return {0, std::max(ClampCoordinate(layer.contentWidths.maximum + edges), 0)};
}

/// Recursion is as deep as the document, which its parser bounds.
bool MeasureChildren(TLayout& layout, TBox& box, TWidthRange& widths) {
    for (TBox* child : box.children()) {
        if (!MeasureBox(layout, *child, widths))
            return false;
    }
    return true;
}

bool MeasureLayer(TLayout& layout, TLayerBox& layer) {
    TBlockBox& content = TLayerBox_GetContent(layer);
    layer.contentWidths = {};
    if (!TLayout_EnterNestedBlock(layout, content) ||
        !MeasureChildren(layout, content, layer.contentWidths))
        return false;
    layer.outerWidths = OuterWidths(content, layer.contentWidths);
    return true;
}

/// A cell that nothing changed keeps the widths of its content, and takes back what its style gave
/// it, which its table's grid resolves the borders from anew; while that style stands, its content
/// is not looked at.
bool MeasureCell(TLayout& layout, TTableCellBox& cell) {
    TWidthRange none;
    if (!TTable_CellIsUnchanged(layout, cell)) {
        TTable_ForgetCellLayout(cell);
        return MeasureChildren(layout, cell, none);
    }
    if (TStyle_TakeKeptCellSize(cell))
        return true;
    // Its style gives its content no width, which it gets back only as the layout walk enters it.
    TTable_ForgetCellPlace(cell);
    TLayerBox& layer = TBox_GetContentLayer(cell);
    TBlockBox& content = TLayerBox_GetContent(layer);
    if (!TLayout_EnterNestedBlock(layout, content))
        return false;
    layer.outerWidths = OuterWidths(content, layer.contentWidths);
    return true;
}

/// Widens `widths` to hold the box. A layer adds nothing: a float or a button counts where its
/// anchor lies in the area that follows, a cell through the grid of its table, and a marquee's
/// content through the marquee.
bool MeasureBox(TLayout& layout, TBox& box, TWidthRange& widths) {
    TWidthRange inner;
    switch (box.kind) {
    case BoxKind::Layer: return MeasureLayer(layout, box.as<TLayerBox>());
    case BoxKind::Block:
        if (!TLayout_EnterNestedBlock(layout, box.as<TBlockBox>()) ||
            !MeasureChildren(layout, box, inner))
            return false;
        Widen(widths, OuterWidths(box.as<TBlockBox>(), inner));
        return true;
    case BoxKind::InlineArea:
        if (!TLayout_MeasureInlineArea(layout, box.as<TInlineAreaBox>(), inner))
            return false;
        Widen(widths, inner);
        return true;
    case BoxKind::Table:
        if (!MeasureChildren(layout, box, inner) || !TTable_BuildGrid(box.as<TTableBox>(), inner))
            return false;
        Widen(widths, inner);
        return true;
    case BoxKind::TableCell: return MeasureCell(layout, box.as<TTableCellBox>());
    case BoxKind::Marquee:
        if (!MeasureChildren(layout, box, inner))
            return false;
        Widen(widths, MarqueeWidths(box.as<TMarqueeBox>()));
        return true;
    default: return MeasureChildren(layout, box, inner);
    }
}

}  // namespace

bool TLayout_MeasureSubtree(TLayout& layout, TBox& top) {
    TWidthRange widths;
    return MeasureBox(layout, top, widths);
}

bool TLayout_MeasureLayer(TLayout& layout, TLayerBox& layer) {
    layer.contentWidths = {};
    const bool measured = MeasureChildren(layout, TLayerBox_GetContent(layer), layer.contentWidths);
    TTable_FreeGrids(layer);
    return measured;
}
