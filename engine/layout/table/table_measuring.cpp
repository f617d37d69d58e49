// The least and the most that each column of a table can use.
#include <algorithm>

#include "layout/table/sharing.h"
#include "layout/table/table_grid.h"

namespace {

using Column = TTableGridCol;
using Columns = std::span<Column>;

int SpecifiedPercent(const TTableCellBox& cell) {
    return cell.flags.has(CellFlag::PercentWidth) ? cell.specifiedWidth : 0;
}

TWidthRange CellWidths(const TTableGridCell& cell) {
    const TTableCellBox& box = *cell.box;
    TWidthRange widths = TBox_GetContentLayer(box).contentWidths;
    // The order of the two flags matters: content of 40 to 200 with a fixed width of 100 gives 40
    // to 100, which NoWrap turns into 100 to 100, while NoWrap alone gives 200 to 200. The edges
    // are added last, so the specified width counts the content alone.
    if (box.flags.has(CellFlag::FixedWidth))
        widths.maximum = std::max(widths.minimum, box.specifiedWidth);
    if (box.flags.has(CellFlag::NoWrap))
        widths.minimum = widths.maximum;
    const int edges = box.insets().horizontal() - cell.overhang.horizontal();
    return {ClampCoordinate(widths.minimum + edges), ClampCoordinate(widths.maximum + edges)};
}

void TakeSingleCell(Column& column, const TTableGridCell& cell) {
    column.minimum = std::max(column.minimum, cell.widths.minimum);
    column.maximum = std::max(column.maximum, cell.widths.maximum);
    column.percent = std::max(column.percent, SpecifiedPercent(*cell.box));
    // One cell of fixed width settles this for the column; no later cell makes it automatic again.
    column.automatic &= !cell.box->flags.has(CellFlag::FixedWidth);
}

// Once some column has a maximum, the automatic ones, if there are any, take the whole excess:
// with 100 and 50 automatic and 80 fixed, 60 goes out as 40, 20 and 0. If the automatic ones all
// stand at 0, they weigh the same.
void ShareOutMaximum(Columns columns, int64_t excess) {
    const auto isAutomatic = [](const Column& column) { return column.automatic ? 1 : 0; };
    const auto automaticMaximum = [](const Column& column) {
        return column.automatic ? column.maximum : 0;
    };
    if (SumOf(columns, &Column::maximum) == 0 || SumOf(columns, isAutomatic) == 0)
        ShareOut(columns, &Column::maximum, excess, &Column::maximum);
    else if (SumOf(columns, automaticMaximum) > 0)
        ShareOut(columns, &Column::maximum, excess, automaticMaximum);
    else
        ShareOut(columns, &Column::maximum, excess, isAutomatic);
}

void KeepMaximaAboveMinima(Columns columns) {
    for (Column& column : columns)
        column.maximum = std::max(column.maximum, column.minimum);
}

void TakeSpanningCell(Columns columns, const TTableGridCell& cell, int spacing) {
    const int64_t innerSpacing = int64_t{spacing} * (cell.colSpan - 1);
    const int64_t excessMaximum =
        cell.widths.maximum - innerSpacing - SumOf(columns, &Column::maximum);
    if (excessMaximum > 0)
        ShareOutMaximum(columns, excessMaximum);
    // The minima come second because their weights are the room up to the maxima, which this cell
    // may just have raised.
    const int64_t excessMinimum =
        cell.widths.minimum - innerSpacing - SumOf(columns, &Column::minimum);
    if (excessMinimum > 0) {
        ShareOut(columns, &Column::minimum, excessMinimum,
                 [](const Column& column) { return column.maximum - column.minimum; });
        KeepMaximaAboveMinima(columns);
    }

    for (Column& column : columns) {
        // Cleared after the sharing, so a spanning cell's fixed width affects how later spanning
        // cells are shared out, not this one.
        column.automatic &= !cell.box->flags.has(CellFlag::FixedWidth);
        column.chosen = 0;
    }
    // The percentage is split by the maxima and never lowers a column's own: 60 over maxima of 100
    // and 200 gives 20 and 40, but a column already at 30 stays there.
    if (const int percent = SpecifiedPercent(*cell.box); percent > 0) {
        // `chosen` has no other use yet.
        ShareOut(columns, &Column::chosen, percent, &Column::maximum);
        for (Column& column : columns)
            column.percent = std::max(column.percent, column.chosen);
    }
}

TWidthRange WidestCaption(const TTableBox& table) {
    TWidthRange widest;
    for (const TBox* part : table.children()) {
        const auto* caption = box_cast<TTableCaptionBox>(part);
        if (!caption)
            break;
        const TWidthRange content = TBox_GetContentLayer(*caption).contentWidths;
        const int insets = caption->insets().horizontal();
        // Unlike a cell's, a caption's specified width includes its insets: content of 30 to 120
        // with insets of 10 gives 40 to 130, or 80 to 80 if 80 is specified.
        const int minimum = std::max(content.minimum + insets, caption->specifiedWidth);
        const int maximum = caption->specifiedWidth > 0 ? minimum : content.maximum + insets;
        widest.minimum = std::max(widest.minimum, minimum + caption->margin.horizontal());
        widest.maximum = std::max(widest.maximum, maximum + caption->margin.horizontal());
    }
    return widest;
}

TWidthRange GridWidths(TTableGrid& grid) {
    const Columns columns = grid.columns.span();
    return {ClampCoordinate(grid.baseWidth() + SumOf(columns, &Column::minimum)),
            ClampCoordinate(grid.baseWidth() + SumOf(columns, &Column::maximum))};
}

void MakeRoomForCaptions(TTableGrid& grid, TWidthRange captions) {
    const Columns columns = grid.columns.span();
    if (columns.empty()) {
        grid.widths = {std::max(grid.widths.minimum, ClampCoordinate(captions.minimum)),
                       std::max(grid.widths.maximum, ClampCoordinate(captions.maximum))};
    } else if (captions.minimum > grid.widths.minimum) {
        // Only the captions' least width widens columns: 190 against a grid of 150 shares out 40,
        // as 10 and 30 where the maxima are 100 and 300.
        ShareOut(columns, &Column::minimum, captions.minimum - grid.widths.minimum,
                 &Column::maximum);
        KeepMaximaAboveMinima(columns);
        grid.widths = GridWidths(grid);
    }
}

}  // namespace

void TTable_MeasureCell(TTableGrid& grid, TTableGridCell& cell) {
    cell.widths = CellWidths(cell);
    // A spanning cell only has its widths noted here. TTable_MeasureColumns shares them out, so it
    // must run after the cells have been measured.
    if (cell.colSpan == 1)
        TakeSingleCell(grid.columns[cell.column], cell);
}

void TTable_MeasureColumns(const TTableBox& table, TTableGrid& grid) {
    for (const TTableGridCell& cell : grid.cells) {
        if (cell.colSpan > 1)
            TakeSpanningCell(grid.columnsOf(cell), cell, grid.spacingX);
    }
    grid.widths = GridWidths(grid);
    MakeRoomForCaptions(grid, WidestCaption(table));
    // The columns stay as they are and only the table's range closes to one width: with a least
    // width of 350, a specified 500 gives 500 and 300 gives 350.
    if (!table.widthNotFixed)
        grid.widths.maximum = grid.widths.minimum =
            std::max(grid.widths.minimum, table.specifiedWidth);
}
