// Putting a table's cells into rows and columns.
#include "layout/table/table_grid.h"

#include <algorithm>

#include "layout/box_style/box_style.h"
#include "layout/table/table_layout.h"

namespace {

/// Spans end at this column, so that a few bytes of markup cannot ask for millions of columns.
/// Cells beyond it still get one each.
constexpr int kMaxSpannedColumns = 1024;

/// Fills a grid row by row, from where it stands.
struct CellPlacer {
    TTableGrid& grid;

    bool place(TTableCellBox& box, int& column, int groupEnd) {
        TVector<int>& freeFromRow = grid.freeFromRow;
        const int row = static_cast<int>(grid.rows.size()) - 1;
        const int columnCount = static_cast<int>(freeFromRow.size());
        while (column < columnCount && freeFromRow[column] > row)
            ++column;
        const int rowsLeft = groupEnd - row;
        const TTableGridCell cell{
            .box = &box,
            .row = row,
            .column = column,
            .rowSpan = box.rowSpan < 1 ? rowsLeft : std::min(box.rowSpan, rowsLeft),
            .colSpan = std::max(std::min(box.colSpan, kMaxSpannedColumns - column), 1),
        };
        grid.lastGroupCutsSpans |= box.rowSpan < 1 || box.rowSpan > rowsLeft;
        column += cell.colSpan;
        const auto index = static_cast<uint32_t>(grid.cells.size());
        if ((column > columnCount && !freeFromRow.resize(column)) ||
            (cell.rowSpan > 1 && !grid.tallCells.push(index)) ||
            ((cell.colSpan > 1 || box.colSpan == 0) && !grid.wideCells.push(index)) ||
            !grid.cells.push(cell))
            return false;
        grid.occupy(cell);
        return true;
    }

    /// Places the group's rows from `first` on.
    bool placeGroupFrom(const TTableRowGroupBox& group, TBox* first) {
        int groupEnd = static_cast<int>(grid.rows.size());
        for (const TBox* row = first; row; row = row->next())
            ++groupEnd;
        if (first == group.first())
            grid.lastGroupCutsSpans = false;
        for (TBox* row = first; row; row = row->next()) {
            grid.rowsOutOfShape |= !row->is<TTableRowBox>();
            if (!grid.rows.push({.box = row, .startsGroup = row == group.first()}))
                return false;
            int column = 0;
            for (TBox* cell : row->children()) {
                if (!place(cell->as<TTableCellBox>(), column, groupEnd))
                    return false;
            }
        }
        return true;
    }

    /// Places the rows from `first` on, in its group and the parts of the table after it.
    bool placeFrom(TBox* first) {
        const TBox* group = first->up();
        if (!placeGroupFrom(group->as<TTableRowGroupBox>(), first))
            return false;
        for (const TBox* part = group->next(); part; part = part->next()) {
            grid.rowsOutOfShape |= part->is<TTableRowBox>();
            const auto* next = box_cast<TTableRowGroupBox>(part);
            if (next && next->first() && !placeGroupFrom(*next, next->first()))
                return false;
            if (next && !next->first())
                grid.lastGroupCutsSpans = false;
        }
        return true;
    }
};

// A table of thousands of cells is laid out at the peak of a page's memory, so its grid is made
// just large enough at once for the rows from `first` on.
bool ReserveRowsAndCells(TTableGrid& grid, const TBox& first) {
    size_t rows = grid.rows.size();
    size_t cells = grid.cells.size();
    const auto countGroupFrom = [&](const TBox* row) {
        for (; row; row = row->next()) {
            ++rows;
            for (const TBox* cell = row->first(); cell; cell = cell->next())
                ++cells;
        }
    };
    countGroupFrom(&first);
    for (const TBox* part = first.up()->next(); part; part = part->next()) {
        if (part->is<TTableRowGroupBox>())
            countGroupFrom(part->first());
    }
    return grid.rows.reserve(rows) && grid.cells.reserve(cells);
}

/// Cells that span to the last column span as many as the rows give the grid.
bool FinishColumns(TTableGrid& grid, size_t firstCell) {
    if (!grid.columns.resize(grid.freeFromRow.size()))
        return false;
    for (TTableGridCell& cell : grid.cells.span().subspan(firstCell)) {
        if (cell.box->colSpan == 0)
            cell.colSpan = static_cast<int>(grid.columns.size()) - cell.column;
    }
    return true;
}

bool PlaceCells(const TTableBox& table, TTableGrid& grid) {
    for (const TBox* part : table.children()) {
        grid.rowsOutOfShape |= part->is<TTableRowBox>();
        const auto* group = box_cast<TTableRowGroupBox>(part);
        if (group && group->first()) {
            if (!ReserveRowsAndCells(grid, *group->first()) ||
                !CellPlacer{grid}.placeFrom(group->first()))
                return false;
            break;
        }
    }
    return FinishColumns(grid, 0);
}

/// Applies a COL, or a COLGROUP without any, to the first of `columns` and drops those.
void ApplyColumnBox(std::span<TTableGridCol>& columns, TTableColumnBox& group,
                    TTableColumnBox* col) {
    const TTableColumnBox& source = col ? *col : group;
    const TTableColumnBox& sized = source.width >= 0 ? source : group;
    const size_t span = std::min<size_t>(std::max(source.attrs.span, 1), columns.size());
    for (TTableGridCol& column : columns.first(span)) {
        column.group = &group;
        column.col = col;
        column.relativeWidth = source.attrs.relativeWidth;
        if (sized.width < 0 || column.relativeWidth != kNoRelativeWidth)
            continue;
        if (sized.widthIsPercent) {
            column.percent = sized.width;
        } else {
            column.maximum = sized.width;
            column.automatic = false;
        }
    }
    columns = columns.subspan(span);
}

void ApplyColumnGroups(const TTableBox& table, TTableGrid& grid) {
    std::span<TTableGridCol> columns = grid.columns.span();
    for (TBox* part : table.children()) {
        auto* group = box_cast<TTableColGroupBox>(part);
        if (!group)
            continue;
        if (!group->first())
            ApplyColumnBox(columns, *group, nullptr);
        for (TBox* col : group->children())
            ApplyColumnBox(columns, *group, &col->as<TTableColBox>());
    }
}

/// What a cell and its row leave open comes from its column.
void InheritFromColumn(TTableCellBox& cell, const TTableGridCol& column) {
    for (const TTableColumnBox* source : {column.col, column.group}) {
        if (!source)
            continue;
        if (cell.verticalAlign == CssKeyword::Undefined)
            cell.verticalAlign = TCssDecl_GetVerticalAlign(source->element->computed);
        if (cell.skin.backgroundColor == kNoColor)
            cell.skin.backgroundColor = TCssDecl_GetBackgroundColor(source->element->computed);
    }
}

TTableGrid* NewGrid(TLayout& layout, TTableBox& table) {
    auto* grid = TMem_New<TTableGrid>();
    if (!grid)
        return nullptr;
    grid->table = &table;
    grid->next = std::exchange(layout.tableGrids, grid);
    if (grid->next)
        grid->next->previous = grid;
    return table.grid = grid;
}

void TakeFoldedColumns(TTableGrid& grid) {
    for (size_t i = 0; i < grid.columns.size(); ++i) {
        const TTableColumnFold& fold = grid.foldedColumns[i];
        TTableGridCol& column = grid.columns[i];
        column.minimum = fold.minimum;
        column.maximum = fold.maximum;
        column.percent = fold.percent;
        column.automatic = fold.automatic;
        column.chosen = 0;
        column.width = 0;
    }
}

bool FoldColumns(TTableGrid& grid) {
    if (!grid.foldedColumns.resize(grid.columns.size()))
        return false;
    for (size_t i = 0; i < grid.columns.size(); ++i) {
        const TTableGridCol& column = grid.columns[i];
        grid.foldedColumns[i] = {column.minimum, column.maximum, column.percent, column.automatic};
    }
    return true;
}

/// Gives the cells from `firstCell` on their borders and widths, and their columns what they take
/// from them. A cell that measuring passed by takes back what its style gave it first, as measuring
/// would have. The columns are folded as they stand before the last row's cells.
bool EnterCells(const TTableBox& table, TTableGrid& grid, size_t firstCell) {
    const bool collapses = table.collapsesBorders();
    const int lastRow = static_cast<int>(grid.rows.size()) - 1;
    bool folded = false;
    // Each cell is gone through once where its borders are its own, as they are measured.
    for (TTableGridCell& cell : grid.cells.span().subspan(firstCell)) {
        if (!collapses && !folded && cell.row == lastRow) {
            if (!FoldColumns(grid))
                return false;
            folded = true;
        }
        TStyle_TakeKeptCellSize(*cell.box);
        InheritFromColumn(*cell.box, grid.columns[cell.column]);
        TTable_ApplyFrameAndRules(table, grid, cell);
        if (!collapses)
            TTable_MeasureCell(grid, cell);
    }
    if (!collapses && !folded && !FoldColumns(grid))
        return false;
    if (!TTable_ResolveBorders(table, grid))
        return false;
    if (collapses) {
        for (TTableGridCell& cell : grid.cells)
            TTable_MeasureCell(grid, cell);
    }
    return true;
}

/// Drops the rows from `first` on and their cells, and answers the index of the first cell
/// dropped.
size_t DropRowsFrom(TTableGrid& grid, size_t first) {
    const size_t from = grid.cells.size() - grid.cellsFromRow(first).size();
    grid.cells.truncate(from);
    grid.rows.truncate(first);
    for (TVector<uint32_t>* spanning : {&grid.tallCells, &grid.wideCells}) {
        while (!spanning->empty() && spanning->back() >= from)
            spanning->pop();
    }
    const int limit = static_cast<int>(first);
    for (int& freeFrom : grid.freeFromRow)
        freeFrom = std::min(freeFrom, limit);
    for (const uint32_t index : grid.tallCells)
        grid.occupy(grid.cells[index]);
    return from;
}

/// The first row to enter again: the last, or the first of a cell that ends with it, whose lower
/// edge no longer lies on the table's.
size_t FirstRowToEnter(const TTableGrid& grid) {
    size_t first = grid.rows.size() - 1;
    for (const uint32_t index : grid.tallCells) {
        const TTableGridCell& cell = grid.cells[index];
        if (static_cast<size_t>(cell.row + cell.rowSpan) == grid.rows.size())
            first = std::min(first, static_cast<size_t>(cell.row));
    }
    return first;
}

/// Enters the rows that a grid kept from the last pass does not keep: its last, which may have
/// gained cells, and those below. False, with the grid spoilt, when the rows added call for a
/// whole grid, or memory ran out.
bool ExtendGrid(TTableBox& table, TTableGrid& grid) {
    // A row above the last that measuring entered may have narrowed, which the folded columns
    // cannot take back.
    if (grid.firstMeasuredRow != kNoGridRow)
        return false;
    const size_t columnCount = grid.columns.size();
    const size_t first = FirstRowToEnter(grid);
    TBox* firstRow = grid.rows[first].box;
    const size_t firstCell = DropRowsFrom(grid, first);
    grid.lastGroupCutsSpans = false;
    grid.rowsOutOfShape = false;
    if (!ReserveRowsAndCells(grid, *firstRow) || !CellPlacer{grid}.placeFrom(firstRow) ||
        grid.rowsOutOfShape || grid.lastGroupCutsSpans || grid.freeFromRow.size() != columnCount ||
        !FinishColumns(grid, firstCell))
        return false;
    grid.keptRows = first;
    for (TTableGridRow& row : grid.rows.span().first(first))
        row.keepsCells = true;
    TakeFoldedColumns(grid);
    return EnterCells(table, grid, firstCell);
}

bool BuildWholeGrid(TLayout& layout, TTableBox& table) {
    TTable_FreeGrid(layout, table);
    TTableGrid* grid = NewGrid(layout, table);
    if (!grid || !PlaceCells(table, *grid))
        return false;
    ApplyColumnGroups(table, *grid);
    return EnterCells(table, *grid, 0);
}

}  // namespace

void TTable_BeginMeasure(const TLayout& layout, TTableBox& table) {
    TTableGrid* grid = table.grid;
    if (!grid)
        return;
    grid->mayExtend = false;
    if (grid->laidOutSince != layout.wholePasses || table.collapsesBorders() ||
        grid->rowsOutOfShape || grid->lastGroupCutsSpans || grid->rows.empty())
        return;
    // Rows are only ever added at the end of a group, and groups, column groups and their columns
    // come marked; so all but the last row stand as the grid holds them while no part before the
    // last row's group is marked.
    const TBox* lastGroup = grid->rows.back().box->up();
    if (!lastGroup || lastGroup->up() != &table)
        return;
    for (const TBox* part = table.first(); part != lastGroup; part = part->next()) {
        if (part->layoutPending && !part->is<TTableCaptionBox>())
            return;
    }
    grid->mayExtend = true;
    grid->firstMeasuredRow = kNoGridRow;
}

bool TTable_MeasurePassesRowBy(const TLayout& layout, const TTableRowBox& row) {
    const TBox* group = row.up();
    const auto* table = group ? box_cast<TTableBox>(group->up()) : nullptr;
    TTableGrid* grid = table ? table->grid : nullptr;
    if (!grid || !grid->mayExtend || row.index < 0)
        return false;
    const auto index = static_cast<size_t>(row.index);
    if (index + 1 >= grid->rows.size() || grid->rows[index].box != &row)
        return false;
    if (!row.layoutPending && row.cellsKeptSince == layout.wholePasses)
        return true;
    grid->firstMeasuredRow = std::min(grid->firstMeasuredRow, index);
    return false;
}

bool TTable_BuildGrid(TLayout& layout, TTableBox& table, TWidthRange& widths) {
    TTableGrid* kept = table.grid;
    const bool extended = kept && kept->mayExtend && ExtendGrid(table, *kept);
    if (!extended && !BuildWholeGrid(layout, table))
        return false;
    TTableGrid& grid = *table.grid;
    if (!extended)
        grid.keptRows = 0;
    grid.keptRowsStay = false;
    grid.mayExtend = false;
    grid.laidOutSince = kNoWholePass;
    grid.rowsEntered = 0;
    grid.firstChangedRow = kNoGridRow;
    TTable_MeasureColumns(table, grid);
    widths = grid.widths;
    return true;
}

void TTable_FreeGrid(TLayout& layout, TTableBox& table) {
    TTableGrid* grid = std::exchange(table.grid, nullptr);
    if (!grid)
        return;
    if (grid->previous)
        grid->previous->next = grid->next;
    else
        layout.tableGrids = grid->next;
    if (grid->next)
        grid->next->previous = grid->previous;
    TMem_Delete(grid);
}

void TTable_FreeGrids(TLayout& layout, TBox& top) {
    for (TBox* box = &top; box;) {
        if (auto* table = box_cast<TTableBox>(box))
            TTable_FreeGrid(layout, *table);
        box = box->is<TInlineAreaBox>() ? TNodePool_NextSkippingChildren(box, &top)
                                        : TNodePool_NextInOrder(box, &top);
    }
}

void TTable_FreeAllGrids(TLayout& layout) {
    while (layout.tableGrids)
        TTable_FreeGrid(layout, *layout.tableGrids->table);
}
