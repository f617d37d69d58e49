// The HTML builder's handlers for tables, frames and forms: they read the attributes that are not
// style and build the element's boxes. See page/tree_building/html_builder.h for what a handler is.
#pragma once

#include "layout/boxes/frame_boxes.h"
#include "style/declarations.h"

struct TElementNode;
struct THtmlBuilder;
struct TLayout;

using THtmlStartHandler = bool(THtmlBuilder& builder, TElementNode& element,
                               const TCssDeclRef& declarations);
using THtmlEndHandler = bool(THtmlBuilder& builder, TElementNode& element);

THtmlStartHandler THtmlBuilder_StartTable;
THtmlStartHandler THtmlBuilder_StartCaption;
THtmlStartHandler THtmlBuilder_StartRowGroup;
THtmlStartHandler THtmlBuilder_StartRow;
THtmlStartHandler THtmlBuilder_StartCell;
THtmlStartHandler THtmlBuilder_StartColGroup;
THtmlStartHandler THtmlBuilder_StartCol;
/// At the end of a cell: notes whether it is empty.
THtmlEndHandler THtmlBuilder_MarkTextContent;

/// TABLE and the elements of its structure, whose boxes the handlers above build.
bool THtmlBuilder_IsTablePart(const TElementNode& element);
/// Builds the boxes of a table or one of its parts again, from its attributes, once its element box
/// has lost its layout boxes (`page/box_building/display_change.h`). False when out of memory.
[[nodiscard]] bool THtmlBuilder_RebuildTablePart(TLayout& layout, TElementNode& element);
/// What the end of the element did while it was built: a cell notes whether it is empty.
void THtmlBuilder_FinishTablePart(TLayout& layout, TElementNode& element);

THtmlStartHandler THtmlBuilder_StartFrameset;
THtmlStartHandler THtmlBuilder_StartFrame;
THtmlStartHandler THtmlBuilder_StartIFrame;
/// NAME, SRC, SCROLLING and the margins.
TFrameDescription THtmlBuilder_ParseFrameAttrs(const TElementNode& element);

THtmlStartHandler THtmlBuilder_StartForm;
/// An image input must have its `imageUse` by now.
THtmlStartHandler THtmlBuilder_StartInput;
THtmlStartHandler THtmlBuilder_StartButton;
THtmlEndHandler THtmlBuilder_EndTextArea;
THtmlEndHandler THtmlBuilder_EndSelect;
