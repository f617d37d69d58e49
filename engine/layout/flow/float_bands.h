// The room that a layer's floats leave. All positions are in the layer's coordinates.
#pragma once

#include "base/geometry/rect.h"
#include "layout/boxes/layer_boxes.h"
#include "style/css_keywords.h"

struct TLayout;

/// A stretch of the x axis.
struct TSpanX {
    int left = TFloatBandBox::kNoLeftLimit;
    int right = TFloatBandBox::kNoRightLimit;

    /// 0 when the ends have crossed.
    int width() const { return right > left ? SaturatingSub(right, left) : 0; }
    TSpanX narrowedTo(TSpanX other) const {
        return {left > other.left ? left : other.left, right < other.right ? right : other.right};
    }
};

/// Forgets the layer's floats.
void TLayout_EnterLayer(TLayout& layout, TLayerBox& layer);

/// The limits that floats set to something of this height at `y`.
TSpanX TFloatBand_FindAt(TLayerBox& layer, int y, int height = 0);
/// How far down the floats beside such a thing next change; 0 when there are none.
int TFloatBand_NextRoom(TLayerBox& layer, int y, int height = 0);
/// How far down from `y` the floats of the cleared sides end.
int TFloatBand_ClearDistance(const TLayerBox& layer, int y, CssKeyword clear);

/// The highest place within `bounds` for a float's margin box, not above `y` nor above an earlier
/// float.
TRect TFloatBand_FindFloatPosition(TLayerBox& layer, TSpanX bounds, int y, TSize size,
                                   FloatSide side, CssKeyword clear);
/// False when out of memory.
[[nodiscard]] bool TFloatBand_AddFloat(TLayout& layout, TLayerBox& layer, const TRect& rect,
                                       FloatSide side);

/// The part of a placed block's content box that is free of floats at `y`. Here `y` and the answer
/// are in the block's own coordinates.
TSpanX TFloatBand_GetAvailableRange(const TBlockBox& block, int y);
/// The width that floats leave in its parent to a block that is about to be placed in the flow.
int TFloatBand_GetRoomForBlock(const TBlockBox& block);
