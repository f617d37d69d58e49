// Painting the lines of an inline area, item by item. Every `rect` is the item's, in the view.
#include <algorithm>

#include "layout/flow/list_marker.h"
#include "layout/images/doc_images.h"
#include "layout/images/image_drawing.h"
#include "layout/paint/paint_context.h"
#include "layout/paint/run_text.h"

namespace {

constexpr TColor kSelectionBackground = 0x800000;
constexpr TColor kFocusedLinkBackground = 0x0000FF;
constexpr int kFocusFrameWidth = 3;

bool SelectsImages(const TPaintContext& context) {
    return context.layout.flags.has(LayoutFlag::ImageSelection);
}

// Either BlinkOver or the DisplayOff switch keeps blinking content on show. The decoration is
// tested first, so content that does not blink costs no call to the frame.
bool IsBlinkedOut(const TPaintContext& context, const TFlowBox& flow) {
    return flow.decoration.has(TextDecoration::Blink) &&
           !flow.decoration.has(TextDecoration::BlinkOver) &&
           context.layout.options->frameCalls.isBlinkedOut(*context.layout.document) &&
           !context.layout.options->frameCalls.viewSwitches(context.frame)
                .has(ViewSwitch::DisplayOff);
}

// A run without extra spacing goes out in one call. A spaced one is drawn character by character,
// each placed by the advance of the one before, so that the text fills the widths that were
// measured for it.
void DrawText(const TPaintContext& context, const TFlowBox& flow, const RunText& run,
              std::string_view part, TRect rect, TColor color) {
    THostFont* font = flow.group2->hostFont;
    if (!run.isSpaced()) {
        TCanvas_DrawText(context.canvas, font, part, run.charset(), rect, color);
        return;
    }
    while (!part.empty()) {
        const std::string_view character = run.takeCharacter(part);
        const int advance = run.measure(character);
        // Negative spacing makes the advance narrower than the character. With an advance of 6 and
        // a spacing of -2 the rectangle is 8 wide, yet the next character starts only 6 further
        // on.
        rect.width = std::max(advance, advance - flow.group2->letterSpacing);
        // A space has nothing to draw, but it still moves the place for what follows.
        if (character != " ")
            TCanvas_DrawText(context.canvas, font, character, run.charset(), rect, color);
        TRect_Offset(rect, advance, 0);
    }
}

/// Draws the run in up to three pieces: before the selection, in it and after it.
void TPaint_PaintText(const TPaintContext& context, const TTextRunBox& box, const TRect& rect,
                      TColor color) {
    const RunText run{context.layout, box, context.canvas};
    const TSelection& selection = context.layout.selection;
    const auto within = [&](int32_t offset) -> size_t {
        // Document offsets become offsets in the run, held to its ends. For a run at 100 of length
        // 20, a selection from 110 to 150 gives 10 and 20, so the last piece is empty. A selection
        // wholly before or after the run gives two equal offsets and no selected piece. The clamp
        // needs a length that is not negative, which TPaint_PaintTextRun sees to.
        return selection.isEmpty() ? 0 : std::clamp(offset - box.span.offset, 0, box.span.length);
    };
    // A selection may run backwards, with its start after its end, hence the minimum and maximum.
    const size_t from = within(std::min(selection.start, selection.end));
    const size_t to = within(std::max(selection.start, selection.end));
    const std::string_view text = run.text();

    TRect place = rect;
    const auto drawPiece = [&](std::string_view piece, bool selected) {
        if (piece.empty())
            return;
        // An uncut run keeps the width that layout gave it; only the pieces of a divided one are
        // measured again.
        place.width = piece.size() == text.size() ? rect.width : run.measure(piece);
        context.fill(place, selected ? kSelectionBackground : kNoColor);
        DrawText(context, *box.flow, run, piece, place, selected ? kWhite : color);
        TRect_Offset(place, place.width, 0);
    };
    // The order matters, since each piece that is drawn moves `place` to where the next one
    // begins.
    drawPiece(text.substr(0, from), false);
    drawPiece(text.substr(from, to - from), true);
    drawPiece(text.substr(to), false);
}

void TPaint_PaintTextRun(const TPaintContext& context, const TTextRunBox& run, const TRect& rect) {
    if (run.span.length <= 0)
        return;
    const TFlowBox& flow = *run.flow;
    TColor color = flow.color;
    // While images are being selected, focused links keep their normal colors. Otherwise the hook,
    // if there is one, is handed both defaults and can replace them before they are used.
    if (flow.decoration.has(TextDecoration::FocusedLink) && !SelectsImages(context)) {
        color = kWhite;
        TColor highlight = kFocusedLinkBackground;
        if (const auto choose = context.layout.options->chooseHighlightColors)
            choose(color, highlight);
        context.fill(rect, highlight);
    }
    // This comes after the highlight, so a focused link that blinks keeps its background while its
    // text and lines are gone.
    if (IsBlinkedOut(context, flow))
        return;
    TPaint_PaintText(context, run, rect, color);
    // The lines are one unit thick and lie over the text. In a run 16 high they are at depth 15
    // for the underline, 0 for the overline and 8 for the line through.
    const auto drawLine = [&](int depth, TColor lineColor) {
        context.fill({rect.x, SaturatingAdd(rect.y, depth), rect.width, 1}, lineColor);
    };
    drawLine(rect.height - 1, flow.underlineColor);
    drawLine(0, flow.group3->overlineColor);
    drawLine(rect.height / 2, flow.group3->lineThroughColor);
}

// Works outwards from the content: with a border of 1 and a padding of 4, the border box starts 5
// outside it on each side.
void DrawItemBorder(const TPaintContext& context, const TAtomicItem& item, const TRect& content) {
    const FlowMetrics& style = *item.flow->group2;
    context.drawBorder(TRect_Around(content, style.border + style.padding), style.border,
                       item.flow->group3->skin.border);
}

// In image selection the mark follows the current image alone, and the state of a link around it
// does not count.
bool HasFocusMark(const TPaintContext& context, const TReplacedBox& box) {
    if (SelectsImages(context))
        return context.layout.images->currentImage == box.image;
    return box.flow->decoration.hasAny(TextDecoration::FocusedLink | TextDecoration::Active);
}

// Paints from the bottom up: background, image, border, focus frame. `content` is a copy because
// the frame is drawn in a smaller rectangle, which the border must not use.
void TPaint_PaintReplaced(const TPaintContext& context, const TReplacedBox& box, TRect content) {
    TDocImages& images = *context.layout.images;
    // Only an image that meets the visible part of the view has its pending state cleared here;
    // the drawing below does not depend on it.
    if (TRect_Intersect(content, TView_GetVisibleRect(*context.layout.view)))
        TImageUse_ClearPending(images, *box.image);
    context.drawBackground(TRect_Around(content, box.flow->group2->padding),
                           box.flow->group3->skin);
    TImageUse_Draw(images, context.canvas, *box.image, content);
    DrawItemBorder(context, box, content);
    if (HasFocusMark(context, box)) {
        TRect_Inset(content, kFocusFrameWidth, kFocusFrameWidth);
        TCanvas_DrawFocusFrame(context.canvas, content, kFocusFrameWidth);
    }
}

// The control is a native window, so nothing is drawn on the canvas for it; the window is shown at
// the content rectangle. Without a control only the item's border appears.
void TPaint_PaintControl(const TPaintContext& context, const TControlBox& box,
                         const TRect& content) {
    if (box.control)
        context.layout.options->nativeWindows.showControl(context.frame, *box.control, content);
}

void TPaint_PaintSubDoc(const TPaintContext& context, const TSubDocBox& box, const TRect& content) {
    if (box.window)
        context.layout.options->nativeWindows.showFrameWindow(*box.window, content);
}

void TPaint_PaintPlugin(const TPaintContext& context, const TPluginBox& box, const TRect& content) {
    if (box.instance)
        context.layout.options->nativeWindows.showPlugin(context.frame, *box.instance, content);
}

void PaintAtomicItem(const TPaintContext& context, const TAtomicItem& item, const TRect& content) {
    switch (item.kind) {
    // This returns because a replaced box has already drawn its border, beneath the focus frame.
    // The kinds that break share the border below.
    case BoxKind::Replaced: TPaint_PaintReplaced(context, item.as<TReplacedBox>(), content); return;
    case BoxKind::Control: TPaint_PaintControl(context, item.as<TControlBox>(), content); break;
    case BoxKind::SubDoc: TPaint_PaintSubDoc(context, item.as<TSubDocBox>(), content); break;
    case BoxKind::Plugin: TPaint_PaintPlugin(context, item.as<TPluginBox>(), content); break;
    default: return;  // An inline block is painted from its own layer.
    }
    DrawItemBorder(context, item, content);
}

// Leaving an item unpainted does not take its native window off the screen, so a hidden item has
// to have its window hidden explicitly. Items without a window need nothing.
void HideNativeWindow(const TPaintContext& context, const TInlineItem& item) {
    TDocument& document = *context.layout.document;
    const TNativeWindowCalls& windows = context.layout.options->nativeWindows;
    if (const auto* box = box_cast<TControlBox>(&item); box && box->control)
        windows.hideControl(document, *box->control);
    if (const auto* box = box_cast<TSubDocBox>(&item); box && box->window)
        windows.hideFrameWindow(document, *box->window);
    if (const auto* box = box_cast<TPluginBox>(&item); box && box->instance)
        windows.hidePlugin(*box->instance);
}

/// The left or the right end of an inline element: its padding and its border on that side.
void TPaint_PaintInline(const TPaintContext& context, const TInlineItem& edge, TRect rect) {
    const FlowMetrics& style = *edge.flow->group2;
    TEdges border = style.border;
    // The left end skips its margin and has no right border, as the element goes on there. At x
    // 50, with a margin of 4, a border of 2 and a padding of 6, it covers 54 to 62.
    if (edge.is<TInlineBox>()) {
        TRect_Offset(rect, style.margin.left, 0);
        rect.width = border.left + style.padding.left;
        border.right = 0;
    } else {
        rect.width = border.right + style.padding.right;
        border.left = 0;
    }
    if (rect.width == 0 || rect.height == 0)
        return;
    context.fill(TRect_Inside(rect, border), edge.flow->group3->skin.backgroundColor);
    context.drawBorder(rect, border, edge.flow->group3->skin.border);
}

// The stretch between the two ends has only top and bottom borders; the side borders belong to the
// ends, which TPaint_PaintInline draws.
void TPaint_PaintInlineFragment(const TPaintContext& context, const TInlineItem& fragment,
                                const TRect& rect) {
    const TEdges& border = fragment.flow->group2->border;
    context.drawSkin(rect, {.top = border.top, .bottom = border.bottom},
                     fragment.flow->group3->skin);
}

void TPaint_PaintListMarker(const TPaintContext& context, const TMarkerItem& marker,
                            const TRect& rect) {
    const TFlowBox& flow = *marker.flow;
    if (marker.type == CssKeyword::None || IsBlinkedOut(context, flow))
        return;
    if (TListMarker_IsGlyph(marker.type)) {
        TCanvas_DrawListMarker(context.canvas, TListMarker_GetGlyph(marker.type), rect, flow.color);
        return;
    }
    TMarkerTextBuffer buffer;
    TCanvas_DrawText(context.canvas, flow.group2->hostFont,
                     TListMarker_FormatText(marker.type, marker.value, buffer), Charset::Latin1,
                     rect, flow.color);
}

void TPaint_PaintListMarkerImage(const TPaintContext& context, const TListMarkerImageBox& marker,
                                 const TRect& rect) {
    TDocImages& images = *context.layout.images;
    TImageUse_ClearPending(images, *marker.image);
    // When the image cannot be drawn, the marker falls back to its ordinary glyph or text.
    if (!TImageUse_DrawMarker(images, context.canvas, *marker.image, rect))
        TPaint_PaintListMarker(context, marker, rect);
}

void TPaint_PaintInlineItem(const TPaintContext& context, const TInlineItem& item,
                            ViewOrigin origin) {
    // Visibility is tested for each item by its own flow, so a visible item is still painted
    // beside a hidden one.
    if (!item.flow->group3->skin.isVisible()) {
        HideNativeWindow(context, item);
        return;
    }
    const TRect rect = origin.place(item.rect);
    switch (item.kind) {
    case BoxKind::TextRun: TPaint_PaintTextRun(context, item.as<TTextRunBox>(), rect); break;
    case BoxKind::Inline:
    case BoxKind::InlineMark: TPaint_PaintInline(context, item, rect); break;
    case BoxKind::InlineFragment: TPaint_PaintInlineFragment(context, item, rect); break;
    case BoxKind::ListMarker: TPaint_PaintListMarker(context, item.as<TMarkerItem>(), rect); break;
    case BoxKind::ListMarkerImage:
        TPaint_PaintListMarkerImage(context, item.as<TListMarkerImageBox>(), rect);
        break;
    // Whatever has no case above is taken to be a TAtomicItem, so a new kind that is not one needs
    // its own case. Atomic items are placed by their content rectangle, and their padding and
    // border are added around it.
    default:
        PaintAtomicItem(context, item.as<TAtomicItem>(),
                        origin.place(item.as<TAtomicItem>().contentRect()));
        break;
    }
}

// Markers and negative indents hang outside a line's rectangle, so only its height counts.
void TPaint_PaintLine(const TPaintContext& context, const TLineBox& line, ViewOrigin origin) {
    // The sides are taken from the painted area, so a line is left out only for its vertical
    // place. Its items are then not visited at all, and their native windows are neither shown nor
    // hidden.
    const TRect rect = origin.place(line.rect);
    if (!context.mayShow({context.area.x, rect.y, context.area.width, rect.height}))
        return;
    for (const TBox* box : TLineBox_Items(line)) {
        if (const auto* item = box_cast<TInlineItem>(box))
            TPaint_PaintInlineItem(context, *item, origin);
    }
}

}  // namespace

void TPaint_PaintInlineArea(const TPaintContext& context, const TInlineAreaBox& area,
                            ViewOrigin origin) {
    for (const TLineBox& line : TInlineArea_Lines(area))
        TPaint_PaintLine(context, line, origin);
}
