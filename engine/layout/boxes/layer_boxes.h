// Layers, which have coordinates and floats of their own, and the order in which they are painted.
#pragma once

#include <limits>

#include "base/flags.h"
#include "layout/boxes/box.h"
#include "style/geometry.h"

struct TBlockBox;
struct TLayerBox;

enum class FloatSide : uint8_t { Left = 1 << 0, Right = 1 << 1 };

/// A horizontal strip of a layer throughout which floats leave the same room.
struct TFloatBandBox : TBox {
    static constexpr BoxKind kKind = BoxKind::FloatBand;
    static constexpr int kNoLeftLimit = std::numeric_limits<int>::min();
    static constexpr int kNoRightLimit = std::numeric_limits<int>::max();

    Flags<FloatSide> sides;
    int left = kNoLeftLimit;
    int right = kNoRightLimit;
    int top = 0;  ///< It ends at the top of the next. The last has no end and no floats.
};

/// The parent of a layer's bands, which run from the top down.
struct TLayerRootBox : TBox {
    static constexpr BoxKind kKind = BoxKind::LayerRoot;

    int lastFloatTop = -kMaxCoordinate;
    int leftFloatsBottom = -kMaxCoordinate;
    int rightFloatsBottom = -kMaxCoordinate;
    /// Where the last search for a line's band, and for a float's, ended. Either tends to move down
    /// the layer, but floats can be far ahead of lines.
    TFloatBandBox* lineCursor = nullptr;
    TFloatBandBox* floatCursor = nullptr;
};

/// Its children are in painting order: entries with a negative z, then the entry's own layer (only
/// under the root entry), the automatic entries, and the other entries by ascending z.
struct TStackEntryBox : TBox {
    static constexpr BoxKind kKind = BoxKind::StackEntry;

    bool isAuto = false;
    int z = 0;
    TLayerBox* layer = nullptr;
};

/// A flow layer is painted with its parent; the others from their own stack entry.
enum class LayerMode : uint8_t { Flow, Float, Absolute, Fixed, InlineBlock };

/// Its one child is its content block.
struct TLayerBox : TBox {
    static constexpr BoxKind kKind = BoxKind::Layer;

    LayerMode mode = LayerMode::Flow;
    /// From the origin of `reference`; without one from that of the parent, or of the view for a
    /// fixed layer.
    int x = 0;
    int y = 0;
    /// Once measured: the widths of the content block's children, and of its margin box.
    TWidthRange contentWidths;
    TWidthRange outerWidths;
    TStackEntryBox* stackEntry = nullptr;
    TLayerRootBox* bands = nullptr;  ///< null until a float is placed in it
    TBox* reference = nullptr;
    /// The item that stands for it on a line: a float's or a positioned element's anchor, or an
    /// inline block's box.
    TBox* anchor = nullptr;

    bool isPositioned() const { return mode == LayerMode::Absolute || mode == LayerMode::Fixed; }
};
