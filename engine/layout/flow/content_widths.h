// How narrow content can be made and how wide it would like to be: what tables, marquees and boxes
// that shrink to fit are sized by. False means that memory ran out.
#pragma once

#include "layout/boxes/box_tree.h"

/// Measures a subtree from the inside out. Afterwards each layer in it has its content widths and
/// each table its grid, which its layout owns; after a failure TTable_FreeGrids frees them.
[[nodiscard]] bool TLayout_MeasureSubtree(TLayout& layout, TBox& top);

/// Finds the content widths of one layer, leaving its content block as it is and no grids behind.
[[nodiscard]] bool TLayout_MeasureLayer(TLayout& layout, TLayerBox& layer);
