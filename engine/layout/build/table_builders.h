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
