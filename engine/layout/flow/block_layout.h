// Sizing and placing blocks. False means that memory ran out.
#pragma once

#include "layout/boxes/box_tree.h"

/// Whether a walk lies within a subtree whose content widths have just been measured.
enum class Measured : bool { No, Yes };

/// Gives the block its width and its place, by its layout class.
[[nodiscard]] bool TLayout_EnterBlock(TLayout& layout, TBlockBox& block, Measured measured);
/// Gives it the edges and the width that measuring needs, which know nothing of its container.
[[nodiscard]] bool TLayout_EnterNestedBlock(TLayout& layout, TBlockBox& block);

/// Places a table's wrapper, once the table has its width.
void TBox_PlaceBlockInFlow(TBlockBox& wrapper, const TTableBox& table);
void TBox_PlaceInlineArea(TInlineAreaBox& area);

/// Puts a layer's content block at its margins, with the size that its style gives.
void TBox_SetContentEdges(TBlockBox& block);
/// Lets the block around a floating or positioned table forget the width that it took from it.
void TLayer_ResetContent(TBlockBox& block);
