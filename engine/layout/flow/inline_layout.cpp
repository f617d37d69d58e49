/*
 * Breaks the items of an inline area into lines, either to place them or to find how narrow and
 * how wide the area can be. Both passes undo what an earlier one left in the item tree, fill a
 * line through the shared TLineBuilder, split the text run at the break point and go on after the
 * line's last item. Placing also looks for room between the floats, makes line boxes and moves
 * down past them. Measuring has no layer and leaves the room unbounded, so it must not reach code
 * that positions floats.
 */
#include "layout/flow/inline_layout.h"

#include "layout/flow/float_bands.h"
#include "layout/flow/line_builder.h"

namespace {

/// Joins a text's runs into one again, and drops the fragments between them.
void ResetText(TLayout& layout, TTextBox& text) {
    // A fragment always goes before something, so the last child is a run.
    while (text.first() != text.last())
        TNodePool_FreeSubtree(layout.pool, text.first());
    text.first()->as<TTextRunBox>().span = text.span;
}

// Lines go first, since they point at items and fragments, some of which are freed below. The
// marks left on line breaks and floats are cleared too, or the next pass would skip those items.
void TLayout_ResetInlineArea(TLayout& layout, TInlineAreaBox& area) {
    TInlineArea_FreeLines(layout, area);
    for (TBox *item = area.first(), *next = nullptr; item; item = next) {
        next = item->next();
        if (auto* text = box_cast<TTextBox>(item))
            ResetText(layout, *text);
        else if (auto* start = box_cast<TInlineBox>(item))
            start->fragment = nullptr;
        else if (auto* lineBreak = box_cast<TLineBreakBox>(item))
            lineBreak->consumed = false;
        else if (auto* anchor = box_cast<TFloatAnchorBox>(item))
            anchor->placed = false;
        else if (item->is<TInlineFragmentBox>())
            TNodePool_FreeSubtree(layout.pool, item);
    }
}

/// Leaves what comes before the break point in its run, and gives the rest a new one.
bool TLayout_SplitTextRun(TLayout& layout, const TLineBreakPoint& point) {
    if (point.kind != BreakKind::InRun && point.kind != BreakKind::AtSeparator)
        return true;
    auto& run = point.item->as<TTextRunBox>();
    // With a run at offset 10 of length 11 and a break at 15, AtSeparator keeps 10 to 14 and
    // starts the rest at 16; InRun starts it at 15. A separator that ends the run leaves no rest,
    // so no box is made.
    const int restStart = point.offset + (point.kind == BreakKind::AtSeparator ? 1 : 0);
    const int end = run.span.offset + run.span.length;
    if (restStart < end) {
        auto* rest = TBox_New<TTextRunBox>(layout, run.up());
        if (!rest)
            return false;
        rest->flow = run.flow;
        rest->span = {restStart, end - restStart};
    }
    // Shortened after the new box exists, so that a failed allocation leaves the run whole.
    run.span.length = point.offset - run.span.offset;
    return true;
}

TBox& TLayout_LineEndItem(const TLineBreakPoint& point) {
    return point.kind == BreakKind::BeforeItem ? *TLayout_PreviousItem(*point.item) : *point.item;
}

int FirstLineIndent(const TInlineAreaBox& area) {
    return TBox_IsFirstInFlow(area) ? area.up()->as<TBlockBox>().group0->textIndent : 0;
}

/// Goes down to where the floats beside the line change. False when none narrows it.
bool MoveLineBelowFloats(TLineBuilder& line) {
    // At kMaxCoordinate the line can go no lower, and without this check the retry loop might not
    // end.
    if (line.room == line.area.rect.width || line.lineY == kMaxCoordinate)
        return false;
    const int distance = TFloatBand_NextRoom(*line.layer, line.areaInLayer.y + line.lineY,
                                             line.block.flow->group2->lineHeight);
    line.lineY = ClampCoordinate(line.lineY + distance);
    return distance > 0;
}

/// Fills the line at the first place where its content fits. What fits nowhere overflows, unless
/// the window fits pages to its width: then it is broken wherever it must be.
Fill FillLineWhereItFits(TLineBuilder& line, int indent) {
    Fill result{};
    do {
        TLayout_FindLineRoom(line);
        result = TLayout_FillLine(line, indent);
        const bool fits = line.committed <= line.room || line.state == BreakState::LineStart;
        if (result == Fill::Failed || fits)
            return result;
    } while (MoveLineBelowFloats(line));

    if (!TLayout_FitsToWidth(line.layout) || (line.breakInWords && line.ignoreKinsoku))
        return result;
    // The switches change for this one line and are put back even when filling fails. Floats
    // placed by earlier attempts are passed over.
    const bool breakInWords = std::exchange(line.breakInWords, true);
    const bool ignoreKinsoku = std::exchange(line.ignoreKinsoku, true);
    result = TLayout_FillLine(line, indent);
    line.breakInWords = breakInWords;
    line.ignoreKinsoku = ignoreKinsoku;
    return result;
}

void AdvancePast(TLineBuilder& line, const TLineBox& finished) {
    const int bottom = finished.rect.bottom();
    // The clearing distance counts from the line's bottom in the layer: with the bottom at 40, the
    // area at 100 and a cleared float ending at 170, it is 30 and the next line starts at 70.
    line.lineY =
        ClampCoordinate(bottom + TFloatBand_ClearDistance(*line.layer, line.areaInLayer.y + bottom,
                                                          line.clearAfter));
    line.start = TLayout_NextItem(*finished.lastItem);
    // Filling does not reset this flag, because a retry may start after the marker and not meet it
    // again.
    line.hasOutsideMarker = false;
}

/// How far below the area's top the floats that it anchors reach, with their margins.
int FloatsBottom(const TInlineAreaBox& area, int areaTop) {
    int bottom = 0;
    if (!area.holdsFloats)
        return bottom;
    for (const TBox* item : area.children()) {
        const auto* anchor = box_cast<TFloatAnchorBox>(item);
        if (!anchor || !anchor->placed)
            continue;
        const TBlockBox& block = TLayerBox_GetContent(*anchor->layer);
        bottom = std::max(bottom, ClampCoordinate(int64_t{anchor->layer->y} + block.rect.height +
                                                  block.margin.vertical() - areaTop));
    }
    return bottom;
}

}  // namespace

TLineBuilder::TLineBuilder(TLayout& owner, TInlineAreaBox& inlineArea, bool onlyMeasuring)
    : layout(owner),
      area(inlineArea),
      block(inlineArea.up()->as<TBlockBox>()),
      charset(TCharset_GetInfo(owner.text->textCharset)),
      measuring(onlyMeasuring),
      start(TLayout_EnterItem(inlineArea.first())) {
    const ViewSwitches switches = layout.options->frameCalls.viewSwitches(*layout.frame);
    const CssKeyword whiteSpace = block.group0->whiteSpace;
    preformatted = whiteSpace == CssKeyword::Pre;
    noWrap = whiteSpace != CssKeyword::Normal && !switches.has(ViewSwitch::FitToWidth);
    breakInWords = switches.has(ViewSwitch::NoWordWrap);
    ignoreKinsoku = switches.has(ViewSwitch::NoJapaneseLineBreaking);
}

bool TLayout_LayoutInlineArea(TLayout& layout, TInlineAreaBox& area, TBoxExtent& extent) {
    if (!layout.text)
        return false;
    TLayout_ResetInlineArea(layout, area);
    TLineBuilder line{layout, area, false};
    line.layer = TBox_FindAncestorOfKind<TLayerBox>(area);
    line.areaInLayer = TLayout_GetBoxOffset(area);

    int leftmost = 0;
    int rightmost = 0;
    for (int indent = FirstLineIndent(area); line.start; indent = 0) {
        // Kept from before filling, which may move line.start to a float; the line box must still
        // include what stands before it, such as an outside marker.
        TBox& first = *line.start;
        const Fill result = FillLineWhereItFits(line, indent);
        if (result == Fill::Failed)
            return false;
        // Content that ends with nothing on the line, such as trailing floats, gets no line box
        // and adds no height. An outside marker still needs a line to hang from.
        if (result == Fill::ContentEnded && line.state == BreakState::LineStart &&
            !line.hasOutsideMarker)
            break;
        if (!TLayout_SplitTextRun(layout, line.breakPoint))
            return false;
        const TLineBox* finished =
            TLayout_FinishLine(line, first, TLayout_LineEndItem(line.breakPoint), leftmost);
        if (!finished)
            return false;
        rightmost = std::max(rightmost, ClampCoordinate(finished->rect.right()));
        line.followsWrappedLine = result == Fill::Overflowed;
        AdvancePast(line, *finished);
    }

    TInlineArea_PackLines(layout, area);
    area.rect.height = line.lineY;
    area.floatsBottom = FloatsBottom(area, line.areaInLayer.y);
    // A negative width is an automatic one and becomes the furthest line end. With a fixed width
    // of 300, a line reaching 340 and an item at -12 give overhangs of 40 and 12.
    if (area.rect.width < 0)
        area.rect.width = rightmost;
    extent = {.right = std::max(rightmost - area.rect.width, 0), .left = -leftmost};
    return true;
}

bool TLayout_MeasureInlineArea(TLayout& layout, TInlineAreaBox& area, TWidthRange& widths) {
    if (!layout.text)
        return false;
    TLayout_ResetInlineArea(layout, area);
    TLineBuilder line{layout, area, true};

    int widestLine = 0;
    for (int indent = FirstLineIndent(area); line.start; indent = 0) {
        if (TLayout_FillLine(line, indent) == Fill::Failed ||
            !TLayout_SplitTextRun(layout, line.breakPoint))
            return false;
        widestLine = std::max(widestLine, line.committed);
        line.start = TLayout_NextItem(TLayout_LineEndItem(line.breakPoint));
    }
    // At the least width floats may stand under one another, at the greatest side by side. Where
    // lines may wrap, a widest piece of 60, a widest line of 200 and floats of 80 to 120 and 50 to
    // 90 give 80 and 410.
    widths.minimum =
        std::max(line.noWrap ? widestLine : line.widestPiece, line.floatWidths.minimum);
    widths.maximum =
        std::max(ClampCoordinate(widestLine + line.floatWidths.maximum), widths.minimum);
    return true;
}
