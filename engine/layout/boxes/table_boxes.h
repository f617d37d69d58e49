// A table and its parts. The table box is the one child of a wrapper block; a cell or a caption
// holds a layer, and that its content block.
#pragma once

#include <climits>

#include "base/flags.h"
#include "base/geometry/rect.h"
#include "layout/boxes/box.h"
#include "style/geometry.h"
#include "style/style_blocks.h"

struct TElementBox;
struct TTableGrid;

/// The lines of a table's grid, as FRAME and RULES ask for them to be drawn.
enum class TableLine : uint8_t {
    Groups = 1 << 0,
    Rows = 1 << 1,
    Columns = 1 << 2,
    Top = 1 << 3,
    Right = 1 << 4,
    Bottom = 1 << 5,
    Left = 1 << 6,
};
DECLARE_FLAGS(TableLine);

constexpr Flags<TableLine> kAllTableRules = TableLine::Rows | TableLine::Columns;
constexpr Flags<TableLine> kWholeTableFrame{TableLine::Top, TableLine::Right, TableLine::Bottom,
                                            TableLine::Left};

/// No whole pass: what a cell kept of its layout, or a row of its place, holds in none.
constexpr uint32_t kNoWholePass = UINT32_MAX;

struct TTableAttrs {
    CssKeyword align = CssKeyword::Anon;
    Flags<TableLine> frame;
    Flags<TableLine> rules;
};

/// What is painted with a border and a background of its own: a table, a cell or a caption.
struct TTableFramedBox : TBox {
    static bool Includes(BoxKind kind) {
        return kind == BoxKind::Table || kind == BoxKind::TableCell ||
               kind == BoxKind::TableCaption;
    }

    /// The border box. A table's is that of its grid, from the wrapper; cells and captions are
    /// placed from the corner of the table's.
    TRect rect;
    TEdges border;
    TEdges padding;
    TBoxSkin skin;

    TEdges insets() const { return border + padding; }
};

/// What a table's last pass left of the places of its rows, so that the next, when it only adds
/// rows below, places just those.
struct TTablePlacedRows {
    /// The whole pass (TLayout::wholePasses) in which they were placed; kNoWholePass when their
    /// heights were stretched to the table's, which a later row changes.
    uint32_t since = kNoWholePass;
    int count = 0;
    int top = 0;  ///< where the first row started
    int spacing = 0;
};

struct TTableBox : TTableFramedBox {
    static constexpr BoxKind kKind = BoxKind::Table;

    TTableGrid* grid = nullptr;
    TSize outerSize;  ///< with the captions
    /// Of the border box. While measuring, 0 for an automatic or percentage width. While laying
    /// out, an automatic width is the room that there is, or kAutoSize when that has no bound.
    int specifiedWidth = 0;
    int specifiedHeight = kAutoSize;
    /// The width is automatic; while measuring, also when it is a percentage.
    bool widthNotFixed = true;
    bool laidOut = false;  ///< cleared through TBox_InvalidateTable when a part is added
    /// A row starts to paint above an earlier one, so painting cannot stop at the first row that
    /// starts below the area that it paints (TTableRowBox::paintStart).
    bool rowsOutOfOrder = false;
    CssKeyword borderModel = CssKeyword::Separate;
    int spacingX = 0;
    int spacingY = 0;
    TTableAttrs attrs;
    TTablePlacedRows placedRows;

    bool collapsesBorders() const { return borderModel == CssKeyword::Collapse; }
};

/// The order in which a table's children stand.
enum class TablePart : uint8_t { Caption, ColGroup, Head, Body, Foot };

struct TTableCaptionBox : TTableFramedBox {
    static constexpr BoxKind kKind = BoxKind::TableCaption;

    int specifiedWidth = kAutoSize;
    int specifiedHeight = 0;
    CssKeyword side = CssKeyword::Top;
    TEdges margin;
};

struct TTableRowGroupBox : TBox {
    static constexpr BoxKind kKind = BoxKind::TableRowGroup;

    TablePart part = TablePart::Body;
};

struct TTableRowBox : TBox {
    static constexpr BoxKind kKind = BoxKind::TableRow;

    /// The lowest of the tops at which it and the rows before it start to paint, from the corner of
    /// the table's border box, as the table was last laid out.
    int paintStart = INT_MIN;
    /// Whether a row up to this one starts to paint above an earlier one.
    bool outOfOrderThrough = false;
    /// The rightmost that the cells of this row and those before it reach, from the same corner.
    int reachThrough = INT_MIN;
    /// Where the last pass placed it, as the `index`th row of its table's grid, in the whole pass
    /// `placedSince`.
    int y = 0;
    int height = 0;
    int index = -1;
    uint32_t placedSince = kNoWholePass;
};

constexpr int kNoRelativeWidth = -1;

struct TTableColumnAttrs {
    int span = 1;
    int relativeWidth = kNoRelativeWidth;  ///< the 2 of WIDTH="2*"
};

/// A column or a column group.
struct TTableColumnBox : TBox {
    static bool Includes(BoxKind kind) {
        return kind == BoxKind::TableCol || kind == BoxKind::TableColGroup;
    }

    bool widthIsPercent = false;
    int width = kAutoSize;
    TTableColumnAttrs attrs;
    TElementBox* element = nullptr;
};

struct TTableColBox : TTableColumnBox {
    static constexpr BoxKind kKind = BoxKind::TableCol;
};

struct TTableColGroupBox : TTableColumnBox {
    static constexpr BoxKind kKind = BoxKind::TableColGroup;
};

struct TTableCellAttrs {
    int rowSpan = 1;  ///< 0: to the end of the row group
    int colSpan = 1;  ///< 0: to the last column
    bool noWrap = false;
};

enum class CellFlag : uint8_t {
    NoWrap = 1 << 0,
    FixedWidth = 1 << 1,
    PercentWidth = 1 << 2,
    FixedHeight = 1 << 3,
    PercentHeight = 1 << 4,
    /// Its style has not changed since its size was computed from it (TTableCellBox::styled).
    StyleKept = 1 << 5,
};
DECLARE_FLAGS(CellFlag);

/// What a cell's style gives it that laying out its table changes. While its style stands, a pass
/// takes these back in place of asking the style again.
struct TCellStyledEdges {
    TEdges border;
    TEdges padding;
    TBorderLook look;
    TColor backgroundColor = kNoColor;
    CssKeyword verticalAlign = CssKeyword::Undefined;
};

struct TTableCellBox : TTableFramedBox {
    static constexpr BoxKind kKind = BoxKind::TableCell;

    int rowSpan = 1;
    int colSpan = 1;
    /// Pixels (the width is the content's) or percentages, as the flags say.
    int specifiedWidth = 0;
    int specifiedHeight = 0;
    Flags<CellFlag> flags;
    CssKeyword verticalAlign = CssKeyword::Undefined;
    TCellStyledEdges styled;
    /// The whole pass (TLayout::wholePasses) since which its content has stood measured and laid
    /// out at `laidOutWidth` within `laidOutInsets`; kNoWholePass while it is not, is being redone,
    /// or holds what its table cannot keep.
    uint32_t laidOutSince = kNoWholePass;
    int laidOutWidth = 0;
    TEdges laidOutInsets;
    /// Where its table's columns last placed it, from the corner of the table's border box.
    int laidOutX = 0;
};
