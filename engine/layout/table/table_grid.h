// A table's rows and columns while it is being laid out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/containers/vector.h"
#include "layout/boxes/box_tree.h"

/// No row of a grid.
constexpr size_t kNoGridRow = SIZE_MAX;

/// A cell, however many slots it covers.
struct TTableGridCell {
    TTableCellBox* box = nullptr;
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int colSpan = 1;
    TWidthRange widths;
    /// Collapsed borders lie across the grid lines: this much of each is outside the cell's slots.
    TEdges overhang;
    /// No rule runs on that side, so the cell takes in the spacing there.
    bool absorbsRight = false;
    bool absorbsBottom = false;
    int height = 0;
    int baseline = 0;
};

struct TTableGridCol {
    TTableColumnBox* group = nullptr;
    TTableColumnBox* col = nullptr;
    int minimum = 0;
    int maximum = 0;
    int chosen = 0;  ///< what it gets before automatic columns get more than their minimum
    int percent = 0;
    int relativeWidth = kNoRelativeWidth;
    bool automatic = true;
    int x = 0;
    int width = 0;
    /// The width that the cells in it were last placed at; -1 before they are.
    int placedWidth = -1;
};

/// What a column takes from its column box and from the cells that span it alone.
struct TTableColumnFold {
    int minimum = 0;
    int maximum = 0;
    int percent = 0;
    bool automatic = true;
};

struct TTableGridRow {
    TBox* box = nullptr;  ///< a child of a row group, a row unless the tree is out of shape
    bool startsGroup = false;
    bool fixed = false;
    int percent = 0;
    int baseline = 0;
    int y = 0;
    int height = 0;
    /// None of the cells that start in it needs the layout walk: each keeps its lines and its
    /// place in the row, and its padding is not crushed.
    bool keepsCells = true;
};

/// A table's grid lives from one pass to the next while its page loads, so that a pass which finds
/// only rows added below those that it placed enters just those (TTable_BeginMeasure). Each is
/// listed in its layout, which frees those left when its boxes go.
struct TTableGrid {
    TTableBox* table = nullptr;
    TTableGrid* previous = nullptr;
    TTableGrid* next = nullptr;

    TVector<TTableGridCell> cells;  ///< row by row
    TVector<TTableGridCol> columns;
    TVector<TTableGridRow> rows;
    TWidthRange widths;
    TEdges edges;   ///< from the table's border box to its outermost spacing
    TEdges border;  ///< as the table paints it
    int spacingX = 0;
    int spacingY = 0;
    /// Those of `cells` that span more than one row, and those that span more than one column or
    /// to the last, by index.
    TVector<uint32_t> tallCells;
    TVector<uint32_t> wideCells;
    /// For each column, the first row that no cell covers yet.
    TVector<int> freeFromRow;
    /// The columns as their column boxes and the cells of the rows above the last that span one
    /// column alone leave them.
    TVector<TTableColumnFold> foldedColumns;
    /// A cell of the last row group placed spans fewer rows than it asks for, or all that the group
    /// has as rowspan=0 asks: rows that the group gains would change it.
    bool lastGroupCutsSpans = false;
    /// The whole pass (TLayout::wholePasses) in which the last pass laid the table out with this
    /// grid; kNoWholePass while a pass has still to.
    uint32_t laidOutSince = kNoWholePass;
    /// Measuring may pass by the rows above the last, and the grid takes in the rest again.
    bool mayExtend = false;
    /// While it may: the first of the rows above the last that measuring entered.
    size_t firstMeasuredRow = kNoGridRow;
    /// The rows above this one, and their cells, are as the last pass left them.
    size_t keptRows = 0;
    /// The columns placed the cells of those rows where the last pass did.
    bool keptRowsStay = false;
    /// Each of the rows above this one has its cells as the last pass left them
    /// (TTableRowBox::cellsKeptSince).
    size_t keptThrough = 0;
    /// The spacing between columns at which the last pass placed the cells.
    int placedSpacingX = -1;
    /// The rows that the layout walk has entered, which it does in the grid's order.
    size_t rowsEntered = 0;
    /// The first row that the last pass did not place where it is, or that holds a cell whose
    /// content or place is not what that pass left, as the columns are placed and the walk enters
    /// the rows. Rows above it may keep their places.
    size_t firstChangedRow = kNoGridRow;
    /// The table holds rows outside its row groups, which the grid leaves out, or a group holds
    /// what is not a row.
    bool rowsOutOfShape = false;

    std::span<TTableGridCol> columnsOf(const TTableGridCell& cell) {
        return columns.span().subspan(cell.column, cell.colSpan);
    }
    std::span<TTableGridRow> rowsOf(const TTableGridCell& cell) {
        return rows.span().subspan(cell.row, cell.rowSpan);
    }
    /// The cells from the first of row `first` on.
    std::span<TTableGridCell> cellsFromRow(size_t first) {
        const std::span<TTableGridCell> all = cells.span();
        const auto from = std::partition_point(all.begin(), all.end(), [&](const auto& cell) {
            return static_cast<size_t>(cell.row) < first;
        });
        return all.subspan(static_cast<size_t>(from - all.begin()));
    }
    /// Marks the columns that the cell spans as covered down to its last row.
    void occupy(const TTableGridCell& cell) {
        for (int& freeFrom : freeFromRow.span().subspan(cell.column, cell.colSpan))
            freeFrom = std::max(freeFrom, cell.row + cell.rowSpan);
    }
    /// All of the table's width that is not in a column.
    int baseWidth() const {
        return ClampCoordinate(static_cast<int64_t>(columns.size() + 1) * spacingX +
                               edges.horizontal());
    }
};

// Each cell is given its borders from FRAME and RULES and its own style, then, where the table
// collapses them, from its neighbours'; then its widths are measured, and from those and the
// captions', the columns'.

void TTable_ApplyFrameAndRules(const TTableBox& table, const TTableGrid& grid,
                               TTableGridCell& cell);
/// Once every cell has had its frame and rules: collapses the borders, and gives the grid its
/// edges. False when out of memory.
[[nodiscard]] bool TTable_ResolveBorders(const TTableBox& table, TTableGrid& grid);

/// Finds the widths of a cell whose borders are resolved, and those of its column when it has one.
void TTable_MeasureCell(TTableGrid& grid, TTableGridCell& cell);
/// Once every cell is measured: finds the widths of the columns and of the grid from those of the
/// cells that span columns and of the captions.
void TTable_MeasureColumns(const TTableBox& table, TTableGrid& grid);
