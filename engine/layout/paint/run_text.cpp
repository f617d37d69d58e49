/*
 * Splits a run's text into characters of one or two bytes and measures parts of it, adding letter
 * and word spacing to the width that the canvas reports.
 */
#include "layout/paint/run_text.h"

#include "layout/boxes/inline_boxes.h"
#include "layout/canvas/doc_font.h"
#include "layout/layout.h"

RunText::RunText(const TLayout& layout, const TTextRunBox& run, const TCanvas& canvas)
    : canvas_(canvas),
      style_(*run.flow->group2),
      charset_(TCharset_GetInfo(layout.text->textCharset)),
      text_(layout.text->view(run.span)),
      keepsSpaces_(run.up()->as<TTextBox>().keepsSpaces) {}

bool RunText::isSpaced() const {
    return style_.letterSpacing != 0 || style_.wordSpacing != 0;
}

std::string_view RunText::takeCharacter(std::string_view& rest) const {
    // A lead byte without a trail byte after it is taken alone, and an empty rest yields an empty
    // character.
    const bool pair = rest.size() > 1 && TCharsetInfo_IsLeadByte(charset_, rest[0]) &&
                      TCharsetInfo_IsTrailByte(charset_, rest[1]);
    const std::string_view character = rest.substr(0, pair ? 2 : 1);
    rest.remove_prefix(character.size());
    return character;
}

int RunText::measure(std::string_view part) const {
    int64_t width = TCanvas_MeasureText(canvas_, *style_.font, part, charset());
    // The last character gets its spacing too: with letter spacing 2 and word spacing 5, "a b"
    // gains 9, or 6 when spaces are kept.
    while (isSpaced() && !part.empty())
        width +=
            takeCharacter(part) == " " && !keepsSpaces_ ? style_.wordSpacing : style_.letterSpacing;
    return ClampCoordinate(width);
}
