// Laying out a table, in three steps: its grid is built and measured, its columns are fixed, and,
// once the cells' content has been laid out at those widths, its rows are.
#pragma once

#include "layout/boxes/box_tree.h"

/// Places the cells, whose layers must have been measured, decides their borders, and finds the
/// widths of the columns and of the table. False when out of memory.
[[nodiscard]] bool TTable_BuildGrid(TTableBox& table, TWidthRange& widths);

/// Gives the table, its cells and its captions their widths and horizontal positions.
void TTable_ComputeColumnWidths(const TLayout& layout, TTableBox& table);

/// Gives them their heights and vertical positions, and frees the grid.
void TTable_ComputeRowHeights(const TLayout& layout, TTableBox& table);

/// Frees the grid of every table in a subtree.
void TTable_FreeGrids(TBox& top);
