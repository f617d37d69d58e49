// The heights of a table's rows, and where its cells and captions lie from top to bottom.
#include <algorithm>

#include "layout/table/sharing.h"
#include "layout/table/table_grid.h"
#include "layout/table/table_layout.h"

namespace {

using Row = TTableGridRow;
using Rows = std::span<Row>;
using Cells = std::span<TTableGridCell>;

const TBlockBox& ContentOf(const TTableFramedBox& box) {
    return TLayerBox_GetContent(TBox_GetContentLayer(box));
}

/// The height of the border box that just holds the content.
int NeededHeight(const TTableFramedBox& box) {
    return ClampCoordinate(ContentOf(box).rect.bottom() + box.insets().vertical());
}

/// The bottom of the cell's first line, from the top of its content; 0 without lines.
int TTableCell_GetBaseline(const TLayout& layout, const TTableCellBox& cell) {
    TBox& layer = TBox_GetContentLayer(cell);
    const TBox* found = TNodePool_Find(&layer, [](const TBox* box) {
        if (const auto* area = box_cast<TInlineAreaBox>(box))
            return TBox_InlineAreaIsEmpty(*area) ? FindAnswer::SkipChildren : FindAnswer::Found;
        const auto* inner = box_cast<TLayerBox>(box);
        const bool outOfFlow = (inner && inner->mode != LayerMode::Flow) || box->is<TMarqueeBox>();
        return outOfFlow ? FindAnswer::SkipChildren : FindAnswer::Continue;
    });
    if (!found)
        return 0;
    const TLineBox& firstLine = *TInlineArea_Lines(found->as<TInlineAreaBox>());
    return ClampCoordinate(TLayout_GetBoxOrigin(layout, *found).y -
                           TLayout_GetBoxOrigin(layout, layer).y + firstLine.rect.bottom());
}

bool SitsOnBaseline(const TTableGridCell& cell) {
    return cell.box->verticalAlign == CssKeyword::Baseline;
}

void FindBaselines(const TLayout& layout, TTableGrid& grid, Cells cells) {
    for (TTableGridCell& cell : cells) {
        if (!SitsOnBaseline(cell))
            continue;
        cell.baseline =
            cell.box->insets().top - cell.overhang.top + TTableCell_GetBaseline(layout, *cell.box);
        int& rowBaseline = grid.rows[cell.row].baseline;
        rowBaseline = std::max(rowBaseline, cell.baseline);
    }
}

int SpecifiedPercent(const TTableCellBox& cell) {
    return cell.flags.has(CellFlag::PercentHeight) ? cell.specifiedHeight : 0;
}

void TakeSingleRowHeights(TTableGrid& grid, Cells cells) {
    for (TTableGridCell& cell : cells) {
        const TTableCellBox& box = *cell.box;
        Row& row = grid.rows[cell.row];
        const bool fixed = box.flags.has(CellFlag::FixedHeight);
        const int height =
            NeededHeight(box) + (SitsOnBaseline(cell) ? row.baseline - cell.baseline : 0);
        cell.height = ClampCoordinate(std::max(height, fixed ? box.specifiedHeight : 0) -
                                      cell.overhang.vertical());
        if (cell.rowSpan == 1) {
            row.height = std::max(row.height, cell.height);
            row.percent = std::max(row.percent, SpecifiedPercent(box));
            row.fixed |= fixed;
        }
    }
}

void TakeSpanningHeights(TTableGrid& grid, Cells cells) {
    for (const TTableGridCell& cell : cells) {
        if (cell.rowSpan == 1)
            continue;
        const Rows rows = grid.rowsOf(cell);
        for (Row& row : rows)
            row.fixed |= cell.box->flags.has(CellFlag::FixedHeight);
        const int64_t excess =
            cell.height - int64_t{grid.spacingY} * (cell.rowSpan - 1) - SumOf(rows, &Row::height);
        if (excess > 0)
            ShareOut(rows, &Row::height, excess, &Row::height);
        const int64_t excessPercent = SpecifiedPercent(*cell.box) - SumOf(rows, &Row::percent);
        if (excessPercent > 0)
            ShareOut(rows, &Row::percent, excessPercent, &Row::percent);
    }
}

/// `height` is what the rows have together.
void ApplyPercentages(Rows rows, int64_t height) {
    const int64_t fixed = SumOf(rows, [](const Row& row) { return row.fixed ? row.height : 0; });
    const int64_t percent = SumOf(rows, [](const Row& row) { return row.fixed ? 0 : row.percent; });
    if (percent == 0 || height <= fixed)
        return;
    if (height < fixed + height * std::min<int64_t>(percent, kMaxCoordinate) / kWholePercent)
        height = (height - fixed) * kWholePercent / percent;
    for (Row& row : rows)
        row.height = std::max(row.height, PercentOf(row.percent, ClampCoordinate(height)));
}

/// What the rows lack of `height` goes to those whose height is not fixed, if there are any.
void FillHeight(Rows rows, int64_t height) {
    const int64_t excess = height - SumOf(rows, &Row::height);
    if (excess <= 0)
        return;
    const auto isFree = [](const Row& row) { return row.fixed ? 0 : 1; };
    const auto freeHeight = [](const Row& row) { return row.fixed ? 0 : row.height; };
    const Rows upToLastFree =
        rows.first(rows.rend() - std::find_if(rows.rbegin(), rows.rend(), isFree));
    if (upToLastFree.empty())
        ShareOut(rows, &Row::height, excess, &Row::height);
    else if (SumOf(upToLastFree, freeHeight) > 0)
        ShareOut(upToLastFree, &Row::height, excess, freeHeight);
    else
        ShareOut(upToLastFree, &Row::height, excess, isFree);
}

int ContentShift(const TTableGridCell& cell, const Row& row) {
    const int freeSpace = cell.box->rect.height - NeededHeight(*cell.box);
    switch (cell.box->verticalAlign) {
    case CssKeyword::Baseline: return row.baseline - cell.baseline;
    case CssKeyword::Top: return 0;
    case CssKeyword::Bottom: return freeSpace;
    default: return freeSpace / 2;
    }
}

/// How far right what sticks out of a cell or a caption reaches.
int ReachOf(const TTableFramedBox& box) {
    const TBlockBox& content = ContentOf(box);
    return ClampCoordinate(box.rect.x + box.insets().left + content.rect.width +
                           content.extent.right);
}

/// Widens the table's outer size to what sticks out of a caption.
void CoverOverflow(TTableBox& table, const TTableFramedBox& box) {
    table.outerSize.width = std::max(table.outerSize.width, ReachOf(box));
}

/// The row that the last pass left at `index` of the grid, which the layout walk found there.
const TTableRowBox& PlacedRow(const TTableGrid& grid, size_t index) {
    return grid.rows[index].box->as<TTableRowBox>();
}

/// The first row to place anew. Those above keep the heights and places that the last pass gave
/// them when it placed them as now, without stretching them to the table's height, and their cells
/// kept their lines and places, and reach no lower. The last row that it placed is placed again:
/// its cells' lower edges may have been the table's.
size_t FirstRowToPlace(const TLayout& layout, const TTableBox& table, const TTableGrid& grid) {
    const TTablePlacedRows& placed = table.placedRows;
    if (placed.since != layout.wholePasses || table.specifiedHeight >= 0 || grid.rowsOutOfShape ||
        grid.rowsEntered != grid.rows.size() || placed.top != grid.edges.top + grid.spacingY ||
        placed.spacing != grid.spacingY)
        return 0;
    size_t first = std::min({grid.firstChangedRow,
                             static_cast<size_t>(std::max(placed.count - 1, 0)), grid.rows.size()});
    // Back through the cells: one that reaches into the rows placed anew moves `first` up to its
    // own row, and any that could then reach in stands before it.
    for (size_t i = grid.tallCells.size(); i-- > 0;) {
        const TTableGridCell& cell = grid.cells[grid.tallCells[i]];
        if (static_cast<size_t>(cell.row) < first &&
            static_cast<size_t>(cell.row + cell.rowSpan) > first)
            first = cell.row;
    }
    return first;
}

/// A kept grid's rows that are placed anew are measured anew.
void ForgetRowHeights(Rows rows) {
    for (Row& row : rows) {
        row.fixed = false;
        row.percent = 0;
        row.baseline = 0;
        row.height = 0;
    }
}

/// Whether the cell stands as a pass that measures it would leave it: laid out, with what its style
/// gave it and its padding not crushed.
bool StaysAsLaidOut(const TLayout& layout, const TTableCellBox& cell) {
    return cell.laidOutSince == layout.wholePasses && cell.flags.has(CellFlag::StyleKept) &&
           cell.padding == cell.styled.padding;
}

/// Notes how many rows from the first keep their cells as this pass leaves them, where those from
/// `first` on do up to `firstNotKept`. Those above `first` kept theirs as they were: a grid built
/// whole looks at them, one that was extended knows.
void NoteKeptRows(const TLayout& layout, TTableGrid& grid, size_t first, size_t firstNotKept) {
    size_t above = grid.keptRows > 0 ? grid.keptThrough : 0;
    if (grid.keptRows == 0) {
        while (above < first) {
            const auto* row = box_cast<TTableRowBox>(grid.rows[above].box);
            if (!row || row->cellsKeptSince != layout.wholePasses)
                break;
            ++above;
        }
    }
    grid.keptThrough = above < first ? above : firstNotKept;
}

/// Places the rows from `first` on, below those above, which keep their places, and the cells
/// that start in them. Answers the height of the grid.
int PlaceRows(const TLayout& layout, TTableBox& table, TTableGrid& grid, size_t first) {
    const Rows rows = grid.rows.span();
    int y = grid.edges.top + grid.spacingY;
    int reach = INT_MIN;
    if (first > 0) {
        const TTableRowBox& above = PlacedRow(grid, first - 1);
        y = ClampCoordinate(above.y + above.height + grid.spacingY);
        reach = above.reachThrough;
    }
    for (Row& row : rows.subspan(first)) {
        row.y = y;
        y = ClampCoordinate(y + row.height + grid.spacingY);
    }
    // Cells stand row by row: a row is noted once the cells that start in it are placed.
    size_t noted = first;
    bool cellsKept = true;
    size_t firstNotKept = rows.size();
    const auto noteRowsUpTo = [&](size_t end) {
        for (; noted < end; ++noted, cellsKept = true) {
            auto* row = box_cast<TTableRowBox>(rows[noted].box);
            if (!row || !cellsKept)
                firstNotKept = std::min(firstNotKept, noted);
            if (!row)
                continue;
            row->y = rows[noted].y;
            row->height = rows[noted].height;
            row->reachThrough = reach;
            row->index = static_cast<int>(noted);
            row->placedSince = layout.wholePasses;
            row->cellsKeptSince = cellsKept ? layout.wholePasses : kNoWholePass;
        }
    };
    for (const TTableGridCell& cell : grid.cellsFromRow(first)) {
        noteRowsUpTo(cell.row);
        TTableCellBox& box = *cell.box;
        const Rows spanned = grid.rowsOf(cell);
        const int bottom = spanned.back().y + spanned.back().height + cell.overhang.bottom +
                           (cell.absorbsBottom ? grid.spacingY : 0);
        box.rect.y = spanned.front().y - cell.overhang.top;
        box.rect.height = ClampCoordinate(bottom - box.rect.y);
        TBox_GetContentLayer(box).y = box.insets().top + ContentShift(cell, spanned.front());
        reach = std::max(reach, ReachOf(box));
        cellsKept &= StaysAsLaidOut(layout, box);
    }
    noteRowsUpTo(rows.size());
    NoteKeptRows(layout, grid, first, firstNotKept);
    table.outerSize.width = std::max(table.outerSize.width, reach);
    return ClampCoordinate(y + grid.edges.bottom);
}

/// Stacks the captions of one side from `y` down, and answers where they end.
int StackCaptions(TTableBox& table, bool below, int y) {
    for (TBox* part : table.children()) {
        auto* caption = box_cast<TTableCaptionBox>(part);
        if (!caption || (caption->side == CssKeyword::Bottom) != below)
            continue;
        caption->rect.y = y + caption->margin.top;
        caption->rect.height = std::max(NeededHeight(*caption), caption->specifiedHeight);
        TBox_GetContentLayer(*caption).y = caption->insets().top;
        CoverOverflow(table, *caption);
        y = ClampCoordinate(caption->rect.bottom() + caption->margin.bottom);
    }
    return y;
}

/// Where the cell starts to paint, from the corner of the table's border box; INT_MIN when its
/// content may paint from elsewhere than its one flow layer.
int64_t CellPaintTop(const TTableCellBox& cell) {
    const auto* layer = box_cast<TLayerBox>(cell.first());
    if (!layer || layer->next() || layer->mode != LayerMode::Flow)
        return INT_MIN;
    const TBlockBox& content = TLayerBox_GetContent(*layer);
    if (content.next())
        return INT_MIN;
    const int64_t contentTop = int64_t{layer->y} + content.rect.y + content.group1->offsetY -
                               (content.clipsContent() ? 0 : content.extent.top);
    return cell.rect.y + std::min<int64_t>(0, contentTop);
}

/// Notes where each row starts to paint, so that painting may stop at the first row below what it
/// paints. Anything but cells in rows and rows in groups makes the rows out of order.
struct PaintStartNotes {
    int64_t start = INT_MIN;
    bool outOfOrder = false;

    void noteRow(TTableRowBox& row) {
        for (const TBox* box : row.children()) {
            const auto* cell = box_cast<TTableCellBox>(box);
            const int64_t top = cell ? CellPaintTop(*cell) : INT_MIN;
            outOfOrder |= top < start;
            start = std::max(start, top);
        }
        row.paintStart = start == INT_MIN ? INT_MIN : ClampCoordinate(start);
        row.outOfOrderThrough = outOfOrder;
    }

    void noteGroupFrom(TBox* first) {
        for (TBox* box = first; box; box = box->next()) {
            if (auto* row = box_cast<TTableRowBox>(box))
                noteRow(*row);
            else
                outOfOrder = true;
        }
    }

    void notePartsFrom(TBox* first) {
        for (TBox* part = first; part; part = part->next()) {
            if (auto* row = box_cast<TTableRowBox>(part))
                noteRow(*row);
            else if (part->is<TTableRowGroupBox>())
                noteGroupFrom(part->first());
        }
    }
};

/// From row `first` of the grid on; those above keep what they noted, as their places.
void NoteWhereRowsStartToPaint(TTableBox& table, const TTableGrid& grid, size_t first) {
    PaintStartNotes notes;
    if (first == 0 || first >= grid.rows.size()) {
        notes.notePartsFrom(table.first());
        table.rowsOutOfOrder = notes.outOfOrder;
        return;
    }
    const TTableRowBox& above = PlacedRow(grid, first - 1);
    notes.start = above.paintStart;
    notes.outOfOrder = above.outOfOrderThrough;
    TBox* row = grid.rows[first].box;
    notes.noteGroupFrom(row);
    notes.notePartsFrom(row->up()->next());
    table.rowsOutOfOrder = notes.outOfOrder;
}

void NotePlacedRows(const TLayout& layout, TTableBox& table, const TTableGrid& grid) {
    table.placedRows = {
        .since = table.specifiedHeight >= 0 ? kNoWholePass : layout.wholePasses,
        .count = static_cast<int>(grid.rows.size()),
        .top = grid.edges.top + grid.spacingY,
        .spacing = grid.spacingY,
    };
}

}  // namespace

void TTable_ComputeRowHeights(TLayout& layout, TTableBox& table) {
    TTableGrid& grid = *table.grid;
    const Rows rows = grid.rows.span();
    const size_t first = FirstRowToPlace(layout, table, grid);
    const Cells cells = grid.cellsFromRow(first);

    ForgetRowHeights(rows.subspan(first));
    FindBaselines(layout, grid, cells);
    TakeSingleRowHeights(grid, cells);
    TakeSpanningHeights(grid, cells);
    if (table.specifiedHeight >= 0) {
        const int64_t forRows = table.specifiedHeight - grid.edges.vertical() -
                                static_cast<int64_t>(rows.size() + 1) * grid.spacingY;
        ApplyPercentages(rows, forRows);
        FillHeight(rows, forRows);
    }
    table.rect.height = rows.empty() ? 0 : PlaceRows(layout, table, grid, first);

    // Captions are placed from the grid's corner, which those above push down.
    table.rect.y = StackCaptions(table, false, 0);
    StackCaptions(table, false, -table.rect.y);
    table.outerSize.height =
        ClampCoordinate(table.rect.y + StackCaptions(table, true, table.rect.height));
    NoteWhereRowsStartToPaint(table, grid, first);
    NotePlacedRows(layout, table, grid);
    table.laidOut = true;
    // A complete document's tables no longer grow: their grids would only hold memory.
    grid.laidOutSince = layout.wholePasses;
    if (layout.flags.has(LayoutFlag::DocumentComplete))
        TTable_FreeGrid(layout, table);
}
