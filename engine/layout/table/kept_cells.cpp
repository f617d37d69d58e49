// What a table's cells keep of their layout from one pass to the next.
#include "layout/table/table_layout.h"

#include <algorithm>

#include "layout/table/table_grid.h"

namespace {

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

namespace {

TTableGrid* GridOfRow(const TBox& row) {
    const TBox* group = row.up();
    auto* table = group ? box_cast<TTableBox>(group->up()) : nullptr;
    return table ? table->grid : nullptr;
}

}  // namespace

void TTable_NoteRowEntered(const TLayout& layout, const TTableRowBox& row) {
    TTableGrid* grid = GridOfRow(row);
    if (!grid)
        return;
    const size_t index = grid->rowsEntered++;
    if (row.placedSince != layout.wholePasses || row.index != static_cast<int>(index))
        grid->firstChangedRow = std::min(grid->firstChangedRow, index);
}

// Cells are entered in the grid's order; one that is not where the grid expects it leaves no row
// to keep.
void TTable_NoteCellEntered(TTableCellBox& cell, bool keepsLines) {
    TTableGrid* grid = GridOfRow(*cell.up());
    const bool keepsPlace = keepsLines && cell.rect.x == cell.laidOutX;
    cell.laidOutX = cell.rect.x;
    if (!grid)
        return;
    const size_t index = grid->cellsEntered++;
    if (index >= grid->cells.size() || grid->cells[index].box != &cell)
        grid->firstChangedRow = 0;
    else if (!keepsPlace)
        grid->firstChangedRow =
            std::min(grid->firstChangedRow, static_cast<size_t>(grid->cells[index].row));
}

// What the cell holds cannot change without a mark, so it is looked at once, not at every pass.
void TTable_KeepCellLayout(const TLayout& layout, TTableCellBox& cell) {
    if (cell.laidOutSince != layout.wholePasses)
        cell.laidOutSince = HoldsOnlyLines(cell) ? layout.wholePasses : kNoWholePass;
}
