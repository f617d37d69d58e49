// Putting a table's cells into rows and columns.
#include "layout/table/table_grid.h"

#include <algorithm>

#include "layout/table/table_layout.h"

namespace {

/// Spans end at this column, so that a few bytes of markup cannot ask for millions of columns.
/// Cells beyond it still get one each.
constexpr int kMaxSpannedColumns = 1024;

/// Fills a grid row by row.
struct CellPlacer {
    TTableGrid& grid;
    /// For each column, the first row that no cell covers yet.
    TVector<int> freeFromRow{};

    bool place(TTableCellBox& box, int& column, int groupEnd) {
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
        column += cell.colSpan;
        if ((column > columnCount && !freeFromRow.resize(column)) ||
            (cell.rowSpan > 1 && !grid.tallCells.push(static_cast<uint32_t>(grid.cells.size()))) ||
            !grid.cells.push(cell))
            return false;
        for (int& freeFrom : freeFromRow.span().subspan(cell.column, cell.colSpan))
            freeFrom = std::max(freeFrom, row + cell.rowSpan);
        return true;
    }

    bool placeGroup(const TTableRowGroupBox& group) {
        int groupEnd = static_cast<int>(grid.rows.size());
        for (const TBox* row = group.first(); row; row = row->next())
            ++groupEnd;
        for (TBox* row : group.children()) {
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
};

// A table of thousands of cells is laid out at the peak of a page's memory, so its grid is made
// just large enough at once.
bool ReserveRowsAndCells(const TTableBox& table, TTableGrid& grid) {
    size_t rows = 0;
    size_t cells = 0;
    for (const TBox* part : table.children()) {
        if (!part->is<TTableRowGroupBox>())
            continue;
        for (const TBox* row : part->children()) {
            ++rows;
            for (const TBox* cell = row->first(); cell; cell = cell->next())
                ++cells;
        }
    }
    return grid.rows.reserve(rows) && grid.cells.reserve(cells);
}

bool PlaceCells(const TTableBox& table, TTableGrid& grid) {
    if (!ReserveRowsAndCells(table, grid))
        return false;
    CellPlacer placer{grid};
    for (const TBox* part : table.children()) {
        grid.rowsOutOfShape |= part->is<TTableRowBox>();
        const auto* group = box_cast<TTableRowGroupBox>(part);
        if (group && !placer.placeGroup(*group))
            return false;
    }
    if (!grid.columns.resize(placer.freeFromRow.size()))
        return false;
    for (TTableGridCell& cell : grid.cells) {
        if (cell.box->colSpan == 0)
            cell.colSpan = static_cast<int>(grid.columns.size()) - cell.column;
    }
    return true;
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

void FreeGrid(TTableBox& table) {
    TMem_Delete(std::exchange(table.grid, nullptr));
}

}  // namespace

bool TTable_BuildGrid(TTableBox& table, TWidthRange& widths) {
    FreeGrid(table);
    table.grid = TMem_New<TTableGrid>();
    if (!table.grid || !PlaceCells(table, *table.grid))
        return false;
    TTableGrid& grid = *table.grid;
    ApplyColumnGroups(table, grid);
    // Each cell is gone through once where its borders are its own, as they are measured.
    const bool collapses = table.collapsesBorders();
    for (TTableGridCell& cell : grid.cells) {
        InheritFromColumn(*cell.box, grid.columns[cell.column]);
        TTable_ApplyFrameAndRules(table, grid, cell);
        if (!collapses)
            TTable_MeasureCell(grid, cell);
    }
    if (!TTable_ResolveBorders(table, grid))
        return false;
    if (collapses) {
        for (TTableGridCell& cell : grid.cells)
            TTable_MeasureCell(grid, cell);
    }
    TTable_MeasureColumns(table, grid);
    widths = grid.widths;
    return true;
}

void TTable_FreeGrids(TBox& top) {
    for (TBox* box = &top; box;) {
        if (auto* table = box_cast<TTableBox>(box))
            FreeGrid(*table);
        box = box->is<TInlineAreaBox>() ? TNodePool_NextSkippingChildren(box, &top)
                                        : TNodePool_NextInOrder(box, &top);
    }
}
