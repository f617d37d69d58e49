#include "layout/flow/float_bands.h"

#include <algorithm>
#include <utility>

#include "layout/boxes/box_tree.h"
#include "layout/flow/vertical_flow.h"

namespace {

TFloatBandBox* Below(const TFloatBandBox& band) {
    return TNodePool_NextSibling(&band);
}

/// The band that holds `y`; the first for a `y` above it.
TFloatBandBox& Seek(TFloatBandBox*& cursor, int y) {
    while (cursor->top > y && cursor->previous())
        cursor = TNodePool_PrevSibling(cursor);
    while (Below(*cursor) && Below(*cursor)->top <= y)
        cursor = Below(*cursor);
    return *cursor;
}

/// The band that starts at `y`, made by splitting the one that holds it if need be.
TFloatBandBox* TFloatBand_Split(TLayout& layout, TFloatBandBox& band, int y) {
    if (y <= band.top)
        return &band;
    auto* lower = TBox_New<TFloatBandBox>(layout, band.up(), band.next());
    if (lower) {
        lower->sides = band.sides;
        lower->left = band.left;
        lower->right = band.right;
        lower->top = y;
    }
    return lower;
}

/// Calls `visit` for each band that something of this height at `y` touches; for none when the
/// layer has no floats.
template <typename Visit>
void ForEachBandBeside(TLayerBox& layer, int y, int height, Visit visit) {
    if (!layer.bands)
        return;
    const TFloatBandBox* band = &Seek(layer.bands->lineCursor, y);
    do {
        visit(*band);
        band = Below(*band);
    } while (band && band->top < y + height);
}

/// The layer's bands, made with one band free of floats when it has none yet; null when out of
/// memory.
TLayerRootBox* MakeBands(TLayout& layout, TLayerBox& layer) {
    if (layer.bands)
        return layer.bands;
    auto* bands = TBox_New<TLayerRootBox>(layout, nullptr);
    auto* open = bands ? TBox_New<TFloatBandBox>(layout, bands) : nullptr;
    if (!open) {
        if (bands)
            TNodePool_FreeSubtree(layout.pool, bands);
        return nullptr;
    }
    bands->lineCursor = bands->floatCursor = open;
    return layer.bands = bands;
}

}  // namespace

// Most layers, such as those of table cells, never hold a float, so they keep no bands.
void TLayout_EnterLayer(TLayout& layout, TLayerBox& layer) {
    if (layer.bands)
        TNodePool_FreeSubtree(layout.pool, std::exchange(layer.bands, nullptr));
}

TSpanX TFloatBand_FindAt(TLayerBox& layer, int y, int height) {
    TSpanX limits;
    ForEachBandBeside(layer, y, height, [&](const TFloatBandBox& band) {
        limits = limits.narrowedTo({band.left, band.right});
    });
    return limits;
}

int TFloatBand_NextRoom(TLayerBox& layer, int y, int height) {
    int distance = 0;
    ForEachBandBeside(layer, y, height, [&](const TFloatBandBox& band) {
        if (distance == 0 && !band.sides.empty())
            distance = Below(band)->top - y;
    });
    return distance;
}

int TFloatBand_ClearDistance(const TLayerBox& layer, int y, CssKeyword clear) {
    if (!layer.bands)
        return 0;
    int bottom = y;
    if (clear == CssKeyword::Left || clear == CssKeyword::Both)
        bottom = std::max(bottom, layer.bands->leftFloatsBottom);
    if (clear == CssKeyword::Right || clear == CssKeyword::Both)
        bottom = std::max(bottom, layer.bands->rightFloatsBottom);
    return bottom - y;
}

TRect TFloatBand_FindFloatPosition(TLayerBox& layer, TSpanX bounds, int y, TSize size,
                                   FloatSide side, CssKeyword clear) {
    // Below the top of the latest float the room only grows, so the band at a float's top is the
    // only one that it need fit (CSS 2, 9.5.1, rule 5).
    TSpanX room = bounds;
    if (TLayerRootBox* bands = layer.bands) {
        y = std::max(y + TFloatBand_ClearDistance(layer, y, clear), bands->lastFloatTop);
        const TFloatBandBox* band = &Seek(bands->floatCursor, y);
        room = bounds.narrowedTo({band->left, band->right});
        while (room.width() < std::min(size.width, bounds.width()) && Below(*band)) {
            band = Below(*band);
            y = band->top;
            room = bounds.narrowedTo({band->left, band->right});
        }
    }
    const int x =
        side == FloatSide::Left ? room.left : std::max(room.right - size.width, bounds.left);
    return {ClampCoordinate(x), ClampCoordinate(y), size.width, size.height};
}

bool TFloatBand_AddFloat(TLayout& layout, TLayerBox& layer, const TRect& rect, FloatSide side) {
    TLayerRootBox* made = MakeBands(layout, layer);
    if (!made)
        return false;
    TLayerRootBox& bands = *made;
    bands.lastFloatTop = rect.y;
    const int bottom = ClampCoordinate(rect.bottom());
    if (bottom <= rect.y)
        return true;
    // The lower split comes first, so that the last band stays free of floats whatever fails.
    TFloatBandBox* end = TFloatBand_Split(layout, Seek(bands.floatCursor, bottom), bottom);
    TFloatBandBox* band = TFloatBand_Split(layout, Seek(bands.floatCursor, rect.y), rect.y);
    if (!end || !band)
        return false;
    for (; band != end; band = Below(*band)) {
        band->sides.set(side);
        if (side == FloatSide::Left)
            band->left = std::max(band->left, ClampCoordinate(rect.right()));
        else
            band->right = std::min(band->right, rect.x);
    }
    int& sideBottom = side == FloatSide::Left ? bands.leftFloatsBottom : bands.rightFloatsBottom;
    sideBottom = std::max(sideBottom, bottom);
    return true;
}

TSpanX TFloatBand_GetAvailableRange(const TBlockBox& block, int y) {
    const TPoint offset = TLayout_GetBoxOffset(block);
    const TSpanX limits =
        TFloatBand_FindAt(*TBox_FindAncestorOfKind<TLayerBox>(block), offset.y + y);
    const TEdges insets = block.group0->insets();
    const int left = std::max(SaturatingSub(limits.left, offset.x), insets.left);
    const int right =
        std::min(SaturatingSub(limits.right, offset.x), block.rect.width - insets.right);
    return {left, std::max(left, right)};
}

int TFloatBand_GetRoomForBlock(const TBlockBox& block) {
    const auto& parent = block.up()->as<TBlockBox>();
    const int y = TBox_GetFlowPosition(block);
    const int clearance =
        TFloatBand_ClearDistance(*TBox_FindAncestorOfKind<TLayerBox>(block),
                                 TLayout_GetBoxOffset(parent).y + y, block.group0->clear);
    return TFloatBand_GetAvailableRange(parent, y + clearance).width();
}
