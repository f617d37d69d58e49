// Putting the items of an area on a line, one kind after another.
#include "layout/box_style/box_style.h"
#include "layout/flow/float_bands.h"
#include "layout/flow/inline_layout.h"
#include "layout/flow/line_builder.h"
#include "layout/images/image_entry.h"

namespace {

constexpr int kMaxMarkerGap = 10;

/// The height that a line is taken to have while it is being filled.
int ExpectedLineHeight(const TLineBuilder& line) {
    // The true height is known only after finishing, so floats are judged by the block's own line
    // height.
    return line.block.flow->group2->lineHeight;
}

/// Notes that the line may break before `item`. True when it has to break earlier.
bool OfferBreakBefore(TLineBuilder& line, TBox& item) {
    if (line.mustBreakEarlier())
        return true;
    // A break at the space just before is the better one: it drops the space from its run.
    const bool atLastBreak = line.breakPoint.item && line.contentWidth() == line.committed &&
                             line.state == BreakState::Space;
    // After a word of 30 and a space of 5, the content width is still the committed 30, so the
    // break at that space stays.
    if (!atLastBreak)
        TLayout_RecordBreak(line, {&item, BreakKind::BeforeItem});
    return false;
}

/// Takes something that cannot be broken.
Fill TakePiece(TLineBuilder& line, TInlineItem& item, int width, BreakState kind) {
    const bool mayBreakBefore = !line.tiedToNext() && kind != BreakState::RightEdge;
    if (mayBreakBefore && OfferBreakBefore(line, item))
        return Fill::Overflowed;
    item.rect.x = line.x();
    line.advance(width);
    line.state = kind;
    // With room for 100 and a break at 70, a piece of 50 reaches 120 and ends the line at 70.
    // Without an earlier break it stays and overhangs.
    return line.mustBreakEarlier() ? Fill::Overflowed : Fill::GoOn;
}

void TLayout_ComputeInlineEdges(TAtomicItem& item) {
    const FlowMetrics& style = *item.flow->group2;
    const TEdges edges = style.edges();
    item.content = {edges.left, edges.top, std::max(style.width, 0), std::max(style.height, 0)};
    item.rect.width = ClampCoordinate(item.content.width + edges.horizontal());
    item.rect.height = ClampCoordinate(item.content.height + edges.vertical());
}

bool ComputeItemStyle(const TLineBuilder& line, TAtomicItem& item) {
    TLayout& layout = line.layout;
    TElementBox& element = *item.flow->element;
    switch (item.kind) {
    case BoxKind::Replaced:
        TImageUse_MarkInUse(*item.as<TReplacedBox>().image);
        return (line.measuring ? TStyle_ComputeImageSize : TStyle_ComputeReplaced)(layout, element);
    case BoxKind::Control:
        return (line.measuring ? TStyle_ComputeControlWidth : TStyle_ComputeControl)(layout,
                                                                                     element);
    case BoxKind::Plugin:
        return (line.measuring ? TStyle_ComputePluginSize : TStyle_ComputePlugin)(layout, element);
    case BoxKind::SubDoc:
        return (line.measuring ? TStyle_ComputeSubDocSize : TStyle_ComputeSubDoc)(layout, element);
    default: return TStyle_ComputeFlowEdges(layout, element);
    }
}

Fill TakeAtomicItem(TLineBuilder& line, TAtomicItem& item) {
    if (line.measuring && item.is<TInlineBlockBox>())
        return TakePiece(line, item, item.as<TInlineBlockBox>().layer->outerWidths.maximum,
                         BreakState::Item);
    if (!ComputeItemStyle(line, item))
        return Fill::Failed;
    TLayout_ComputeInlineEdges(item);
    return TakePiece(line, item, item.rect.width, BreakState::Item);
}

Fill TakeEdge(TLineBuilder& line, TInlineItem& edge, BreakState kind) {
    edge.rect.x = line.x();
    edge.rect.y = line.lineY;
    // Without width the state stays as it was, so an element boundary inside a word opens no place
    // to break.
    if (edge.rect.width == 0)
        return Fill::GoOn;
    // An element that starts or ends inside a word leaves it one word, margins and all. One that
    // ends after a space leaves the space last on the line, which drops it if it ends there.
    const bool endsAfterSpace = kind == BreakState::RightEdge && line.state == BreakState::Space;
    if (line.state == BreakState::Word || endsAfterSpace) {
        // The state is kept. With text of 30, a space of 5 and an end edge of 4, it is still Space
        // and the content width becomes 34.
        line.advance(edge.rect.width);
        return line.mustBreakEarlier() ? Fill::Overflowed : Fill::GoOn;
    }
    return TakePiece(line, edge, edge.rect.width, kind);
}

Fill TakeInlineStart(TLineBuilder& line, TInlineBox& start) {
    const auto compute =
        line.measuring ? TStyle_ComputeInlineEdges : TStyle_ComputeInlineEdgesPercent;
    if (!compute(line.layout, *start.flow->element))
        return Fill::Failed;
    TBox_SetInlineStartEdges(start);
    return TakeEdge(line, start, BreakState::LeftEdge);
}

int MarkerGap(const TLayout& layout) {
    const TLayoutFrameCalls& calls = layout.options->frameCalls;
    const TFrame& frame = *layout.frame;
    // The limit applies before zooming: a setting of 25 counts as 10 and a negative one as 0, and
    // a zoomed view then scales that.
    const int gap = std::clamp(layout.options->listMarkerGap, 0, kMaxMarkerGap);
    return calls.viewSwitches(frame).has(ViewSwitch::Zoomed) ? calls.scaleZoom(frame, gap) : gap;
}

Fill TakeMarker(TLineBuilder& line, TMarkerItem& marker) {
    if (const auto* pictured = box_cast<TListMarkerImageBox>(&marker))
        TImageUse_MarkInUse(*pictured->image);
    if (!TStyle_ComputeListMarker(line.layout, *marker.flow->element, marker))
        return Fill::Failed;
    const int width = marker.rect.width + MarkerGap(line.layout);
    if (marker.position == CssKeyword::Inside)
        return TakePiece(line, marker, width, BreakState::Item);
    // An outside marker 12 wide with a gap of 8 starts at -20. It takes no room and leaves the
    // state alone; the flag makes an otherwise empty item still get its line.
    marker.rect.x = -width;
    line.hasOutsideMarker = true;
    return Fill::GoOn;
}

Fill TakeLineBreak(TLineBuilder& line, TLineBreakBox& lineBreak) {
    // A line break right after a wrapped line would add an empty line, so one is swallowed, unless
    // it clears floats. Its consumed mark stays, because another attempt at the line meets it
    // again when followsWrappedLine is already off.
    if (line.followsWrappedLine && line.state == BreakState::LineStart &&
        lineBreak.clear == CssKeyword::None) {
        line.followsWrappedLine = false;
        lineBreak.consumed = true;
    }
    if (lineBreak.consumed)
        return Fill::GoOn;
    if (line.mustBreakEarlier())
        return Fill::Overflowed;
    TLayout_RecordBreak(line, {&lineBreak, BreakKind::AfterItem});
    line.clearAfter = lineBreak.clear;
    return Fill::Forced;
}

void MeasureFloat(TLineBuilder& line, const TFloatAnchorBox& anchor) {
    const TWidthRange& widths = anchor.layer->outerWidths;
    line.floatWidths = {std::max(line.floatWidths.minimum, widths.minimum),
                        ClampCoordinate(line.floatWidths.maximum + widths.maximum)};
}

/// A float goes beside the present line if the two fit together; else the line ends first.
Fill PlaceFloat(TLineBuilder& line, TFloatAnchorBox& anchor) {
    TLayerBox& layer = *anchor.layer;
    const TBlockBox& block = TLayerBox_GetContent(layer);
    const TSize size{ClampCoordinate(block.rect.width + block.margin.horizontal()),
                     ClampCoordinate(block.rect.height + block.margin.vertical())};
    const int lineTop = line.areaInLayer.y + line.lineY;
    const TSpanX bounds{line.areaInLayer.x, line.areaInLayer.x + std::max(line.area.rect.width, 0)};
    const TRect rect = TFloatBand_FindFloatPosition(*line.layer, bounds, lineTop, size, anchor.side,
                                                    block.group0->clear);
    // A line height of 0 counts as 1, so that a float level with the line's top is still beside
    // it. For a line at 140 with a height of 20, float tops up to 159 are beside it.
    const bool besideLine = rect.y < lineTop + std::max(ExpectedLineHeight(line), 1);

    // Checked before the float is added: if the line ends earlier, the float belongs to a later
    // line and its position must be found anew there.
    if (line.mustBreakEarlier())
        return Fill::Overflowed;
    if (line.state == BreakState::LineStart) {
        // A further attempt at the line starts here and passes the float over, since it is marked
        // as placed.
        line.start = &anchor;
    } else if (besideLine && line.exceedsRoom(line.contentWidth() + size.width)) {
        // The result can be ignored, for the check above has ruled out an earlier break. The float
        // stays unplaced and is left for the next line.
        OfferBreakBefore(line, anchor);
        return Fill::Overflowed;
    }

    if (!TFloatBand_AddFloat(line.layout, *line.layer, rect, anchor.side))
        return Fill::Failed;
    layer.reference = line.layer;
    layer.x = rect.x;
    layer.y = rect.y;
    anchor.placed = true;
    // The float narrows what is left of the line. Items already taken keep their x, because it
    // counts from the line's start, which may move.
    if (besideLine)
        TLayout_FindLineRoom(line);
    return Fill::GoOn;
}

Fill TakeItem(TLineBuilder& line, TBox& item) {
    switch (item.kind) {
    case BoxKind::TextRun: return TLayout_MeasureTextRun(line, item.as<TTextRunBox>());
    case BoxKind::Inline: return TakeInlineStart(line, item.as<TInlineBox>());
    case BoxKind::InlineMark:
        // No style is computed here: the end relies on what was computed for the element when its
        // start was taken.
        TBox_SetInlineEndEdges(item.as<TInlineMarkBox>());
        return TakeEdge(line, item.as<TInlineMarkBox>(), BreakState::RightEdge);
    case BoxKind::LineBreak: return TakeLineBreak(line, item.as<TLineBreakBox>());
    case BoxKind::ListMarker:
    case BoxKind::ListMarkerImage: return TakeMarker(line, item.as<TMarkerItem>());
    case BoxKind::FloatAnchor: {
        auto& anchor = item.as<TFloatAnchorBox>();
        if (anchor.placed)
            return Fill::GoOn;
        if (!line.measuring)
            return PlaceFloat(line, anchor);
        MeasureFloat(line, anchor);
        return Fill::GoOn;
    }
    case BoxKind::PositionedAnchor:
        // Where the anchor would stand before alignment shifts the line; it takes no room itself.
        item.as<TPositionedAnchorBox>().position = {line.lineLeft + line.x(), line.lineY};
        return Fill::GoOn;
    default:
        return item.is<TAtomicItem>() ? TakeAtomicItem(line, item.as<TAtomicItem>()) : Fill::GoOn;
    }
}

// Built on ascent and descent, not on the line height: 12 and 4 with borders of 2 and padding of 6
// in total give 24.
int EdgeHeight(const FlowMetrics& style) {
    return style.ascent + style.descent + style.border.vertical() + style.padding.vertical();
}

}  // namespace

void TBox_SetInlineStartEdges(TInlineBox& start) {
    start.rect.width = start.flow->group2->edges().left;
    start.rect.height = EdgeHeight(*start.flow->group2);
}

void TBox_SetInlineEndEdges(TInlineMarkBox& end) {
    end.rect.width = end.flow->group2->edges().right;
    end.rect.height = EdgeHeight(*end.flow->group2);
}

void TLayout_FindLineRoom(TLineBuilder& line) {
    // Floats are in the layer's coordinates, the room in the area's. In an area at 50 that is 300
    // wide, a left float reaching 120 gives a left of 70 and a room of 230. Subtraction saturates
    // because a side without floats has an extreme value as its limit.
    const TSpanX limits =
        TFloatBand_FindAt(*line.layer, line.areaInLayer.y + line.lineY, ExpectedLineHeight(line));
    const int width = line.area.rect.width;
    const TSpanX room = TSpanX{0, width < 0 ? kUnboundedRoom : width}.narrowedTo(
        {SaturatingSub(limits.left, line.areaInLayer.x),
         SaturatingSub(limits.right, line.areaInLayer.x)});
    line.lineLeft = room.left;
    line.room = room.width();
}

Fill TLayout_FillLine(TLineBuilder& line, int indent) {
    // Resets just the progress; the line's place, its start and the marker flag outlive an
    // attempt.
    static_cast<TLineProgress&>(line) = {};
    line.pending = indent;
    TBox* last = nullptr;
    for (TBox* item = line.start; item; item = TLayout_NextItem(*item)) {
        if (const Fill result = TakeItem(line, *item); result != Fill::GoOn)
            return result;
        last = item;
    }
    if (line.mustBreakEarlier())
        return Fill::Overflowed;
    // Closes the last piece as well, so that the committed width and the widest piece take it in;
    // a trailing space is left out.
    TLayout_RecordBreak(line, {last, BreakKind::AfterItem});
    return Fill::ContentEnded;
}
