// Stacking the children of a block: collapsing margins, and the heights and overflow that result.
//
// A child that is finished sums itself and its earlier siblings up in its TFlowTrail, so placing
// the next child and finishing the parent each take one look back.
#pragma once

#include "layout/boxes/block_boxes.h"

struct TLayout;

/// Where, in its parent, a box would start if it had no margin and no clearance of its own.
int TBox_GetFlowPosition(const TBlockLevelBox& box);

/// Puts a box below the content before it, by the margins between the two collapsed. When it is the
/// first content of blocks without a top edge, the outermost of those moves in its place.
void TLayout_LayoutBox(TBlockLevelBox& box);

/// Gives a block whose children are all finished its height and its extent.
void TBox_FinishBlock(const TLayout& layout, TBlockBox& block);
/// Adds a laid-out area, whose lines overhang it by `extent`, to its parent's flow.
void TBox_FinishInlineArea(const TLayout& layout, TInlineAreaBox& area, const TBoxExtent& extent);

/// Lets a block that a pass has left unfinished cover what it holds so far, so that it is painted.
void TBox_CoverUnfinishedContent(TBlockBox& block);
