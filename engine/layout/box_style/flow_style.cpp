/*
 * Works out the metrics and paint of the flows that hold inline content and stores them in the
 * flow's group2 and group3. Text metrics come first, from the font and line height; vertical-align
 * then turns them into a baseline shift that adds up from flow to flow. Paint takes decorations
 * and their colours from the enclosing flow. Both steps read what the outer flow has already
 * stored, so outer flows must be computed before inner ones. A false result stops the steps that
 * would follow.
 */
#include "layout/box_style/flow_style.h"

#include <algorithm>

#include "layout/box_style/box_style.h"
#include "layout/canvas/doc_font.h"
#include "layout/flow/list_marker.h"

namespace {

/// How far sub- and superscripts move, as parts of the enclosing font's height.
constexpr int kSubscriptDivisor = 5;
// With a parent font 15 pixels high, a subscript goes down by 3 pixels and a superscript up by 5.
constexpr int kSuperscriptDivisor = 3;

/// The flow whose decorations run through `flow`.
const TFlowBox* EnclosingFlow(const TElementBox& element, const TFlowBox& flow) {
    if (flow.parentFlow())
        return flow.parentFlow();
    // Without a parent flow the search climbs the ancestor elements, nearest first, and passes
    // over those whose box is neither a block nor a flow.
    for (const TElementBox* above = element.parentElement(); above;
         above = above->parentElement()) {
        if (const auto* block = box_cast<TBlockBox>(above->layoutBox))
            return block->flow;
        if (const auto* inlineFlow = box_cast<TFlowBox>(above->layoutBox))
            return inlineFlow;
    }
    return nullptr;
}

/// How far the element's baseline lies below its parent's.
int BaselineShift(const ElementStyle& style, const FlowMetrics& parent, int above, int height) {
    const int parentHeight = parent.ascent + parent.descent;
    switch (style.keyword(CssProp::VerticalAlign)) {
    case CssKeyword::Sub: return parentHeight / kSubscriptDivisor;
    case CssKeyword::Super: return -parentHeight / kSuperscriptDivisor;
    // Puts the box's top at the parent's ascent: with 14 pixels above the baseline and a parent
    // ascent of 12, the baseline goes down by 2.
    case CssKeyword::TextTop: return above - parent.ascent;
    // The box reaches height - above below its own baseline. With height 20, above 14 and a parent
    // descent of 4 the shift is -2, which leaves the bottom 4 below the parent's baseline.
    case CssKeyword::TextBottom: return parent.descent - (height - above);
    case CssKeyword::Middle:
        // Sets the box's middle half an x-height over the parent's baseline: above 20, height 20
        // and x-height 8 give a shift of 6, so the box runs from -14 to 6. The default metrics of
        // a missing parent may have no font, hence the test.
        return above - (height + (parent.font ? parent.font->metrics.xHeight : 0)) / 2;
    default:
        // Positive lengths raise the element while positive shifts go down, hence the minus.
        // Percentages are taken of the element's own line height, or of the parent's if it has
        // none.
        return -style.edge(CssProp::VerticalAlign, style.lineHeight().value_or(parent.lineHeight));
    }
}

bool ComputeInlineMetrics(TLayout& layout, TElementBox& element, int containingWidth) {
    auto& flow = element.layoutBox->as<TFlowBox>();
    const ElementStyle style{layout, element.computed};
    FlowMetrics metrics = TStyle_GetTextMetrics(layout, style);
    // The text metrics hold a negative offset from baseline to line top, so its negation is the
    // height above the baseline. This call then replaces the offset with one that includes the
    // shift.
    TStyle_AlignVertically(style, flow, -metrics.baselineOffset, metrics);
    metrics.margin = style.margin(containingWidth);
    metrics.border = style.border();
    metrics.padding = style.padding(containingWidth);
    return TStyleBlock_Store(layout.styleBlocks, flow.group2, metrics);
}

// Lets callers skip the containing block, since margins and paddings are the edges that can depend
// on its width.
bool HasPercentEdge(TCssDeclRef computed) {
    for (CssProp top : {CssProp::MarginTop, CssProp::PaddingTop}) {
        for (BoxSide side : kBoxSides) {
            if (const CssLength* edge = computed.length(CssProp_OnSide(top, side));
                edge && edge->isPercent())
                return true;
        }
    }
    return false;
}

}  // namespace

FlowMetrics TStyle_GetTextMetrics(const TLayout& layout, const ElementStyle& style) {
    FlowMetrics metrics;
    metrics.font = TCssDeclRef_GetFont(style.declarations());
    metrics.hostFont = metrics.font->hostFont;
    metrics.ascent = metrics.font->metrics.ascent;
    metrics.descent = metrics.font->metrics.descent;
    const int fontHeight = metrics.ascent + metrics.descent;
    metrics.lineHeight = style.lineHeight().value_or(fontHeight);
    // Keeps the leading from going negative: a line height of 10 with a 16 pixel font becomes 16.
    if (layout.options->clampHalfLeading)
        metrics.lineHeight = std::max(metrics.lineHeight, fontHeight);
    // Half of the leading goes above the text. Ascent 12, descent 4 and line height 20 give -(12 +
    // 2) = -14.
    metrics.baselineOffset = -(metrics.ascent + (metrics.lineHeight - fontHeight) / 2);
    metrics.letterSpacing = style.edge(CssProp::LetterSpacing);
    metrics.wordSpacing = style.edge(CssProp::WordSpacing);
    return metrics;
}

void TStyle_AlignVertically(const ElementStyle& style, const TFlowBox& flow, int above,
                            FlowMetrics& metrics) {
    const FlowMetrics& parent =
        flow.parentFlow() ? *flow.parentFlow()->group2 : kDefaultStyleGroup<FlowMetrics>;
    const CssKeyword alignment = style.keyword(CssProp::VerticalAlign);
    const bool toLineEdge = alignment == CssKeyword::Top || alignment == CssKeyword::Bottom;
    // Content inside an element aligned to the top or bottom of the line takes over that keyword,
    // so that it moves along with the element.
    metrics.verticalAlign = toLineEdge ? alignment : parent.verticalAlign;
    // Shifts add up through nested flows: a subscript of 3 inside a parent shifted by -5 ends at
    // -2. The sum is made in 64 bits so that it cannot overflow before it is clamped.
    metrics.baselineShift = ClampCoordinate(
        int64_t{parent.baselineShift} + BaselineShift(style, parent, above, metrics.lineHeight));
    metrics.baselineOffset = ClampCoordinate(metrics.baselineShift - above);
}

// A line keeps the colour of the element that asked for it through all of that element's content.
bool TStyle_ComputeFlowPaint(TLayout& layout, const TElementBox& element, TFlowBox& flow,
                             FlowSkin skin) {
    const ElementStyle style{layout, element.computed};
    FlowPaint paint;
    if (skin == FlowSkin::Own) {
        // Starts from the skin the flow already has; with `FlowSkin::None` the new paint keeps its
        // default skin apart from visibility.
        paint.skin = flow.group3->skin;
        if (!TStyle_ComputeSkin(layout, style, &flow, paint.skin))
            return false;
    }
    paint.skin.visibility = style.keyword(CssProp::Visibility, CssKeyword::Visible);

    const Flags<TextDecoration> own = TCssDecl_GetTextDecoration(element.computed);
    // BlinkOver is not part of the style, so it survives from the flow itself. The other
    // decorations are rebuilt, or a restyle could not take one away.
    flow.decoration = own | (flow.decoration & TextDecoration::BlinkOver);
    flow.color = TCssDecl_GetColor(element.computed);
    flow.underlineColor = kNoColor;
    if (const TFlowBox* outer = EnclosingFlow(element, flow)) {
        // BlinkOver stays with the flow that has it, while the outer lines run on through this
        // flow.
        flow.decoration |= outer->decoration.without(TextDecoration::BlinkOver);
        flow.underlineColor = outer->underlineColor;
        paint.overlineColor = outer->group3->overlineColor;
        paint.lineThroughColor = outer->group3->lineThroughColor;
    }
    // Own lines are coloured after the outer colours are copied, so the innermost element that
    // asks for a line decides. Blue text inside a red underlined element keeps the red line unless
    // it asks for an underline too.
    if (own.has(TextDecoration::Underline))
        flow.underlineColor = flow.color;
    if (own.has(TextDecoration::Overline))
        paint.overlineColor = flow.color;
    if (own.has(TextDecoration::LineThrough))
        paint.lineThroughColor = flow.color;
    return TStyle_StorePaint(layout, flow.group3, paint);
}

bool TStyle_ComputeText(TLayout& layout, TElementBox& element, TFlowBox& flow) {
    // No vertical-align or edges are applied here: this is for text that stands directly on the
    // line's baseline.
    return TStyleBlock_Store(layout.styleBlocks, flow.group2,
                             TStyle_GetTextMetrics(layout, {layout, element.computed})) &&
           TStyle_ComputeFlowPaint(layout, element, flow, FlowSkin::None);
}

bool TStyle_ComputeTextBox(TLayout& layout, TElementBox& element) {
    // The containing block is looked up just for percentages; other edges come out the same
    // without it.
    const int base = HasPercentEdge(element.computed)
                         ? TStyle_GetContainingBlockSize(layout, element).width
                         : kAutoSize;
    return ComputeInlineMetrics(layout, element, base) &&
           TStyle_ComputeFlowPaint(layout, element, element.layoutBox->as<TFlowBox>(),
                                   FlowSkin::Own);
}

// Only percentages can have changed since the element was built.
bool TStyle_ComputeInlineEdges(TLayout& layout, TElementBox& element) {
    // Recomputes with no width to take percentages of; TStyle_ComputeInlineEdgesPercent does the
    // same with the containing block's real width.
    return !HasPercentEdge(element.computed) || ComputeInlineMetrics(layout, element, kAutoSize);
}

bool TStyle_ComputeInlineEdgesPercent(TLayout& layout, TElementBox& element) {
    return !HasPercentEdge(element.computed) ||
           ComputeInlineMetrics(layout, element,
                                TStyle_GetContainingBlockSize(layout, element).width);
}

bool TStyle_ComputeListMarker(TLayout& layout, TElementBox& element, TBox& box) {
    auto& marker = box.as<TMarkerItem>();
    auto* pictured = box_cast<TListMarkerImageBox>(&box);
    FlowMetrics metrics = TStyle_GetTextMetrics(layout, {layout, element.computed});
    // The image is null for markers that are not pictures. An unsettled size is remembered on the
    // picture's box as pending.
    const TMarkerSize size = TStyle_GetReplacedIntrinsicSize(
        layout, marker.type, marker.value, metrics.font, pictured ? pictured->image : nullptr);
    if (pictured)
        pictured->sizePending = !size.settled;
    marker.rect.width = size.width;
    marker.rect.height = size.height + size.descent;

    // A shape or a picture stands on the baseline like an image; a number is set like the text.
    if (size.height != metrics.ascent || size.descent != metrics.descent) {
        // The line then fits the marker exactly, without leading. A marker 8 high with no descent,
        // beside a 12/4 font, gets ascent 8, line height 8 and offset -8.
        metrics.ascent = size.height;
        metrics.descent = size.descent;
        metrics.lineHeight = marker.rect.height;
        metrics.baselineOffset = -size.height;
    }
    // Goes to the marker's own flow, so the metrics of the item's text stay untouched.
    return TStyleBlock_Store(layout.styleBlocks, marker.flow->group2, metrics) &&
           TStyle_ComputeFlowPaint(layout, element, *marker.flow, FlowSkin::None);
}
