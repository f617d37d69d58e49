// How ROWS and COLS lists share a frameset's room between its cells.
#include <gtest/gtest.h>

#include <vector>

#include "layout/boxes/frame_grid.h"

namespace {

// The list starts with room for the most cells there can be; the call fills it and returns how
// many it used, and the rest is cut off.
std::vector<int> Distribute(std::string_view list, int total) {
    std::vector<int> sizes(kMaxFramesPerWindow);
    sizes.resize(TLengthList_ParseAndDistribute(list, total, sizes));
    return sizes;
}

// Lays out a grid of one row and returns the widths of its columns. The list is parsed twice: the
// first call only counts the columns, the second fills in their lengths.
std::vector<int> GridSizes(std::string_view list, int width, int borderWidth = 0) {
    TFrameGrid grid{
        .colCount = TLengthList_ParseKinds(list), .rowCount = 1, .borderWidth = borderWidth};
    std::array<TLength, kMaxFramesPerWindow + 1> lengths;
    TLengthList_ParseKinds(list, lengths);
    for (int i = 0; i < grid.colCount; ++i)
        grid.tracks[i] = {.value = lengths[i].value, .kind = lengths[i].kind};
    // The tracks of the columns come first, so the one row has its track right after them, at
    // index colCount.
    grid.tracks[grid.colCount] = {.value = 1, .kind = LengthKind::Relative};
    TFrameGrid_Resize(grid, width, 100);
    std::vector<int> sizes;
    for (const TFrameTrack& column : grid.columns())
        sizes.push_back(column.size);
    return sizes;
}

using Sizes = std::vector<int>;

// In "100,*,2*" the 300 left over are split in three parts, giving 100 and 200. Fixed lengths that
// exceed the room shrink in proportion, "0*" counts as "*", a word that is no number counts as
// zero, and 99999 is capped at 32767.
TEST(LengthList, SharesTheRoomAsTheEngineCountsIt) {
    const struct {
        const char* list;
        int total;
        Sizes sizes;
    } cases[] = {
        {"100,*,2*", 400, {100, 100, 200}},
        {"50%,50%", 401, {200, 200}},  // what division leaves over stays undistributed
        {"300,300", 400, {200, 200}},
        {"", 90, {90}},
        {" , ", 90, {90}},
        {"0,*", 90, {0, 90}},
        {"0*,*", 90, {45, 45}},
        {"abc,*", 90, {0, 90}},
        {"99999,1", 32768, {32767, 1}},
        {"2000000000,2000000000", 100, {50, 50}},  // wide sums, no overflow
        {"*", 0, {0}},
    };
    for (const auto& [list, total, sizes] : cases)
        EXPECT_EQ(Distribute(list, total), sizes) << '"' << list << "\" over " << total;
}

// Unlike the plain list, the grid gives the remainder to the last cell: 401 becomes 200 and 201.
// Borders come off first: three columns have two borders of 6, so 400 - 12 - 100 leaves 288,
// shared as 96 and 192. Where the border exceeds the width, sizes stop at zero.
TEST(FrameGrid, FillsTheAreaToThePixel) {
    const struct {
        const char* list;
        int width, borderWidth;
        Sizes sizes;
    } cases[] = {
        {"100,*,2*", 400, 0, {100, 100, 200}}, {"100,*,2*", 400, 6, {100, 96, 192}},
        {"50%,50%", 401, 0, {200, 201}},       {"300,300", 400, 0, {200, 200}},
        {"*,*,*", 100, 0, {33, 33, 34}},       {"*,*", 1, 6, {0, 0}},
    };
    for (const auto& [list, width, borderWidth, sizes] : cases)
        EXPECT_EQ(GridSizes(list, width, borderWidth), sizes)
            << '"' << list << "\" over " << width << " with borders of " << borderWidth;
}

}  // namespace
