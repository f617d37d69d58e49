// The state in which one line after another is filled. Filling is greedy: every place where the
// line may break is noted with the width reached there, and the first thing that does not fit ends
// the line at the last such place.
#pragma once

#include <algorithm>
#include <limits>

#include "base/charset/charset.h"
#include "layout/boxes/box_tree.h"
#include "layout/layout.h"

constexpr int kUnboundedRoom = std::numeric_limits<int>::max();

/// What comes just before the present position on the line.
enum class BreakState : uint8_t {
    LineStart,
    Space,
    Word,            ///< a single-byte character
    Wide,            ///< a double-byte character without a rule
    WideNotAtEnd,    ///< one that may not end a line, such as an opening bracket
    WideNotAtStart,  ///< one that may not begin a line, such as a small kana
    Item,            ///< an atomic item or a list marker
    LeftEdge,        ///< of an inline element
    RightEdge,
};

enum class BreakKind : uint8_t {
    BeforeItem,
    AfterItem,
    InRun,        ///< the character at the offset starts the next line
    AtSeparator,  ///< the space or line feed at the offset is dropped
};

struct TLineBreakPoint {
    TBox* item = nullptr;  ///< null while the line has no place to break
    BreakKind kind = BreakKind::AfterItem;
    int offset = 0;  ///< in the document's text
};

/// What looking at an item came to.
enum class Fill : uint8_t {
    GoOn,
    Overflowed,  ///< the line ends at its break point, because something did not fit
    Forced,      ///< the line ends at its break point, a line break or a line feed
    ContentEnded,
    Failed,
};

/// The part of the state that starts afresh with each attempt at a line.
struct TLineProgress {
    int committed = 0;  ///< the width up to the break point
    int pending = 0;    ///< the width since
    /// The part of `pending` that is a space at the break point, and goes if the line ends there.
    int gap = 0;
    /// While the state is Space, the width of that space.
    int trailingSpace = 0;
    BreakState state = BreakState::LineStart;
    TLineBreakPoint breakPoint;
    CssKeyword clearAfter = CssKeyword::None;
};

struct TLineBuilder : TLineProgress {
    TLineBuilder(TLayout& layout, TInlineAreaBox& area, bool measuring);

    TLayout& layout;
    TInlineAreaBox& area;
    TBlockBox& block;
    const TCharsetInfo& charset;
    const bool measuring;
    bool noWrap = false;
    bool preformatted = false;
    bool breakInWords = false;
    bool ignoreKinsoku = false;

    // Where the line lies; not used while measuring.
    TLayerBox* layer = nullptr;
    TPoint areaInLayer;
    int lineY = 0;
    int lineLeft = 0;  ///< from the area; items are placed from here
    int room = kUnboundedRoom;

    /// Where filling starts. It moves past floats that begin the line, which another attempt at
    /// the same line need not see again.
    TBox* start = nullptr;
    bool hasOutsideMarker = false;
    bool followsWrappedLine = false;

    /// The flow whose space was last measured.
    const TFlowBox* spaceFlow = nullptr;
    int spaceWidth = 0;

    // What measuring finds.
    int widestPiece = 0;
    TWidthRange floatWidths;  ///< the largest minimum and the sum of the maxima

    /// What the line's text is measured with: the layout's, for the slice under way.
    const TCanvas& canvas() const { return layout.measuringCanvas; }
    int x() const { return committed + pending; }
    /// The line's width if it ended here.
    int contentWidth() const { return x() - (state == BreakState::Space ? trailingSpace : 0); }
    void advance(int64_t width) { pending = ClampCoordinate(pending + width); }
    bool exceedsRoom(int width) const { return !noWrap && width > room; }
    /// Whether the line has to end at the break point that it has.
    bool mustBreakEarlier() const { return breakPoint.item && exceedsRoom(contentWidth()); }
    /// Whether what comes next is tied to what came before.
    bool tiedToNext() const {
        return state == BreakState::LineStart || state == BreakState::WideNotAtEnd ||
               state == BreakState::LeftEdge;
    }
};

/// Makes this the line's break point, with all that has been taken before it.
inline void TLayout_RecordBreak(TLineBuilder& line, TLineBreakPoint point) {
    const int width = line.contentWidth();
    const int space = line.x() - width;
    line.widestPiece = std::max(line.widestPiece, width - line.committed - line.gap);
    line.breakPoint = point;
    line.committed = ClampCoordinate(width);
    line.pending = line.gap = space;
}

/// Takes items from `line.start` on until the line ends. Its width is then `line.committed`.
Fill TLayout_FillLine(TLineBuilder& line, int indent);
/// Takes as much of a run as fits.
Fill TLayout_MeasureTextRun(TLineBuilder& line, TTextRunBox& run);
/// Sets `lineLeft` and `room` by the floats beside the line.
void TLayout_FindLineRoom(TLineBuilder& line);

/// Aligns the items of a filled line and adds it to the
/// area. `leftmost` is lowered to the leftmost item. Null when out of memory.
TLineBox* TLayout_FinishLine(const TLineBuilder& line, TBox& first, TBox& last, int& leftmost);
