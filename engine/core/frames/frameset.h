// Dividing a frame into a grid of child frames.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/strings/atom.h"
#include "layout/boxes/frame_grid.h"

struct TFrame;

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

/// Makes a child frame for each cell of `frame.frameset`, row by row; all of them or none.
bool TFrameset_Layout(TFrame& frame);
/// Follows a change of the frame's size, unless the host lays the cells out itself.
void TFrameset_Resize(TFrame& frame);
