// Laying out a table, in three steps: its grid is built and measured, its columns are fixed, and,
// once the cells' content has been laid out at those widths, its rows are.
#pragma once

#include "layout/boxes/box_tree.h"

struct TTableGridCell;

/// Places the cells, whose layers must have been measured, decides their borders, and finds the
/// widths of the columns and of the table. False when out of memory.
[[nodiscard]] bool TTable_BuildGrid(TTableBox& table, TWidthRange& widths);

/// Gives the table, its cells and its captions their widths and horizontal positions.
void TTable_ComputeColumnWidths(const TLayout& layout, TTableBox& table);

/// Gives them their heights and vertical positions, and frees the grid.
void TTable_ComputeRowHeights(const TLayout& layout, TTableBox& table);

/// Frees the grid of every table in a subtree.
void TTable_FreeGrids(TBox& top);

// A table that grows while its page loads is measured again whole at each pass, but its cells that
// nothing changed keep their content's widths and what their style gave them, and, at the width and
// edges that they had, their lines, which the layout walk then passes by; the rows above the first
// whose cells did not all keep their lines and places keep their heights and places.

/// Whether the cell's content stands measured and laid out as a pass since the last whole one left
/// it, with nothing in it changed or asked to be laid out again, and nothing in it that lies
/// outside its own flow (floats, positioned or inline blocks, controls, plug-ins, inner blocks).
bool TTable_CellIsUnchanged(const TLayout& layout, const TTableCellBox& cell);
/// Whether such a cell was laid out at the width and within the edges that it has now.
bool TTable_CellFitsItsLayout(const TTableCellBox& cell);
/// The cell is about to be measured or laid out anew: what it kept no longer holds.
void TTable_ForgetCellLayout(TTableCellBox& cell);
/// Notes the width and edges at which the cell's content is about to be laid out.
void TTable_NoteCellWidth(TTableCellBox& cell);
/// The cell is to be entered by the layout walk at the next pass, wherever the columns place it.
void TTable_ForgetCellPlace(TTableCellBox& cell);
/// The columns have given the cell its width and place: notes whether it keeps its lines there.
void TTable_NoteCellPlaced(const TLayout& layout, TTableGrid& grid, const TTableGridCell& cell);
/// The layout walk enters a row of a table whose grid is built. It and those below it are placed
/// anew unless the last pass placed it where it is. True when its cells need no walk.
bool TTable_EnterRow(const TLayout& layout, const TTableRowBox& row);
/// The cell's content has been laid out: what it kept holds until the next whole pass.
void TTable_KeepCellLayout(const TLayout& layout, TTableCellBox& cell);
