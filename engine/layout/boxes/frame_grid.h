// The rows and columns of a frameset, as the host lays them out.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/color.h"

/// No window holds more frames than this, so no frameset has more rows or columns.
inline constexpr int kMaxFramesPerWindow = 32;

enum class LengthKind : uint8_t { Absolute, Percent, Relative };

/// The bar that follows a row or column of a frameset.
struct TFrameBorder {
    static constexpr TColor kDefaultColor = 0xc0c0c0;

    TColor color = kDefaultColor;
    bool visible = true;
    bool noResize = false;
};

/// One row or column.
struct TFrameTrack {
    int value = 0;  ///< pixels (already zoomed), percent or weight
    LengthKind kind = LengthKind::Absolute;
    TFrameBorder border;
    int size = 0;  ///< pixels, as TFrameGrid_Resize computed them
};

/// A plain value: the host copies it by assignment.
struct TFrameGrid {
    bool frozen = false;  ///< set by the host while a border is dragged; resizing then does nothing
    int colCount = 0;
    int rowCount = 0;
    int borderWidth = 0;
    /// The columns, then the rows.
    std::array<TFrameTrack, kMaxFramesPerWindow + 1> tracks;

    std::span<TFrameTrack> columns() { return std::span{tracks}.first(colCount); }
    std::span<TFrameTrack> rows() { return std::span{tracks}.subspan(colCount, rowCount); }
    std::span<const TFrameTrack> columns() const { return std::span{tracks}.first(colCount); }
    std::span<const TFrameTrack> rows() const {
        return std::span{tracks}.subspan(colCount, rowCount);
    }
};

/// Computes the size of every row and column so that cells and borders fill the area.
void TFrameGrid_Resize(TFrameGrid& grid, int width, int height);

/// Fixes the columns (or else the rows) at their present sizes, after the user dragged a border.
void TFrameGrid_ResetSizes(TFrameGrid& grid, bool columns);

/// A frameset whose sizes the engine has worked out, for hosts that offer LayoutFrameBorders.
struct TFramesetGeometry {
    std::span<const int> rowSizes;
    std::span<const int> colSizes;
    std::span<const TFrameBorder> rowBorders;
    std::span<const TFrameBorder> colBorders;
    int borderWidth = 0;
};
