// Blocks, and the inline areas and marquees that lie in them.
#pragma once

#include <climits>

#include "base/flags.h"
#include "base/geometry/rect.h"
#include "layout/boxes/box.h"
#include "style/geometry.h"
#include "style/style_blocks.h"

struct TDocMarqueeEntry;
struct TElementBox;
struct TFlowBox;
struct TLineRun;

/// How a block is sized, placed and finished.
enum class LayoutClass : uint8_t {
    Inline,  ///< of an element only: it gets no block
    None,    ///< of an element only: it is not displayed
    ListItem,
    Block,
    FloatLeft,
    FloatRight,
    Absolute,
    Fixed,  ///< of an element only: its block is Absolute
    Root,
    TableWrapper,
    CellContent,
    CaptionContent,
    Marquee,
    MarqueeContent,
    InlineBlockContent,
};

enum class BlockFlag : uint8_t {
    ShrinkToFit = 1 << 0,    ///< as wide as its content
    SizeKnown = 1 << 1,      ///< a float or positioned block whose style need not be asked again
    FloatRange = 1 << 2,     ///< a horizontal rule: it keeps out of the way of floats
    ButtonContent = 1 << 3,  ///< hit as a whole
    EmptyCell = 1 << 4,
    Cleared = 1 << 5,  ///< moved down past floats
    Entered = 1 << 6,  ///< layout has reached it, so it may be painted
    /// Since it was entered, a child has started to paint above an earlier one, or is one whose
    /// painting layout does not follow (a table, a marquee): its children cannot be painted as if
    /// they came in order from top to bottom.
    ChildrenOutOfOrder = 1 << 7,
};

/// How far a block's content reaches beyond each side of its border box.
using TBoxExtent = TEdges;

/// Vertical margins that touch: they count as the largest plus the most negative.
struct TCollapsedMargins {
    int positive = 0;
    int negative = 0;

    void add(int margin) {
        positive = margin > positive ? margin : positive;
        negative = margin < negative ? margin : negative;
    }
    void add(const TCollapsedMargins& other) {
        add(other.positive);
        add(other.negative);
    }
    int total() const { return positive + negative; }
};

/// What the children of a block, up to and including one of them, leave behind for the next child
/// and for the block's own size. It spares layout from looking at earlier children again.
struct TFlowTrail {
    /// Whether any of them has a line, an edge or a height. Margins collapse through the others.
    bool hasContent = false;
    /// The content is a lone list marker, which shares the line of whatever follows.
    bool endsInMarker = false;
    /// The margins that follow collapsed through a box moved by clearance: they stay in the parent
    /// (CSS 2.1, 8.3.1).
    bool afterClearance = false;
    int contentEnd = 0;         ///< where the last of that content ends
    TCollapsedMargins margins;  ///< those that follow it
    int contentBottom = 0;      ///< the lowest bottom of a child
    /// The lowest bottom margin edge of the floats that they hold, in the same coordinates.
    int floatsBottom = 0;
    TEdges reach;  ///< the outermost coordinates that they paint at
    /// The lowest of the tops at which they start to paint. Painting stops at the first child whose
    /// trail starts below the area that it paints, unless the parent has
    /// BlockFlag::ChildrenOutOfOrder.
    int paintStart = INT_MIN;
};

/// A box that takes its turn in a block's vertical flow.
struct TBlockLevelBox : TBox {
    static bool Includes(BoxKind kind) {
        return kind == BoxKind::Block || kind == BoxKind::InlineArea;
    }

    TRect rect;  ///< the border box, from the parent's border box
    TFlowTrail trail;
};

struct TBlockBox : TBlockLevelBox {
    static constexpr BoxKind kKind = BoxKind::Block;

    LayoutClass layoutClass = LayoutClass::Block;
    Flags<BlockFlag> flags;
    int contentWidth = kAutoSize;
    TElementBox* element = nullptr;
    TFlowBox* flow = nullptr;
    TEdges margin;
    TStyleRef<BlockMetrics> group0;
    TStyleRef<BlockPaint> group1;
    TBoxExtent extent;
    /// Its children from the first up to this one have no layoutPending (box.h), so that the search
    /// for marked ones starts after it; null when no such run is known.
    TBox* cleanThrough = nullptr;

    bool isFloat() const {
        return layoutClass == LayoutClass::FloatLeft || layoutClass == LayoutClass::FloatRight;
    }
    bool clipsContent() const {
        return layoutClass == LayoutClass::Marquee || group1->overflow != CssKeyword::Visible;
    }
};

/// A block's inline content between two of its child blocks: a flat sequence of items.
struct TInlineAreaBox : TBlockLevelBox {
    static constexpr BoxKind kKind = BoxKind::InlineArea;

    bool laidOut = false;  ///< cleared through TInlineArea_LayOutAgain
    bool holdsFloats = false;
    int floatsBottom = 0;       ///< of the floats anchored in it, from its own top; once laid out
    TLineRun* lines = nullptr;  ///< the first block of them; null without lines
};

constexpr int kDefaultMarqueeStep = 6;
constexpr int kEndlessLoops = -1;

struct TMarqueeParams {
    CssKeyword behavior = CssKeyword::Undefined;
    CssKeyword direction = CssKeyword::Undefined;
    CssKeyword display = CssKeyword::Undefined;
    int loops = 0;
    int step = kDefaultMarqueeStep;  ///< pixels
    int interval = 0;                ///< milliseconds
};

/// Lies in the marquee's outer block and holds the layer that moves.
struct TMarqueeBox : TBox {
    static constexpr BoxKind kKind = BoxKind::Marquee;

    TDocMarqueeEntry* entry = nullptr;
    TMarqueeParams params;
};
