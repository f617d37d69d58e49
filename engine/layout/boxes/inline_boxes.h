// The items of an inline area, the flows that style them, and the lines that they are set in.
#pragma once

#include "base/flags.h"
#include "base/geometry/rect.h"
#include "layout/boxes/box.h"
#include "layout/boxes/layer_boxes.h"
#include "markup/text_buffer.h"
#include "style/css_value.h"
#include "style/style_blocks.h"

struct TElementBox;
struct TFormControl;
struct TImageUse;
struct TInlineFragmentBox;
struct TPluginInstance;

/// The style of a piece of inline content. A block's flow is the root of a tree that holds the
/// flows of the inline elements and items in it.
struct TFlowBox : TBox {
    static constexpr BoxKind kKind = BoxKind::Flow;

    Flags<TextDecoration> decoration;
    TColor color = kBlack;
    TColor underlineColor = kNoColor;
    TElementBox* element = nullptr;
    TStyleRef<FlowMetrics> group2;
    TStyleRef<FlowPaint> group3;
    /// The element's TInlineBox, its atomic item or its marker; null for a block's flow.
    TBox* item = nullptr;

    TFlowBox* parentFlow() const { return static_cast<TFlowBox*>(up()); }
};

/// An item that has a style and a place on a line.
struct TInlineItem : TBox {
    static bool Includes(BoxKind kind) {
        using enum BoxKind;
        return kind == TextRun || kind == Replaced || kind == Control || kind == Plugin ||
               kind == SubDoc || kind == InlineBlock || kind == Inline || kind == InlineMark ||
               kind == InlineFragment || kind == ListMarker || kind == ListMarkerImage;
    }

    TRect rect;  ///< from the area; for an atomic item the margin box
    TFlowBox* flow = nullptr;
};

/// Its children are its runs, one for each line that it is on, with fragments between them.
struct TTextBox : TBox {
    static constexpr BoxKind kKind = BoxKind::Text;

    bool keepsSpaces = false;  ///< its white space stands as written
    TTextSpan span;
    TFlowBox* flow = nullptr;
};

struct TTextRunBox : TInlineItem {
    static constexpr BoxKind kKind = BoxKind::TextRun;

    TTextSpan span;
};

/// An item that is set as one rectangle.
struct TAtomicItem : TInlineItem {
    static bool Includes(BoxKind kind) {
        using enum BoxKind;
        return kind == Replaced || kind == Control || kind == Plugin || kind == SubDoc ||
               kind == InlineBlock;
    }

    TRect content;  ///< from the corner of `rect`

    /// From the area.
    TRect contentRect() const {
        return {rect.x + content.x, rect.y + content.y, content.width, content.height};
    }
};

struct TReplacedBox : TAtomicItem {
    static constexpr BoxKind kKind = BoxKind::Replaced;

    /// Laid out before its size was known, so the image's arrival calls for a relayout.
    bool sizePending = false;
    TImageUse* image = nullptr;
    TFormControl* control = nullptr;  ///< of an image input
};

struct TControlBox : TAtomicItem {
    static constexpr BoxKind kKind = BoxKind::Control;

    TFormControl* control = nullptr;
};

struct TPluginBox : TAtomicItem {
    static constexpr BoxKind kKind = BoxKind::Plugin;

    TPluginInstance* instance = nullptr;  ///< null when the plug-in could not be started
};

struct TInlineBlockBox : TAtomicItem {
    static constexpr BoxKind kKind = BoxKind::InlineBlock;

    TLayerBox* layer = nullptr;
};

/// The start of an inline element, as wide as its left margin, border and padding.
struct TInlineBox : TInlineItem {
    static constexpr BoxKind kKind = BoxKind::Inline;

    TInlineFragmentBox* fragment = nullptr;  ///< the first, if it has any
};

/// The end of an inline element, as wide as its right padding, border and margin.
struct TInlineMarkBox : TInlineItem {
    static constexpr BoxKind kKind = BoxKind::InlineMark;
};

/// What lies of an inline element on one line, between its edges. Only elements with a background
/// or a border get fragments.
struct TInlineFragmentBox : TInlineItem {
    static constexpr BoxKind kKind = BoxKind::InlineFragment;
};

/// A list marker of either kind.
struct TMarkerItem : TInlineItem {
    static bool Includes(BoxKind kind) {
        return kind == BoxKind::ListMarker || kind == BoxKind::ListMarkerImage;
    }

    CssKeyword type = CssKeyword::Disc;
    CssKeyword position = CssKeyword::Outside;
    int value = 0;
};

struct TListMarkerBox : TMarkerItem {
    static constexpr BoxKind kKind = BoxKind::ListMarker;
};

struct TListMarkerImageBox : TMarkerItem {
    static constexpr BoxKind kKind = BoxKind::ListMarkerImage;

    bool sizePending = false;  ///< as for TReplacedBox
    TImageUse* image = nullptr;
};

struct TLineBreakBox : TBox {
    static constexpr BoxKind kKind = BoxKind::LineBreak;

    bool consumed = false;  ///< it fell where a line had just wrapped, and makes no line
    CssKeyword clear = CssKeyword::None;
    TFlowBox* flow = nullptr;
};

/// Where a float occurs in the text.
struct TFloatAnchorBox : TBox {
    static constexpr BoxKind kKind = BoxKind::FloatAnchor;

    bool placed = false;
    FloatSide side = FloatSide::Left;
    TLayerBox* layer = nullptr;
};

/// Where a positioned element would have been in the text.
struct TPositionedAnchorBox : TBox {
    static constexpr BoxKind kKind = BoxKind::PositionedAnchor;

    TPoint position;  ///< from the area
    TLayerBox* layer = nullptr;
};

/// One line of an area, and the items set on it. An area has lines by the thousand on a narrow
/// screen, so they are records without the links of a box.
struct TLineBox {
    TRect rect;  ///< from the area
    TBox* firstItem = nullptr;
    TBox* lastItem = nullptr;
};

/// A block of an area's lines, cut from the layout's heap, with its lines right behind it. Each
/// holds as many as the blocks before it together, so that an area of one line takes a small one;
/// a line stays where it is until its area is laid out again.
struct TLineRun {
    TLineRun* next = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;

    TLineBox* lines() { return reinterpret_cast<TLineBox*>(this + 1); }
};

/// The items of an area in order: a text box stands for its children. Null after the last.
inline TBox* TLayout_EnterItem(TBox* box) {
    return box && box->is<TTextBox>() ? box->first() : box;
}

inline TBox* TLayout_NextItem(const TBox& item) {
    if (!item.next() && item.up()->is<TTextBox>())
        return TLayout_EnterItem(item.up()->next());
    return TLayout_EnterItem(item.next());
}

inline TBox* TLayout_PreviousItem(const TBox& item) {
    TBox* previous = item.previous();
    if (!previous && item.up()->is<TTextBox>())
        previous = item.up()->previous();
    return previous && previous->is<TTextBox>() ? previous->last() : previous;
}

/// For range loops over a line: `for (TBox* item : TLineBox_Items(line))`.
struct TLineItems {
    TBox* item;
    TBox* last;

    TLineItems begin() const { return *this; }
    TLineItems end() const { return {nullptr, last}; }
    TBox* operator*() const { return item; }
    void operator++() { item = item == last ? nullptr : TLayout_NextItem(*item); }
    bool operator==(const TLineItems&) const = default;
};

inline TLineItems TLineBox_Items(const TLineBox& line) {
    return {line.firstItem, line.lastItem};
}

/// For range loops over an area's lines: `for (const TLineBox& line : TInlineArea_Lines(area))`.
struct TAreaLines {
    TLineRun* run;
    uint32_t index = 0;

    TAreaLines begin() const { return *this; }
    TAreaLines end() const { return {nullptr}; }
    TLineBox& operator*() const { return run->lines()[index]; }
    void operator++() {
        if (++index == run->count) {
            run = run->next;
            index = 0;
        }
    }
    bool operator==(const TAreaLines&) const = default;
};
