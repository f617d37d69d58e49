// Turning a filled line into a line box: fragments, then vertical and horizontal alignment.
#include "layout/flow/line_builder.h"

namespace {

/// What ends the line beyond its width is a space that is not shown. The ends of elements that
/// follow it close up to the text before it.
void CutTrailingSpace(const TLineBox& line) {
    // Runs while positions still count from the line's start. A run of 30 with a space of 5 and
    // then an end edge of 4 make a line width of 34: the edge moves from 35 to 30 and the run
    // shrinks to 30.
    int end = line.rect.width;
    for (TBox* box = line.lastItem;; box = TLayout_PreviousItem(*box)) {
        if (auto* edge = box_cast<TInlineMarkBox>(box)) {
            edge->rect.x = std::min(edge->rect.x, end - edge->rect.width);
            end = edge->rect.x;
        } else if (auto* item = box_cast<TInlineItem>(box)) {
            // Something with width that is neither text nor an end mark, such as an image, is no
            // trailing space and stops the walk.
            if (!item->is<TTextRunBox>() && item->rect.width != 0)
                return;
            item->rect.width = std::min(item->rect.width, std::max(end - item->rect.x, 0));
            if (item->rect.x < end)
                return;
            item->rect.x = end;
        }
        if (box == line.firstItem)
            return;
    }
}

// An inline element gets fragments when it has something to paint behind its content: a vertical
// border or a background. The block's own flow, which has no parent, gets none.
bool NeedsFragments(const TFlowBox& flow) {
    const TBoxSkin& skin = flow.group3->skin;
    return flow.parentFlow() && (flow.group2->border.vertical() > 0 ||
                                 skin.backgroundColor != kNoColor || skin.background.image);
}

/// The innermost inline element that is open where the line starts, or the block's flow.
TFlowBox* FlowAtLineStart(const TLineBox& line) {
    for (TBox* box : TLineBox_Items(line)) {
        if (const auto* lineBreak = box_cast<TLineBreakBox>(box))
            return lineBreak->flow;
        // An item that opens its own flow begins on this line, so the flow around it is the one
        // already open.
        if (const auto* item = box_cast<TInlineItem>(box))
            return item->flow->item == item ? item->flow->parentFlow() : item->flow;
    }
    return nullptr;
}

/// A fragment from `x` to the end of the line, put before `before`.
TInlineFragmentBox* TLayout_NewInlineFragment(TLayout& layout, const TLineBox& line, TFlowBox& flow,
                                              TBox& before, int x) {
    auto* fragment = TBox_New<TInlineFragmentBox>(layout, before.up(), &before);
    if (fragment) {
        const FlowMetrics& style = *flow.group2;
        fragment->flow = &flow;
        // Reaches to the line's end for now; AddFragments shortens it if the element ends on this
        // line.
        fragment->rect = {x, 0, std::max(line.rect.width - x, 0),
                          style.ascent + style.descent + (style.border + style.padding).vertical()};
    }
    return fragment;
}

/// Fragments go before the line's content, outer elements first, so that they are painted under it.
bool AddFragments(TLayout& layout, TLineBox& line) {
    // Taken before line.firstItem moves, so that the walk below meets the content and not the new
    // fragments.
    const TLineItems content = TLineBox_Items(line);
    TBox& firstContent = *line.firstItem;

    int continuedCount = 0;
    // Goes from the innermost element outwards and puts a new fragment before the previous one,
    // which leaves the outermost first.
    for (TFlowBox* flow = FlowAtLineStart(line); flow; flow = flow->parentFlow()) {
        if (!NeedsFragments(*flow))
            continue;
        TBox* fragment = TLayout_NewInlineFragment(layout, line, *flow, *line.firstItem, 0);
        if (!fragment)
            return false;
        line.firstItem = fragment;
        ++continuedCount;
    }
    // An element's own pointer leads to the fragment on the line where it started, so the
    // continued ones of this line are looked through first. They are the first continuedCount
    // boxes; fragments of elements that start here come after them.
    const auto fragmentOf = [&](const TFlowBox& flow) {
        TBox* continued = line.firstItem;
        for (int i = 0; i < continuedCount; ++i, continued = continued->next()) {
            if (continued->as<TInlineFragmentBox>().flow == &flow)
                return &continued->as<TInlineFragmentBox>();
        }
        return flow.item->as<TInlineBox>().fragment;
    };

    for (TBox* box : content) {
        if (auto* start = box_cast<TInlineBox>(box); start && NeedsFragments(*start->flow)) {
            start->fragment = TLayout_NewInlineFragment(layout, line, *start->flow, firstContent,
                                                        start->rect.right());
            if (!start->fragment)
                return false;
            if (line.firstItem == &firstContent)
                line.firstItem = start->fragment;
        } else if (auto* end = box_cast<TInlineMarkBox>(box); end && NeedsFragments(*end->flow)) {
            if (TInlineFragmentBox* fragment = fragmentOf(*end->flow))
                fragment->rect.width = std::max(end->rect.x - fragment->rect.x, 0);
        }
    }
    return true;
}

/// The room that an item takes in its line: its own height, and half the leading on either side.
struct Leaded {
    int above = 0;
    int height = 0;
};

Leaded WithLeading(const TLayout& layout, const FlowMetrics& style) {
    // An own height of 16 in a line height of 20 gives 2 above and a height of 20. In a line
    // height of 10 it gives -3 and 10, or 0 and 16 when the option is set.
    const int own = style.ascent + style.descent;
    const int leading = style.lineHeight - own;
    if (leading < 0 && layout.options->clampHalfLeading)
        return {0, own};
    return {leading / 2, style.lineHeight};
}

/// The top and the bottom of a line, from its baseline.
struct LineSpan {
    int top = 0;
    int bottom = 0;
    int tallestAligned = 0;  ///< of the items that are set at its top or its bottom
    bool onBaseline = false;
    bool isSet = false;

    void include(const TLayout& layout, const FlowMetrics& style) {
        const int height = WithLeading(layout, style).height;
        isSet = true;
        if (style.verticalAlign != CssKeyword::Baseline) {
            // Its place depends on the finished line height, so just its size counts here.
            tallestAligned = std::max(tallestAligned, height);
            return;
        }
        const int itemBottom = style.baselineOffset + height;
        // The first item on the baseline sets both limits, since the initial zeros are no
        // measurement. Offsets of -14 and -30 with heights of 20 and 32 give -30 to 6, a height of
        // 36.
        top = onBaseline ? std::min(top, style.baselineOffset) : style.baselineOffset;
        bottom = onBaseline ? std::max(bottom, itemBottom) : itemBottom;
        onBaseline = true;
    }
    int height() const { return ClampCoordinate(std::max(tallestAligned, bottom - top)); }
};

bool TakesHeight(const TInlineItem& item) {
    const bool onlyWithWidth =
        item.is<TTextRunBox>() || item.is<TInlineBox>() || item.is<TInlineMarkBox>();
    return !onlyWithWidth || item.rect.width != 0;
}

LineSpan MeasureHeight(const TLayout& layout, const TLineBox& line) {
    LineSpan span;
    const TFlowBox* fallback = nullptr;
    for (const TBox* box : TLineBox_Items(line)) {
        const auto* item = box_cast<TInlineItem>(box);
        if (item && TakesHeight(*item))
            span.include(layout, *item->flow->group2);
        else if (!fallback && box->is<TTextRunBox>())
            fallback = item->flow;
    }
    // If nothing on the line takes height, the line break that ends it decides the height, ahead
    // of an empty run.
    if (const auto* lineBreak = box_cast<TLineBreakBox>(line.lastItem))
        fallback = lineBreak->flow;
    if (!span.isSet && fallback)
        span.include(layout, *fallback->group2);
    return span;
}

int ItemTop(const TLayout& layout, const TInlineItem& item, const LineSpan& span) {
    const FlowMetrics& style = *item.flow->group2;
    const Leaded leaded = WithLeading(layout, style);
    int top = style.baselineOffset - span.top;
    if (style.verticalAlign == CssKeyword::Top)
        top = 0;
    else if (style.verticalAlign == CssKeyword::Bottom)
        top = span.height() - leaded.height;

    if (item.is<TAtomicItem>())
        return top;
    // With a top of 16, 2 above, a border of 1 and padding of 3, text starts at 18 and an inline
    // element's edge at 14, as its box includes border and padding.
    top += leaded.above;
    if (item.is<TTextRunBox>())
        return top;
    return top - style.border.top - (item.is<TMarkerItem>() ? 0 : style.padding.top);
}

int AlignmentShift(const TLineBuilder& builder) {
    // An automatic width gives nothing to align in. With room for 230 and 150 used, Center shifts
    // by 40 and Right by 80; a line that overflows is not shifted.
    const int spare =
        builder.area.rect.width < 0 ? 0 : std::max(builder.room - builder.committed, 0);
    switch (builder.block.group0->textAlign) {
    case CssKeyword::Center: return spare / 2;
    case CssKeyword::Right: return spare;
    default: return 0;
    }
}

}  // namespace

TLineBox* TLayout_FinishLine(const TLineBuilder& builder, TBox& first, TBox& last, int& leftmost) {
    TLayout& layout = builder.layout;
    TLineBox* line = TInlineArea_AddLine(layout, builder.area);
    if (!line)
        return nullptr;
    line->rect = {builder.lineLeft + AlignmentShift(builder), builder.lineY, builder.committed, 0};
    line->firstItem = &first;
    line->lastItem = &last;
    // Goes before the fragments, which take their ends from the end marks moved here.
    CutTrailingSpace(*line);
    if (!AddFragments(layout, *line))
        return nullptr;

    const LineSpan span = MeasureHeight(layout, *line);
    line->rect.height = span.height();
    for (TBox* box : TLineBox_Items(*line)) {
        auto* item = box_cast<TInlineItem>(box);
        if (!item)
            continue;
        // An outside marker hangs from the edge of the item, however its text is aligned.
        const auto* marker = box_cast<TMarkerItem>(item);
        const bool hangs = marker && marker->position != CssKeyword::Inside;
        // Turns a position counted from the line's start into one in the area, so it must happen
        // once per line.
        item->rect.x = ClampCoordinate(item->rect.x + (hangs ? builder.lineLeft : line->rect.x));
        item->rect.y = ClampCoordinate(line->rect.y + ItemTop(layout, *item, span));
        leftmost = std::min(leftmost, item->rect.x);
        if (const auto* inlineBlock = box_cast<TInlineBlockBox>(item)) {
            inlineBlock->layer->x = item->rect.x;
            inlineBlock->layer->y = item->rect.y;
        }
    }
    return line;
}
