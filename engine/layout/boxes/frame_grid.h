// The rows and columns of a frameset: its ROWS and COLS lists, what a frame and its history keep
// of them, and the grid as the host lays it out.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/color.h"
#include "base/strings/atom.h"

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

/// The layout of a frameset, kept by the divided frame and by its history entries.
struct TSavedViewState {
    TAtom* rowsText = nullptr;  ///< the ROWS list; one reference
    TAtom* colsText = nullptr;
    int colCount = 0;
    int rowCount = 0;
    int borderWidth = 0;
    int focusChildIndex = 0;  ///< the child on the way to the window's focus frame
    /// The columns, then the rows. A frameset with more than fit here cannot be laid out.
    std::array<TFrameBorder, kMaxFramesPerWindow + 1> borders;
};

void TSavedViewState_Clear(TSavedViewState& state);
void TSavedViewState_Move(TSavedViewState& destination, TSavedViewState& source);
/// False when the source describes no frameset.
bool TSavedViewState_Copy(TSavedViewState& destination, const TSavedViewState& source);

struct TLength {
    int value = 1;
    LengthKind kind = LengthKind::Relative;
};

/// Reads a ROWS or COLS list such as "100,20%,2*" and returns its number of fields, at least 1.
/// Fields that `lengths` has no room for are only counted.
int TLengthList_ParseKinds(std::string_view text, std::span<TLength> lengths = {});
/// The same, but gives each field its share of `total` pixels.
int TLengthList_ParseAndDistribute(std::string_view text, int total = 0, std::span<int> sizes = {});
