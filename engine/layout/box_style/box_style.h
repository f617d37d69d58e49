// From an element's declarations to the values that its boxes are laid out and painted with.
//
// Unless it says otherwise, each operation takes an element box that is bound to its boxes and
// answers false only when memory ran out. Every length that they store is in device pixels and
// clamped as style/geometry.h asks.
#pragma once

#include <limits>
#include <span>

#include "style/declarations.h"
#include "style/geometry.h"
#include "style/style_blocks.h"

struct TBlockBox;
struct TBox;
struct TElementBox;
struct TFlowBox;
struct TLayout;
struct TTableCellBox;

// Computed declarations.

/// Computes the element's declarations and its font from its own and its parent's. Needs no boxes.
bool TStyle_ComputeElement(TLayout& layout, TElementBox& element);
/// The same for the root. Also fails while the layout has no text.
bool TStyle_ComputeRootElement(TLayout& layout, TElementBox& root);

/// The computed width and height in pixels, with a percentage taken of `base`; kAutoSize for
/// "auto".
int TCssDecl_GetWidth(const TLayout& layout, TCssDeclRef computed, int base);
int TCssDecl_GetHeight(const TLayout& layout, TCssDeclRef computed, int base);

// Changes to a page that is already built.

/// The element's computed entry for a longhand, or null.
const TCssDeclEntry* TStyle_GetElementDeclaration(const TElementBox& element, CssProp property);
/// Adds `entry` to the element's specified list and restyles it, with a repaint.
bool TStyle_SetElementDeclaration(TLayout& layout, TElementBox& element,
                                  const TCssDeclEntry& entry);
/// The same for several entries at once, restyling once. A relayout that the change needs is left
/// to the caller, who is told so through `relayoutOwed`.
bool TStyle_SetElementDeclarations(TLayout& layout, TElementBox& element,
                                   std::span<const TCssDeclEntry> entries, bool& relayoutOwed);
/// Gives `property`, or each part of a shorthand, the value that it has in `cascaded`, or none, and
/// restyles the element likewise.
bool TStyle_ResetElementDeclaration(TLayout& layout, TElementBox& element, CssProp property,
                                    TCssDeclRef cascaded, bool& relayoutOwed);
/// What that does to an editor's declarations.
void TCssDeclEditor_ResetProperty(TCssDeclEditor& editor, CssProp property, TCssDeclRef from);
/// Gives the element new specified declarations and computes its subtree again. Asks for a relayout
/// when that can move anything; otherwise repaints the element if `repaint` is set.
bool TStyle_RestyleElement(TLayout& layout, TElementBox& element, TCssDeclRef specified,
                           bool repaint);
/// Stores the element's style in the boxes that were built for it, whatever their kind.
bool TStyle_ComputeRenderNode(TLayout& layout, TElementBox& element);

// Text.

/// The font, spacing, colours and decorations of a block's flow. The element need not be bound yet.
bool TStyle_ComputeText(TLayout& layout, TElementBox& element, TFlowBox& flow);
/// The same for the flow of an inline element, with its alignment, edges and background.
bool TStyle_ComputeTextBox(TLayout& layout, TElementBox& element);
/// The edges of an inline element while measuring, when percentages count as 0, and while laying
/// out.
bool TStyle_ComputeInlineEdges(TLayout& layout, TElementBox& element);
bool TStyle_ComputeInlineEdgesPercent(TLayout& layout, TElementBox& element);
/// The style of the marker's flow, and the marker's width and height.
bool TStyle_ComputeListMarker(TLayout& layout, TElementBox& element, TBox& marker);

// Blocks. Those of automatic width that float, are positioned or are inline blocks get
// BlockFlag::ShrinkToFit and content width kAutoSize.

/// The root block's edges and width. Its background goes to the view, and it stays transparent.
bool TStyle_ComputeRootBackground(TLayout& layout, TElementBox& root);
/// The root block's margins, edges and width in the view, which contains it as a block contains
/// its children (CSS 2.1, 10.1).
bool TStyle_SizeRootBlock(TLayout& layout, TElementBox& root);
/// Both style groups of a newly built block, in the flow or out of it.
bool TStyle_ComputeBlockGroups(TLayout& layout, TElementBox& element);
/// While measuring: margins, edges and content width, with percentages as 0 or automatic.
bool TStyle_ComputeBlockEdges(TLayout& layout, TElementBox& element);
/// While laying out: the same against the containing block, for a block in the flow, for a float or
/// an inline block, and for a positioned block.
bool TStyle_ComputeBlockDimensions(TLayout& layout, TElementBox& element);
bool TStyle_ComputeDimensionsIn(TLayout& layout, TElementBox& element);
bool TStyle_ComputePositioned(TLayout& layout, TElementBox& element);
/// Fits a placed horizontal rule between the floats beside it.
void TStyle_ComputeFloatRange(TLayout& layout, TElementBox& element);

struct ContainingBlock {
    TBlockBox* block = nullptr;  ///< null when it is the view
    int width = kAutoSize;
    int height = kAutoSize;  ///< kAutoSize when it depends on the content
};

/// The box that the element's percentages refer to: the content box of the enclosing block, or for
/// a positioned element the padding box of the nearest positioned block, else the view.
ContainingBlock TStyle_GetContainingBlockSize(const TLayout& layout, const TElementBox& element);

constexpr int kAutoOffset = std::numeric_limits<int>::min();

/// The element's top, right, bottom and left within a containing block of this size; kAutoOffset
/// for "auto".
TEdges TStyle_GetPositionOffsets(const TLayout& layout, const TElementBox& element,
                                 int containingWidth, int containingHeight);

// Atomic inline items. The "Size" and "Width" forms are for measuring, the others for laying out.
// All leave the item's content size and edges in its flow's FlowMetrics.

/// For the block that wraps a floating, positioned or block-level item: no edges, only its clear.
bool TStyle_InitBlockGroup0(TLayout& layout, TElementBox& element);
/// The colours, background and border of a newly built item of any kind.
bool TStyle_PrepareItem(TLayout& layout, TElementBox& element);
bool TStyle_ComputeImageSize(TLayout& layout, TElementBox& element);
bool TStyle_ComputeReplaced(TLayout& layout, TElementBox& element);
bool TStyle_ComputeControlWidth(TLayout& layout, TElementBox& element);
bool TStyle_ComputeControl(TLayout& layout, TElementBox& element);
bool TStyle_ComputePluginSize(TLayout& layout, TElementBox& element);
bool TStyle_ComputePlugin(TLayout& layout, TElementBox& element);
bool TStyle_ComputeSubDocSize(TLayout& layout, TElementBox& element);
bool TStyle_ComputeSubDoc(TLayout& layout, TElementBox& element);
/// The text style of the flow that holds an inline block on its line.
bool TStyle_ComputeFlowText(TLayout& layout, TElementBox& element);
/// Gives that flow the size of the inline block's margin box, once the block is laid out.
bool TStyle_ComputeFlowEdges(TLayout& layout, TElementBox& element);

// Tables: when built, while measuring, and while laying out.

bool TStyle_ComputeTable(TLayout& layout, TElementBox& element);
bool TStyle_ComputeTableSize(TLayout& layout, TElementBox& element);
bool TStyle_PlaceTableInFlow(TLayout& layout, TElementBox& element);
/// For a positioned table too.
bool TStyle_PlaceTableFloat(TLayout& layout, TElementBox& element);

/// The part of TStyle_ComputeTable that leaves sizes alone.
bool TStyle_ComputeTablePaint(TLayout& layout, TElementBox& element);

bool TStyle_ComputeTableCell(TLayout& layout, TElementBox& element);
/// Leaves CssKeyword::Undefined as the style of each border that the cell does not declare, and as
/// its vertical alignment when neither it nor its row or row group declares one.
bool TStyle_ComputeCellSize(TLayout& layout, TElementBox& element);
/// Gives the cell what TStyle_ComputeCellSize last gave it, unless its style changed since. False
/// when it did, and the size has to be computed again.
bool TStyle_TakeKeptCellSize(TTableCellBox& cell);
bool TStyle_ComputeCellContentWidth(TLayout& layout, TElementBox& element);
/// The same, from the cell rather than its content's element.
bool TStyle_ComputeCellContentWidth(TLayout& layout, TTableCellBox& cell);

bool TStyle_ComputeCaptionBox(TLayout& layout, TElementBox& element);
bool TStyle_ComputeCaptionSize(TLayout& layout, TElementBox& element);
bool TStyle_ComputeCaptionContentWidth(TLayout& layout, TElementBox& element);

/// For a column group too.
bool TStyle_ComputeColumnWidth(TLayout& layout, TElementBox& element);

// Marquees: when built, while measuring, and while laying out.

bool TStyle_ComputeMarquee(TLayout& layout, TElementBox& element);
bool TStyle_ComputeMarqueeContent(TLayout& layout, TElementBox& element);
bool TStyle_ComputeMarqueeSize(TLayout& layout, TElementBox& element);
