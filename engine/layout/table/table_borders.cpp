// Which borders a table's cells get.
#include <algorithm>
#include <array>

#include "layout/table/table_grid.h"

namespace {

// The values index kSideWidths, the winners and the styles and colours of a skin's border, so
// their order must match all of these.
enum Side : size_t { Top, Right, Bottom, Left };
constexpr Side kSides[] = {Top, Right, Bottom, Left};
constexpr int TEdges::*kSideWidths[] = {&TEdges::top, &TEdges::right, &TEdges::bottom,
                                        &TEdges::left};
constexpr int kRuleWidth = 1;

/// The line of the grid that one side of a cell lies on.
Flags<TableLine> LineAt(const TTableGrid& grid, const TTableGridCell& cell, Side side) {
    const bool horizontal = side == Top || side == Bottom;
    const int first = horizontal ? cell.row : cell.column;
    const int span = horizontal ? cell.rowSpan : cell.colSpan;
    const size_t line = side == Top || side == Left ? first : first + span;
    if (line == 0)
        return horizontal ? TableLine::Top : TableLine::Left;
    if (line == (horizontal ? grid.rows.size() : grid.columns.size()))
        return horizontal ? TableLine::Bottom : TableLine::Right;

    Flags<TableLine> kind = horizontal ? TableLine::Rows : TableLine::Columns;
    // A line between groups is also a line between rows or columns, so it carries both flags. The
    // edges have returned above, so both line and line - 1 are valid tracks here.
    kind.set(TableLine::Groups, horizontal
                                    ? grid.rows[line].startsGroup
                                    : grid.columns[line].group != grid.columns[line - 1].group);
    return kind;
}

// The collapsing model (CSS 2, 17.6.2).

struct Border {
    int width = 0;
    CssKeyword style = CssKeyword::None;
    TColor color = kNoColor;
};

Border BorderOf(const TTableFramedBox& box, Side side) {
    return {box.border.*kSideWidths[side], box.skin.border.styles[side],
            box.skin.border.colors[side]};
}

// A strict order: equal borders are not stronger than each other, so whichever was offered first
// stays. Width counts before style: 3 pixels dotted beat 2 pixels double, but at equal width
// double beats dotted.
bool IsStronger(const Border& border, const Border& other) {
    using enum CssKeyword;
    static constexpr std::array kStrongestFirst{Double, Solid,  Dashed, Dotted,
                                                Ridge,  Outset, Groove, Inset};
    // Hidden beats everything and None beats nothing. Testing the losing cases first makes two
    // hidden borders, or two of None, a tie.
    if (other.style == Hidden || border.style == None)
        return false;
    if (border.style == Hidden || other.style == None)
        return true;
    if (border.width != other.width)
        return border.width > other.width;
    const auto rank = [](CssKeyword style) {
        // A style that is not in the list ranks at its end, as the weakest.
        return std::find(kStrongestFirst.begin(), kStrongestFirst.end(), style);
    };
    return rank(border.style) < rank(other.style);
}

/// The strongest border along each side of each cell. A tie goes to the table, then to the earlier
/// cell.
struct BorderContest {
    const TTableBox& table;
    TTableGrid& grid;
    TVector<std::array<Border, std::size(kSides)>> winners{};
    /// For each column, the latest cell that covers it.
    TVector<const TTableGridCell*> latest{};

    void offer(const TTableGridCell& cell, Side side, const Border& border) {
        // The winners run parallel to the grid's cells, so the cell must be the element of that
        // array and not a copy.
        Border& winner = winners[&cell - grid.cells.data()][side];
        if (IsStronger(border, winner))
            winner = border;
    }

    // Each cell is offered the other's border, so both come to the same winner for the line they
    // share.
    void meet(const TTableGridCell& earlier, Side earlierSide, const TTableGridCell& cell,
              Side side) {
        offer(cell, side, BorderOf(*earlier.box, earlierSide));
        offer(earlier, earlierSide, BorderOf(*cell.box, side));
    }

    /// The earlier cell that covers a slot, if any.
    const TTableGridCell* coverOf(int row, int column) const {
        // Cells at the table's edges ask for column -1 or the one past the last.
        if (column < 0 || column >= static_cast<int>(latest.size()))
            return nullptr;
        const TTableGridCell* cell = latest[column];
        // A cell in row 2 that spans 2 rows covers row 3, as 4 > 3, but not row 4. A cell that
        // ended higher up leaves a gap, and nothing is met there.
        return cell && cell->row + cell->rowSpan > row ? cell : nullptr;
    }

    // The order of offers settles ties: the table first, then the earlier neighbours, and the
    // cell's own borders last.
    void enter(const TTableGridCell& cell) {
        for (const Side side : kSides) {
            if (LineAt(grid, cell, side).hasAny(kWholeTableFrame))
                offer(cell, side, BorderOf(table, side));
        }
        if (const TTableGridCell* left = coverOf(cell.row, cell.column - 1))
            meet(*left, Right, cell, Left);
        // With cells entered row by row from the left, this finds one from a higher row that spans
        // down to here. A right neighbour that starts in this row comes later and meets this cell
        // as its left one.
        if (const TTableGridCell* right = coverOf(cell.row, cell.column + cell.colSpan))
            meet(*right, Left, cell, Right);
        for (int column = cell.column; column < cell.column + cell.colSpan; ++column) {
            // The cell above must be looked up before this one takes over the column. One that
            // spans several columns is met once for each, which changes nothing after the first
            // time.
            if (const TTableGridCell* above = coverOf(cell.row - 1, column))
                meet(*above, Bottom, cell, Top);
            latest[column] = &cell;
        }
        for (const Side side : kSides)
            offer(cell, side, BorderOf(*cell.box, side));
    }
};

/// Both cells on a line paint its whole border. The odd pixel lies below or right of the line.
int Overhang(Side side, int width) {
    // For a width of 5, the cell above the line reaches 3 pixels below it and the cell below
    // reaches 2 above it, so both paint the same 5 pixels.
    return side == Top || side == Left ? width / 2 : width - width / 2;
}

bool CollapseBorders(const TTableBox& table, TTableGrid& grid) {
    BorderContest contest{table, grid};
    if (!contest.winners.resize(grid.cells.size()) || !contest.latest.resize(grid.columns.size()))
        return false;
    // All cells must be entered before any is written to, since the contest reads the very borders
    // that the loop below replaces with the winners.
    for (const TTableGridCell& cell : grid.cells)
        contest.enter(cell);

    TEdges widestOuter;
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        TTableGridCell& cell = grid.cells[i];
        for (const Side side : kSides) {
            const Border& winner = contest.winners[i][side];
            const auto edge = kSideWidths[side];
            // A hidden border wins its line but takes no room. Its style is still stored.
            const int width = winner.style == CssKeyword::Hidden ? 0 : winner.width;
            cell.box->border.*edge = width;
            cell.box->skin.border.styles[side] = winner.style;
            cell.box->skin.border.colors[side] = winner.color;
            cell.overhang.*edge = Overhang(side, width);
            if (LineAt(grid, cell, side).hasAny(kWholeTableFrame))
                widestOuter.*edge = std::max(widestOuter.*edge, width);
        }
    }
    for (const Side side : kSides) {
        const auto edge = kSideWidths[side];
        // The table makes room for the part of its widest outer border that lies on the cells' far
        // side of the line: of 5 pixels, 2 at the top and left and 3 at the bottom and right.
        grid.edges.*edge = Overhang(side, widestOuter.*edge);
        grid.border.*edge = std::min(table.border.*edge, widestOuter.*edge);
    }
    return true;
}

}  // namespace

// Fills in the borders for which the cell has no style from the table's frame and rules, and notes
// where a missing rule lets the cell absorb the space to its right or below.
void TTable_ApplyFrameAndRules(const TTableBox& table, const TTableGrid& grid,
                               TTableGridCell& cell) {
    const Flags<TableLine> drawn = table.attrs.frame | table.attrs.rules;
    TTableCellBox& box = *cell.box;
    for (const Side side : kSides) {
        const Flags<TableLine> line = LineAt(grid, cell, side);
        const bool ruled = drawn.hasAny(line);
        CssKeyword& style = box.skin.border.styles[side];
        int& width = box.border.*kSideWidths[side];
        if (style == CssKeyword::Undefined) {
            style = ruled ? CssKeyword::Inset : CssKeyword::None;
            // Without a rule the style is now None, and the test below takes this width back to 0.
            width = kRuleWidth;
        }
        if (style == CssKeyword::None || style == CssKeyword::Hidden)
            width = 0;

        // This looks at the table's rules, not at the cell's own style. If only lines between
        // groups are drawn, a right side between two columns of one group absorbs, while one
        // between groups does not.
        const bool absorbs = !ruled && !drawn.empty() && line.hasAny(kAllTableRules);
        cell.absorbsRight |= absorbs && side == Right;
        cell.absorbsBottom |= absorbs && side == Bottom;
    }
}

bool TTable_ResolveBorders(const TTableBox& table, TTableGrid& grid) {
    // False comes only from the collapsing branch, when its arrays cannot be resized, and then no
    // border has been changed. A table without cells takes the separate model even if it
    // collapses.
    if (table.collapsesBorders() && !grid.cells.empty())
        return CollapseBorders(table, grid);
    grid.edges = table.insets();
    grid.border = table.border;
    grid.spacingX = table.spacingX;
    grid.spacingY = table.spacingY;
    return true;
}
