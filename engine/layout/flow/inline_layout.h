// Setting the items of an inline area in lines. False means that memory ran out, or that the layout
// has no text.
#pragma once

#include "layout/boxes/box_tree.h"

/// Lays a placed area out between the floats of its layer, and places the floats in it. The area
/// gets its height, and its width if that was automatic; `extent` is how far its lines overhang it.
[[nodiscard]] bool TLayout_LayoutInlineArea(TLayout& layout, TInlineAreaBox& area,
                                            TBoxExtent& extent);

/// Leaves the area without lines. Its floats and inline blocks must have been measured.
[[nodiscard]] bool TLayout_MeasureInlineArea(TLayout& layout, TInlineAreaBox& area,
                                             TWidthRange& widths);

/// Size the start and the end of an inline element by the edges in its flow's style.
void TBox_SetInlineStartEdges(TInlineBox& start);
void TBox_SetInlineEndEdges(TInlineMarkBox& end);
