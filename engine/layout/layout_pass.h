// The walk that lays a box tree out in document order.
#pragma once

#include "layout/boxes/box_tree.h"

/// Where a pass has to start to take in what was added since the last; null when nothing was.
/// It clears the marks of the boxes that it finds need nothing (TBox_MarkLayoutPending).
TBox* TLayout_FindRestartPoint(TLayout& layout);

/// Lays out from where `walk` stands to the end of the root layer, where it clears the walk, or
/// until `budget` is spent. False when memory ran out, which also clears the walk.
[[nodiscard]] bool TLayout_LayoutSliced(TLayout& layout, TTreeWalk& walk, LayoutRequest request,
                                        Millis budget);
