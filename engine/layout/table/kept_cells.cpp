// What a table's cells keep of their layout from one pass to the next.
#include "layout/table/table_layout.h"

#include <algorithm>
#include <climits>

#include "layout/table/table_grid.h"

namespace {

/// No table's columns place a cell here.
constexpr int kNoCellPlace = INT_MIN;

/// What may lie within a cell whose layout is kept: boxes whose places follow from the cell's
/// own lines alone.
bool StaysInsideItsLines(const TBox& box) {
    switch (box.kind) {
    case BoxKind::InlineArea: return !box.as<TInlineAreaBox>().holdsFloats;
    case BoxKind::TextStyle:
    case BoxKind::Flow:
    case BoxKind::Text:
    case BoxKind::TextRun:
    case BoxKind::Replaced:
    case BoxKind::LineBreak:
    case BoxKind::Inline:
    case BoxKind::InlineMark:
    case BoxKind::InlineFragment: return true;
    default: return false;
    }
}

/// The cell's layer holds its content block, and that only what stays inside its lines.
bool HoldsOnlyLines(const TTableCellBox& cell) {
    const TBlockBox& content = TLayerBox_GetContent(TBox_GetContentLayer(cell));
    for (const TBox* box = content.first(); box;) {
        if (!StaysInsideItsLines(*box))
            return false;
        box = TNodePool_NextInOrder(box, &content);
    }
    return true;
}

TTableGrid* GridOfRow(const TBox& row) {
    const TBox* group = row.up();
    auto* table = group ? box_cast<TTableBox>(group->up()) : nullptr;
    return table ? table->grid : nullptr;
}

}  // namespace

bool TTable_CellIsUnchanged(const TLayout& layout, const TTableCellBox& cell) {
    return cell.laidOutSince == layout.wholePasses && !cell.layoutPending &&
           !TBox_GetContentLayer(cell).layoutPending;
}

bool TTable_CellFitsItsLayout(const TTableCellBox& cell) {
    return cell.laidOutWidth == cell.rect.width && cell.laidOutInsets == cell.insets();
}

void TTable_ForgetCellLayout(TTableCellBox& cell) {
    cell.laidOutSince = kNoWholePass;
}

void TTable_NoteCellWidth(TTableCellBox& cell) {
    cell.laidOutWidth = cell.rect.width;
    cell.laidOutInsets = cell.insets();
}

bool TTable_EnterRow(const TLayout& layout, const TTableRowBox& row) {
    TTableGrid* grid = GridOfRow(row);
    if (!grid)
        return false;
    const size_t index = grid->rowsEntered++;
    if (index >= grid->rows.size() || grid->rows[index].box != &row) {
        grid->firstChangedRow = 0;
        return false;
    }
    if (row.placedSince != layout.wholePasses || row.index != static_cast<int>(index))
        grid->firstChangedRow = std::min(grid->firstChangedRow, index);
    return grid->rows[index].keepsCells;
}

void TTable_ForgetCellPlace(TTableCellBox& cell) {
    cell.laidOutX = kNoCellPlace;
}

// A cell whose padding is crushed has it crushed again as it is entered.
void TTable_NoteCellPlaced(const TLayout& layout, TTableGrid& grid, const TTableGridCell& cell) {
    TTableCellBox& box = *cell.box;
    const bool keepsPlace = box.rect.x == box.laidOutX && TTable_CellIsUnchanged(layout, box) &&
                            TTable_CellFitsItsLayout(box);
    box.laidOutX = box.rect.x;
    if (!keepsPlace)
        grid.firstChangedRow = std::min(grid.firstChangedRow, static_cast<size_t>(cell.row));
    grid.rows[cell.row].keepsCells &= keepsPlace && box.rect.width >= box.insets().horizontal();
}

// What the cell holds cannot change without a mark, so it is looked at once, not at every pass.
void TTable_KeepCellLayout(const TLayout& layout, TTableCellBox& cell) {
    cell.laidOutSince = HoldsOnlyLines(cell) ? layout.wholePasses : kNoWholePass;
}
