// Where an element is, as its boxes have it.
#pragma once

#include <limits>

#include "base/geometry/rect.h"

struct TElementBox;
struct TLayout;

/// The rectangle to repaint for the element, in view coordinates. Empty without boxes.
TRect TDomNode_ViewRect(TLayout& layout, TElementBox& element);

/// All blocks, text and marquees of the element's subtree, in document coordinates.
TRect TDomNode_UnionBoxRects(TLayout& layout, TElementBox& element);

/// In document coordinates.
struct TFocusGeometry {
    TRect rect;
    int firstX = 0;                                  ///< the left edge of the first piece
    int baseline = std::numeric_limits<int>::max();  ///< the topmost one
};

/// What the focus frame surrounds: the element's content, and its own box with `includeSelf`.
TFocusGeometry TFocusItem_ComputeRect(TLayout& layout, TElementBox& element, bool includeSelf);
