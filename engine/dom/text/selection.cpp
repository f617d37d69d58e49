#include "dom/text/selection.h"

#include <algorithm>

#include "base/strings/str_writer.h"
#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/frame_calls.h"
#include "layout/boxes/box_tree.h"
#include "layout/paint/hit_test.h"

namespace {

/// Gathers the selected pieces of text boxes, and the line breaks between them.
class SelectionCopy {
public:
    SelectionCopy(const TLayout& layout, std::string_view separator)
        : text_(*layout.text),
          separator_(separator),
          low_(std::min(layout.selection.start, layout.selection.end)),
          high_(std::max(layout.selection.start, layout.selection.end)) {}

    void addText(TTextSpan span) {
        const int32_t end = span.offset + span.length;
        const int32_t from = std::max(low_, span.offset);
        const std::string_view piece = text_.view(from, std::min(high_, end) - from);
        selectedPastLastText_ = !piece.empty() && high_ > end;
        if (piece.empty())
            return;
        for (int i = 0; i < pendingBreaks_ && !copy_.text().empty(); ++i)
            TStrWriter_WriteBytes(copy_, separator_);
        pendingBreaks_ = 0;
        TStrWriter_WriteBytes(copy_, piece);
    }
    void addLineBreak() {
        if (selectedPastLastText_)
            TStrWriter_WriteBytes(copy_, separator_);
    }
    void endParagraph() { ++pendingBreaks_; }

    /// What has been gathered, even when memory ran out on the way.
    TStrHandle finish() {
        copy_.failed = !copy_.handle;
        return copy_.finish();
    }

private:
    const TTextBuffer& text_;
    std::string_view separator_;
    int32_t low_;
    int32_t high_;
    TStrBuilder copy_;
    int pendingBreaks_ = 0;
    bool selectedPastLastText_ = false;
};

}  // namespace

void TSelection_Set(TLayout& layout, const TSelection& selection, bool repaint) {
    layout.flags.clear(LayoutFlag::FoundSelection);
    const TSelection old = std::exchange(layout.selection, selection);
    const bool looksTheSame = (old.isEmpty() && selection.isEmpty()) ||
                              (old.start == selection.start && old.end == selection.end);
    if (repaint && !looksTheSame)
        TDom_FrameCalls().repaint(*layout.frame);
}

void TSelection_Clear(TLayout& layout, bool repaint) {
    TSelection_Set(layout, {}, repaint);
}

void TSelection_SelectAll(TLayout& layout, bool repaint) {
    if (layout.text)
        TSelection_Set(layout, {0, static_cast<int32_t>(layout.text->bytes.size())}, repaint);
}

void TSelection_BeginAt(TLayout& layout, int x, int y) {
    TDom_FrameCalls().setSelectionFrame(*layout.domDocument->domFrame->domWindow->self,
                                        *layout.frame);
    if (const int32_t offset = THitTest_TextOffsetAt(layout, x, y); offset >= 0)
        layout.selection = {offset, offset};
}

void TSelection_ExtendTo(TLayout& layout, int x, int y) {
    const int32_t offset = THitTest_TextOffsetAt(layout, x, y);
    if (offset < 0)
        return;
    // A drag that began beside the text begins to select where it reaches some.
    const int32_t start = layout.selection.start;
    TSelection_Set(layout, {start == TSelection::kNone ? offset : start, offset}, true);
}

TStrHandle TSelection_CopyText(TLayout& layout, std::string_view separator) {
    TBox* root = TLayout_GetRootBox(layout);
    if (layout.selection.isEmpty() || !root || !layout.text)
        return nullptr;
    SelectionCopy copy{layout, separator};
    for (TBox* box = root; box; box = TNodePool_NextInOrder(box, root)) {
        const auto* area = box_cast<TInlineAreaBox>(box);
        if (!area || TBox_InlineAreaIsEmpty(*area))
            continue;
        for (const TBox* item : area->children()) {
            if (const auto* text = box_cast<TTextBox>(item))
                copy.addText(text->span);
            else if (item->is<TLineBreakBox>())
                copy.addLineBreak();
        }
        copy.endParagraph();
    }
    return copy.finish();
}
