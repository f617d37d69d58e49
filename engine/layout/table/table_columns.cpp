// Dividing a table's width among its columns.
#include <algorithm>

#include "layout/box_style/box_style.h"
#include "layout/flow/float_bands.h"
#include "layout/table/sharing.h"
#include "layout/table/table_grid.h"
#include "layout/table/table_layout.h"

namespace {

using Column = TTableGridCol;
using Columns = std::span<Column>;

/// What percentages are taken of when they leave some column nothing: as much as can be had.
constexpr int kBoundlessPercentBase = 65536;

/// In a window that fits pages to its width, no more than the room that the table has.
int TTable_FitWidth(const TLayout& layout, const TTableBox& table, int width) {
    if (!TLayout_FitsToWidth(layout))
        return width;
    // The wrapper's kind decides what room means. For any other kind it stays kAutoSize, and a
    // negative room leaves the width as it was.
    const auto& wrapper = table.up()->as<TBlockBox>();
    int room = kAutoSize;
    if (wrapper.element->renderKind == RenderKind::TableFloat) {
        room = TStyle_GetContainingBlockSize(layout, *wrapper.element).width;
    } else if (wrapper.element->renderKind == RenderKind::TableInFlow) {
        // Rather than be crushed beside floats, a table goes below them.
        room = TFloatBand_GetRoomForBlock(wrapper);
        // Too narrow a gap beside the floats for the table's minimum means measuring against the
        // parent's content width instead.
        if (room < table.grid->widths.minimum) {
            const auto& parent = wrapper.up()->as<TBlockBox>();
            room = std::max(parent.rect.width - parent.group0->insets().horizontal(), 0);
        }
    }
    // Margins come off the room, and the result never exceeds the width asked for: room 300 with
    // margins of 20 turns 500 into 280 but leaves 200 alone. The width must not be negative, since
    // std::clamp needs its bounds in order.
    return room < 0 ? width : std::clamp(room - wrapper.margin.horizontal(), 0, width);
}

/// The table's width when its columns and edges could use `useful` pixels.
int AvailableWidth(const TLayout& layout, const TTableBox& table, int useful) {
    int width = table.specifiedWidth;
    if (table.widthNotFixed && (width < 0 || width > useful))
        width = useful;
    // The minimum is applied before the fit, so a window that fits to width can still bring the
    // table below it. DistributeWidth then crushes the columns.
    return TTable_FitWidth(layout, table, std::max(width, table.grid->widths.minimum));
}

/// Makes the percentages add up to 100 at most, and answers their sum.
int CutPercentages(Columns columns) {
    int total = 0;
    for (Column& column : columns) {
        // Earlier columns win: 60, 50 and 20 become 60, 40 and 0.
        column.percent = std::min(column.percent, kWholePercent - total);
        total += column.percent;
    }
    return total;
}

/// Gives what is left of 100 per cent to the columns that have no percentage. False without any.
bool ShareOutLeftoverPercent(Columns columns, int leftover) {
    const auto lacksPercent = [](const Column& column) { return column.percent == 0 ? 1 : 0; };
    const auto maximumIfLacking = [](const Column& column) {
        return column.percent == 0 ? column.maximum : 0;
    };
    if (SumOf(columns, lacksPercent) == 0)
        return false;
    // Columns without a percentage share by their maxima, or equally when those are all zero, so
    // that the weights never add up to nothing.
    if (SumOf(columns, maximumIfLacking) > 0)
        ShareOut(columns, &Column::percent, leftover, maximumIfLacking);
    else
        ShareOut(columns, &Column::percent, leftover, lacksPercent);
    return true;
}

/// The least width at which every column's percentage is its maximum or more. A table of automatic
/// width grows towards it.
int FindPercentBase(const TTableBox& table, Columns columns, int& available) {
    int base = 0;
    for (const Column& column : columns) {
        if (column.percent == 0) {
            base = kBoundlessPercentBase;
            continue;
        }
        // A maximum of 50 at 25 per cent asks for a base of 200, and one of 90 at 30 per cent for
        // 300. The product is taken in 64 bits because it may not fit an int.
        base = std::max(base,
                        ClampCoordinate(int64_t{column.maximum} * kWholePercent / column.percent));
        // Growth stops at specifiedWidth. With bases of 200 and then 300, a specified width of 250
        // takes an available 140 to 200, then to 250. A negative one changes nothing.
        available = std::max(available, std::min(base, table.specifiedWidth));
    }
    return base;
}

/// Turns percentages into the maxima of automatic columns.
void ApplyPercentages(const TLayout& layout, const TTableBox& table, int& available) {
    TTableGrid& grid = *table.grid;
    const Columns columns = grid.columns.span();
    const int total = CutPercentages(columns);
    if (total == 0)
        return;
    const int leftover = kWholePercent - total;
    const bool sharedOut = ShareOutLeftoverPercent(columns, leftover);

    // Only the spacing comes off here, as the edges are put back: 500 available, three columns and
    // a spacing of 2 give 492.
    int base = available - (grid.baseWidth() - grid.edges.horizontal());
    if (table.widthNotFixed) {
        base = FindPercentBase(table, columns, available);
        available = TTable_FitWidth(layout, table, available);
    }
    // Here every column has a percentage, so they are scaled up to fill 100: 20 and 30 become 40
    // and 60. It waits until the base is found, which therefore rests on the percentages before
    // scaling.
    if (!sharedOut)
        ShareOut(columns, &Column::percent, leftover, &Column::percent);
    for (Column& column : columns) {
        if (column.automatic)
            column.maximum = std::max(column.minimum, PercentOf(column.percent, base));
    }
}

bool IsRelative(const Column& column) {
    return column.automatic && column.relativeWidth != kNoRelativeWidth;
}

/// Sets each column's chosen width. True when some were relative, which then become fixed.
bool ChooseWidths(Columns columns) {
    int64_t maximumUnit = 0;
    int64_t minimumUnit = 0;
    for (const Column& column : columns) {
        // A relative width of 0 would divide by zero. Such a column is passed over here and ends
        // with its minimum as both chosen width and maximum.
        if (IsRelative(column) && column.relativeWidth > 0) {
            // One unit must be wide enough for the neediest column. Take 2 units with widths 25 to
            // 75, and 1 unit with 10 to 20: the maximum unit is 38 and the minimum unit 12, giving
            // chosen widths of 25 and 12 and maxima of 76 and 38.
            maximumUnit = std::max<int64_t>(maximumUnit, column.maximum / column.relativeWidth + 1);
            minimumUnit = std::max<int64_t>(minimumUnit, column.minimum / column.relativeWidth);
        }
    }
    bool anyRelative = false;
    for (Column& column : columns) {
        if (!IsRelative(column)) {
            // A fixed column starts at its full width, an automatic one at its minimum.
            // DistributeWidth relies on this to satisfy fixed columns first.
            column.chosen = column.automatic ? column.minimum : column.maximum;
            continue;
        }
        column.chosen =
            std::max(column.minimum, ClampCoordinate(column.relativeWidth * minimumUnit));
        column.maximum =
            std::max(column.chosen, ClampCoordinate(column.relativeWidth * maximumUnit));
        column.automatic = false;
        anyRelative = true;
    }
    return anyRelative;
}

/// Starts every column at `from` and shares what is left of `room` by `weight`.
template <typename Weight>
void FillFrom(Columns columns, int Column::*from, int room, Weight weight) {
    for (Column& column : columns)
        column.width = column.*from;
    // Callers other than the surplus case also check that room exceeds the starting sum, so there
    // is something to share.
    ShareOut(columns, &Column::width, room - SumOf(columns, from), weight);
}

void DistributeWidth(Columns columns, int room, bool mayCrush) {
    const auto automaticMaximum = [](const Column& c) { return c.automatic ? c.maximum : 0; };
    const auto aboveChosen = [](const Column& c) { return c.maximum - c.chosen; };
    const auto aboveMinimum = [](const Column& c) { return c.chosen - c.minimum; };

    // Surplus goes to automatic columns first, then to those whose maximum is above their chosen
    // width, and to all by maximum only when neither exists.
    if (room > SumOf(columns, &Column::maximum)) {
        if (SumOf(columns, automaticMaximum) > 0)
            FillFrom(columns, &Column::maximum, room, automaticMaximum);
        else if (SumOf(columns, aboveChosen) > 0)
            FillFrom(columns, &Column::maximum, room, aboveChosen);
        else
            FillFrom(columns, &Column::maximum, room, &Column::maximum);
    } else if (room > SumOf(columns, &Column::chosen)) {
        // With chosen widths of 50 and 50, maxima of 150 and 100 and a room of 175, the spare 75
        // is split 2 to 1, giving 100 and 75.
        FillFrom(columns, &Column::chosen, room, aboveChosen);
    } else if (room > SumOf(columns, &Column::minimum)) {
        // Automatic columns have nothing between minimum and chosen, so they stay at their minimum
        // while the others take what is left.
        FillFrom(columns, &Column::minimum, room, aboveMinimum);
    } else if (mayCrush) {
        // No starting width is set here: the sharing builds on the 0 that a new grid or
        // TakeFoldedColumns leaves in each column.
        ShareOut(columns, &Column::width, std::max(room, 0), &Column::minimum);
    } else {
        // The columns may now need more than the room, and PlaceColumns answers the wider table
        // that results.
        for (Column& column : columns)
            column.width = column.minimum;
    }
}

void InsetContentLayer(const TTableFramedBox& box) {
    TBox_GetContentLayer(box).x = box.insets().left;
}

/// Answers the table's width.
int PlaceColumns(const TLayout& layout, TTableGrid& grid) {
    int x = grid.edges.left + grid.spacingX;
    for (Column& column : grid.columns) {
        column.x = x;
        x = ClampCoordinate(x + column.width + grid.spacingX);
    }
    // Cells wait until all columns have their x, since a spanning cell reads its last column's.
    for (const TTableGridCell& cell : grid.cells) {
        const Columns spanned = grid.columnsOf(cell);
        // Columns at 2 and 54, 50 and 30 wide, end at 84. A cell across both is 82 wide, or 84 if
        // it absorbs a spacing of 2.
        const int right = spanned.back().x + spanned.back().width + cell.overhang.right +
                          (cell.absorbsRight ? grid.spacingX : 0);
        cell.box->rect.x = spanned.front().x - cell.overhang.left;
        cell.box->rect.width = ClampCoordinate(right - cell.box->rect.x);
        InsetContentLayer(*cell.box);
        TTable_NoteCellPlaced(layout, grid, cell);
    }
    return ClampCoordinate(x + grid.edges.right);
}

}  // namespace

void TTable_ComputeColumnWidths(const TLayout& layout, TTableBox& table) {
    TTableGrid& grid = *table.grid;
    const Columns columns = grid.columns.span();
    const bool fitsToWidth = TLayout_FitsToWidth(layout);

    int available = AvailableWidth(layout, table, grid.widths.maximum);
    ApplyPercentages(layout, table, available);
    if (ChooseWidths(columns)) {
        // Relative columns have new maxima, so the width is worked out afresh from their sum.
        available = AvailableWidth(
            layout, table, ClampCoordinate(grid.baseWidth() + SumOf(columns, &Column::maximum)));
    }
    // Spacing is given up before any column is crushed. This must come before the next call, as
    // baseWidth() reads spacingX.
    if (fitsToWidth && grid.baseWidth() > available)
        grid.spacingX = 0;
    DistributeWidth(columns, available - grid.baseWidth(), fitsToWidth);

    const int width = columns.empty() ? available : PlaceColumns(layout, grid);
    table.border = grid.border;
    table.rect.x = 0;
    table.rect.width = table.outerSize.width = width;
    // Captions are sized last because they follow the width the columns really took.
    for (TBox* part : table.children()) {
        if (auto* caption = box_cast<TTableCaptionBox>(part)) {
            caption->rect.x = caption->margin.left;
            caption->rect.width = std::max(width - caption->margin.horizontal(), 0);
            InsetContentLayer(*caption);
        }
    }
}
