// Boxes for tables, in the manner of element_builders.h. A part under the wrong kind of parent gets
// its element box alone.
#pragma once

#include "layout/boxes/element_boxes.h"
#include "layout/boxes/table_boxes.h"

struct TLayout;

TElementBox* TBox_BuildTable(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                             const TTableAttrs& attrs);
/// The parent is the table, or one of its row groups or rows.
TElementBox* TBox_BuildTableCaption(TLayout& layout, TElementBox& parent, TCssDeclRef declarations);
TElementBox* TBox_BuildTableRowGroup(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                     TablePart part);
TElementBox* TBox_BuildTableRow(TLayout& layout, TElementBox& parent, TCssDeclRef declarations);
TElementBox* TBox_BuildTableCell(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                 const TTableCellAttrs& attrs);
TElementBox* TBox_BuildTableColGroup(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                     const TTableColumnAttrs& attrs);
TElementBox* TBox_BuildTableCol(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                const TTableColumnAttrs& attrs);

// The same for a table or a part whose element box has been kept while its layout boxes went, as
// in element_builders.h. False when out of memory.

[[nodiscard]] bool TBox_RebuildTable(TLayout& layout, TElementBox& element,
                                     const TTableAttrs& attrs);
[[nodiscard]] bool TBox_RebuildTableCaption(TLayout& layout, TElementBox& element);
[[nodiscard]] bool TBox_RebuildTableRowGroup(TLayout& layout, TElementBox& element, TablePart part);
[[nodiscard]] bool TBox_RebuildTableRow(TLayout& layout, TElementBox& element);
[[nodiscard]] bool TBox_RebuildTableCell(TLayout& layout, TElementBox& element,
                                         const TTableCellAttrs& attrs);
[[nodiscard]] bool TBox_RebuildTableColGroup(TLayout& layout, TElementBox& element,
                                             const TTableColumnAttrs& attrs);
[[nodiscard]] bool TBox_RebuildTableCol(TLayout& layout, TElementBox& element,
                                        const TTableColumnAttrs& attrs);
