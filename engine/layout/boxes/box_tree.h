// Making boxes and finding one's way among them. Includes every kind.
//
// What makes a box answers null when memory has run out; boxes made before that stay in the pool.
#pragma once

#include <optional>

#include "layout/boxes/block_boxes.h"
#include "layout/boxes/element_boxes.h"
#include "layout/boxes/frame_boxes.h"
#include "layout/boxes/inline_boxes.h"
#include "layout/boxes/layer_boxes.h"
#include "layout/boxes/table_boxes.h"
#include "layout/layout.h"

/// A box with its initial values, put under `parent` before `before` (null: at the end). Without a
/// parent it stays outside any tree.
template <typename Box>
[[nodiscard]] Box* TBox_New(TLayout& layout, TBox* parent, TBox* before = nullptr) {
    Box* box = TNodePool_AllocNode<Box>(layout.pool);
    if (!box)
        return nullptr;
    box->kind = Box::kKind;
    if (parent)
        TNodePool_InsertBefore(layout.pool, parent, before, box);
    return box;
}

// The kinds that need more than that. Each goes to the end of its parent.

/// These two tell the layout that there is new content.
TElementBox* TBox_NewElement(TLayout& layout, TBox& parent, TCssDeclRef specified);
TTextStyleBox* TBox_NewTextStyle(TLayout& layout, TElementBox& parent);

/// With its flow.
TBlockBox* TBox_NewBlock(TLayout& layout, TBox& parent, LayoutClass layoutClass);
TInlineAreaBox* TBox_NewInlineArea(TLayout& layout, TBlockBox& parent);
TTextBox* TBox_NewText(TLayout& layout, TInlineAreaBox& area, TFlowBox& flow, TTextSpan span,
                       bool keepsSpaces);

/// A flow layer outside any tree, with its content block and no floats.
TLayerBox* TBox_NewLayer(TLayout& layout, LayoutClass contentClass);
/// An entry outside any tree. Without a z order it is automatic.
TStackEntryBox* TBox_NewStackEntry(TLayout& layout, std::optional<int> z);
/// Makes `layer` the entry's, and puts the entry in its place in the painting order of the layers
/// above `layer`.
void TStackEntryBox_Attach(TLayout& layout, TStackEntryBox& entry, TLayerBox& layer);
/// Gives an entry that has a parent another z order, and moves it to its new place.
void TStackEntryBox_SetZ(TLayout& layout, TStackEntryBox& entry, int z);

void TBox_BindBlock(TElementBox& element, RenderKind kind, TBlockBox& block);
void TBox_BindInline(TElementBox& element, RenderKind kind, TFlowBox& flow);

/// The block that an element's block-level children go into: its own, else its nearest ancestor's.
TBlockBox* TBox_FindSelfOrBlockAncestor(const TElementBox& element);

/// Whether the element's children can have boxes, other than as parts of a table or a frameset.
bool TBox_CanHoldContent(const TElementBox& element);

/// Where inline content goes, and the flow that styles it.
struct InlineContext {
    TInlineAreaBox* area = nullptr;
    TFlowBox* flow = nullptr;

    explicit operator bool() const { return area; }
};

/// The place for the next inline child of an element that can hold content. The area is marked as
/// needing layout. Empty when out of memory.
InlineContext TBox_GetInlineArea(TLayout& layout, TElementBox& parent);

/// The stack entry of the nearest layer above `box` that has one.
TStackEntryBox* TBox_FindStackEntry(const TBox& box);

/// For an element, its layout box; for a text node, its text box; for a block, flow or column, its
/// element; for an item, its flow. Null for the rest.
TBox* TBox_GetLink(const TBox& box);
/// The element that a box of any tree belongs to, or null.
TElementBox* TBox_GetElement(const TBox& box);

/// Has the next pass lay out the table that `part` lies in.
void TBox_InvalidateTable(TLayout& layout, const TBox& part);
/// Has the next pass lay the area out again.
void TInlineArea_LayOutAgain(TInlineAreaBox& area);

/// Marks `box` and its ancestors for the search for where the next pass starts (layout_pass.h):
/// the box was put in a tree, or has to be laid out again. The layout's pool calls it for every box
/// that it puts under a parent; what makes a box that is in the tree need layout calls it too.
void TBox_MarkLayoutPending(TBox& box);
/// The same for a box that has just been put under its parent: what the layout's pool calls.
void TBox_MarkInserted(TBox& box);
/// What the layout's pool calls before it takes a box from its parent.
void TBox_NoteDetaching(TBox& box);

/// The parent of the root element's box.
inline TBox& TLayout_GetViewRoot(const TLayout& layout) {
    return *static_cast<TBox*>(layout.pool.root);
}

inline TBlockBox& TLayerBox_GetContent(const TLayerBox& layer) {
    return layer.first()->as<TBlockBox>();
}

/// Of a cell, a caption or a marquee.
inline TLayerBox& TBox_GetContentLayer(const TBox& box) {
    return box.first()->as<TLayerBox>();
}

/// The previous sibling that is in the flow, as floats and positioned elements are not.
TBox* TBox_PreviousInFlow(const TBox& box);

inline bool TBox_IsFirstInFlow(const TBox& box) {
    return !TBox_PreviousInFlow(box);
}

inline bool TBox_InlineAreaIsEmpty(const TInlineAreaBox& area) {
    return !area.lines;
}

inline TAreaLines TInlineArea_Lines(const TInlineAreaBox& area) {
    return {area.lines};
}

/// A new line after the area's others, all zeros; null when out of memory.
TLineBox* TInlineArea_AddLine(TLayout& layout, TInlineAreaBox& area);
/// Moves the lines of an area that has been laid out into blocks that they fill, which leaves
/// earlier pointers to them dangling. Without memory they stay where they are.
void TInlineArea_PackLines(TLayout& layout, TInlineAreaBox& area);
void TInlineArea_FreeLines(TLayout& layout, TInlineAreaBox& area);

/// Whether the area holds only an outside marker, and the setting that gives that meaning is on.
bool TBox_IsEmptyListItem(const TLayout& layout, const TInlineAreaBox& area);

/// From the element's computed display, float and position. A relative position changes nothing.
LayoutClass TBox_GetLayoutClass(const TElementBox& element);

/// Sets or clears TextDecoration::BlinkOver on the flows of the element and its descendants.
void TBox_PropagateFlag32(TElementBox& element, bool blinkOver);

/// Where `box` lies in its nearest layer.
TPoint TLayout_GetBoxOffset(const TBox& box);
/// Where `box` is painted in the document, relative positioning included. A box without a rectangle
/// of its own, and an inline item, answer the origin that their content is placed from.
TPoint TLayout_GetBoxOrigin(const TLayout& layout, const TBox& box);
