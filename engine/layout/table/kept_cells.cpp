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

TTableGrid* GridOfGroup(const TBox& group) {
    auto* table = box_cast<TTableBox>(group.up());
    return table ? table->grid : nullptr;
}

TTableGrid* GridOfRow(const TBox& row) {
    const TBox* group = row.up();
    return group ? GridOfGroup(*group) : nullptr;
}

/// The row's index in the grid, or kNoGridRow for a row that the grid does not hold.
size_t IndexInGrid(const TTableGrid& grid, const TBox* box) {
    const auto* row = box_cast<TTableRowBox>(box);
    if (!row || row->index < 0)
        return kNoGridRow;
    const auto index = static_cast<size_t>(row->index);
    return index < grid.rows.size() && grid.rows[index].box == row ? index : kNoGridRow;
}

/// The first of the group's rows that is marked, found from the last back as the group counts
/// them; null without any.
const TBox* FirstMarkedRow(const TBox& group) {
    if (!group.layoutPending)
        return nullptr;
    const TBox* first = nullptr;
    uint32_t seen = 0;
    for (const TBox* row = group.last(); row && seen < group.pendingChildren;
         row = row->previous()) {
        if (row->layoutPending) {
            first = row;
            ++seen;
        }
    }
    return first;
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

// A group's rows are marked while anything in them changed, and every marked child is among those
// that the group counts (TBox_MarkLayoutPending); so a row above the group's first marked one has
// no mark, and, above the grid's kept-through row, its cells stand as the last pass left them.
TBox* TTable_FirstRowToMeasure(TTableRowGroupBox& group) {
    TTableGrid* grid = GridOfGroup(group);
    if (!grid || !grid->mayExtend || !group.first())
        return group.first();
    const size_t last = grid->rows.size() - 1;
    const size_t kept = std::min(grid->keptThrough, last);
    if (grid->rows[last].box->up() != &group) {
        const size_t end = IndexInGrid(*grid, group.last());
        return !group.layoutPending && end < kept ? nullptr : group.first();
    }
    const TBox* marked = FirstMarkedRow(group);
    const size_t first = std::min(marked ? std::min(IndexInGrid(*grid, marked), last) : last, kept);
    TBox* row = grid->rows[first].box;
    return row->up() == &group ? row : group.first();
}

TBox* TTable_LastRowToPassBy(const TTableRowGroupBox& group) {
    TTableGrid* grid = GridOfGroup(group);
    if (!grid || !grid->keptRowsStay || grid->rowsEntered >= grid->keptRows ||
        grid->rows[grid->rowsEntered].box != group.first())
        return nullptr;
    const size_t end = IndexInGrid(*grid, group.last());
    const size_t last = end < grid->keptRows ? end : grid->keptRows - 1;
    TBox* row = grid->rows[last].box;
    if (row->up() != &group)
        return nullptr;
    grid->rowsEntered = last + 1;
    return row;
}

void TTable_ForgetRowKept(TTableRowBox& row) {
    row.cellsKeptSince = kNoWholePass;
    TTableGrid* grid = GridOfRow(row);
    const size_t index = grid ? IndexInGrid(*grid, &row) : kNoGridRow;
    if (index != kNoGridRow)
        grid->keptThrough = std::min(grid->keptThrough, index);
}
