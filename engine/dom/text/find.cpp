// Finding text in the page. A match may span text boxes, but never two inline areas.
#include <algorithm>
#include <optional>

#include "base/charset/character.h"
#include "base/strings/str.h"
#include "dom/frame_calls.h"
#include "dom/text/selection.h"
#include "layout/boxes/box_tree.h"
#include "layout/viewport.h"

namespace {

/// A place in the text of an inline area.
class AreaCursor {
public:
    AreaCursor(const TTextBuffer& text, const TInlineAreaBox& area) : text_(&text) {
        enter(area.first());
    }

    bool atEnd() const { return !box_; }
    const TTextBox& box() const { return *box_; }
    int32_t offset() const { return offset_; }

    // Needs a current box, so callers test atEnd first. The view stops where the box ends, so a
    // character is not decoded across two boxes.
    std::string_view character() const {
        const std::string_view rest =
            text_->view(offset_, box_->span.offset + box_->span.length - offset_);
        // At least one byte is taken even if the decoder consumes none, or advance would stay in
        // place forever.
        return rest.substr(
            0, std::max<size_t>(TCharset_DecodeChar(text_->textCharset, rest).consumed, 1));
    }
    void advance() {
        offset_ += static_cast<int32_t>(character().size());
        if (offset_ >= box_->span.offset + box_->span.length)
            enter(box_->next());
    }

private:
    // Skips empty text boxes too, because character needs a byte to read. Offsets count in the
    // whole text buffer, so entering a box jumps to the start of its span. When no box is left,
    // box_ becomes null, which marks the end.
    void enter(const TBox* item) {
        while (item && !(item->is<TTextBox>() && item->as<TTextBox>().span.length > 0))
            item = item->next();
        box_ = box_cast<TTextBox>(item);
        if (box_)
            offset_ = box_->span.offset;
    }

    const TTextBuffer* text_;
    const TTextBox* box_ = nullptr;
    int32_t offset_ = 0;
};

struct Match {
    TSelection range;
    const TTextBox* firstBox;
};

struct Search {
    std::string_view pattern;
    bool ignoreCase;
    bool backward;
    /// Forward, matches start at or after this offset; backward, before it.
    int32_t bound;

    bool admits(int32_t start) const { return backward ? start < bound : start >= bound; }
    bool prefers(int32_t start, const Match& best) const {
        return backward ? start > best.range.start : start < best.range.start;
    }
};

// The cursor is a copy, so a failed trial does not move the caller's place. It must not be at the
// end, as its box is read at once.
std::optional<Match> MatchAt(AreaCursor cursor, const Search& search) {
    Match match{{cursor.offset(), cursor.offset()}, &cursor.box()};
    for (std::string_view rest = search.pattern; !rest.empty(); cursor.advance()) {
        if (cursor.atEnd())
            return std::nullopt;
        const std::string_view character = cursor.character();
        // Near the end of the pattern this may be shorter than the character, and then the two
        // compare unequal.
        const std::string_view wanted = rest.substr(0, character.size());
        // Only characters of one byte are compared without case; longer ones must agree byte for
        // byte.
        const bool foldsCase = search.ignoreCase && character.size() == 1;
        if (foldsCase ? !TStr_EqualsNoCase(character, wanted) : character != wanted)
            return std::nullopt;
        rest.remove_prefix(character.size());
        // Spans of neighbouring boxes may lie apart, so the end comes from the last character
        // matched, not from the pattern's length. With "ab" at 10 and "cd" at 20, "abcd" gives the
        // range 10 to 22.
        match.range.end = cursor.offset() + static_cast<int32_t>(character.size());
    }
    return match;
}

// Floats and positioned elements are out of order in the box tree, so every area is asked.
std::optional<Match> FindNearest(const TLayout& layout, const Search& search) {
    std::optional<Match> best;
    const TBox* root = TLayout_GetRootBox(layout);
    for (const TBox* box = root; box; box = TNodePool_NextInOrder(box, root)) {
        const auto* area = box_cast<TInlineAreaBox>(box);
        if (!area)
            continue;
        for (AreaCursor cursor{*layout.text, *area}; !cursor.atEnd(); cursor.advance()) {
            // Starts that are out of bounds or no nearer than the best match are skipped before
            // the costlier comparison.
            if (!search.admits(cursor.offset()) ||
                (best && !search.prefers(cursor.offset(), *best)))
                continue;
            if (const auto match = MatchAt(cursor, search))
                best = match;
        }
    }
    return best;
}

constexpr int32_t kPastAllText = INT32_MAX;

int32_t FirstBound(const TLayout& layout, Flags<FindOption> options) {
    const bool backward = options.has(FindOption::Backward);
    if (options.has(backward ? FindOption::FromEnd : FindOption::FromStart))
        return backward ? kPastAllText : 0;
    // Starting from the far side admits no match at all, so only the second pass for WrapAround
    // can find one.
    if (options.has(backward ? FindOption::FromStart : FindOption::FromEnd))
        return backward ? 0 : kPastAllText;
    // After a match at 40, the next forward search starts at 41 and does not find it again.
    // Backward needs no such step, since a bound of 40 already excludes 40.
    const bool skipsLastMatch = !backward && layout.flags.has(LayoutFlag::FoundSelection);
    return std::max(layout.selection.start, 0) + (skipsLastMatch ? 1 : 0);
}

TRect RectOfRunAt(const TLayout& layout, const TTextBox& text, int32_t offset) {
    TRect rect;
    for (const TBox* child : text.children()) {
        const auto* run = box_cast<TTextRunBox>(child);
        // Later runs overwrite earlier ones, which relies on runs being in text order: with runs
        // at 0, 30 and 60, offset 45 ends with the one at 30. The rectangle stays empty if none
        // qualifies.
        if (run && run->span.offset <= offset) {
            const TPoint origin = TLayout_GetBoxOrigin(layout, *run);
            rect = run->rect;
            TRect_Offset(rect, origin.x, origin.y);
        }
    }
    return rect;
}

void Reveal(TLayout& layout, const Match& match) {
    const TRect rect = RectOfRunAt(layout, *match.firstBox, match.range.start);
    const TRect visible = TView_GetVisibleContentRect(*layout.view);
    // The view moves only when the run is not wholly visible, and then the run's corner goes to
    // the middle.
    if (!TRect_ContainsRect(visible, rect))
        TDom_FrameCalls().scrollViewTo(*layout.view, rect.x - visible.width / 2,
                                       rect.y - visible.height / 2);
    TSelection_Set(layout, match.range, true);
    // Tells FirstBound that the selection is a match to step past.
    layout.flags.set(LayoutFlag::FoundSelection);
}

}  // namespace

bool TFind_Next(TLayout& layout, std::string_view text, Flags<FindOption> options) {
    if (text.empty() || !layout.text)
        return false;
    Search search{text, options.has(FindOption::IgnoreCase), options.has(FindOption::Backward),
                  FirstBound(layout, options)};
    std::optional<Match> match = FindNearest(layout, search);
    if (!match && options.has(FindOption::WrapAround)) {
        // This bound admits every start, so the second pass may return the match that is already
        // selected when it is the only one.
        search.bound = search.backward ? kPastAllText : 0;
        match = FindNearest(layout, search);
    }
    if (match)
        Reveal(layout, *match);
    return match.has_value();
}
