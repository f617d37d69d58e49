// A table's rows and columns while it is being laid out.
#pragma once

#include <cstdint>
#include <span>

#include "base/containers/vector.h"
#include "layout/boxes/box_tree.h"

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

struct TTableGrid {
    TVector<TTableGridCell> cells;  ///< row by row
    TVector<TTableGridCol> columns;
    TVector<TTableGridRow> rows;
    TWidthRange widths;
    TEdges edges;   ///< from the table's border box to its outermost spacing
    TEdges border;  ///< as the table paints it
    int spacingX = 0;
    int spacingY = 0;
    /// Those of `cells` that span more than one row, by index.
    TVector<uint32_t> tallCells;
    /// The rows that the layout walk has entered, which it does in the grid's order.
    size_t rowsEntered = 0;
    /// The first row that the last pass did not place where it is, or that holds a cell whose
    /// content or place is not what that pass left, as the columns are placed and the walk enters
    /// the rows. Rows above it may keep their places.
    size_t firstChangedRow = SIZE_MAX;
    /// The table holds rows outside its row groups, which the grid leaves out, or a group holds
    /// what is not a row.
    bool rowsOutOfShape = false;

    std::span<TTableGridCol> columnsOf(const TTableGridCell& cell) {
        return columns.span().subspan(cell.column, cell.colSpan);
    }
    std::span<TTableGridRow> rowsOf(const TTableGridCell& cell) {
        return rows.span().subspan(cell.row, cell.rowSpan);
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
