// Where a line may break within text.
#include <climits>

#include "base/charset/japanese_tables.h"
#include "base/strings/char_class.h"
#include "layout/canvas/doc_font.h"
#include "layout/flow/line_builder.h"

namespace {

constexpr int kDoubleByte = 2;
constexpr uint8_t kDelete = 0x7f;

/// One pass over a run. Characters are measured together, from one break opportunity to the next.
struct RunScan {
    TLineBuilder& line;
    TTextRunBox& run;
    const FlowMetrics& style;
    const char* text;  ///< the whole of the document's
    bool keepsSpaces;
    bool breaksInWords;
    int pendingStart = 0;
    int pendingCount = 0;
    bool atRunStart = true;  ///< nothing of the run has taken room yet
};

int MeasureText(const TLineBuilder& line, const FlowMetrics& style, std::string_view text) {
    return TCanvas_MeasureText(line.canvas(), *style.font, text, line.charset.id);
}

int SpaceWidth(RunScan& scan) {
    TLineBuilder& line = scan.line;
    if (line.spaceFlow != scan.run.flow) {
        line.spaceFlow = scan.run.flow;
        line.spaceWidth = MeasureText(line, scan.style, " ") + scan.style.wordSpacing;
    }
    return line.spaceWidth;
}

void TLayout_FlushPendingRun(RunScan& scan, int position) {
    if (scan.pendingCount == 0)
        return;
    const std::string_view piece{scan.text + scan.pendingStart, scan.text + position};
    scan.line.advance(MeasureText(scan.line, scan.style, piece) +
                      int64_t{scan.pendingCount} * scan.style.letterSpacing);
    scan.pendingCount = 0;
}

/// White space that was dropped at the start of a run must not be drawn.
void TLayout_TrimRunStart(RunScan& scan, int position) {
    if (scan.atRunStart) {
        TTextSpan& span = scan.run.span;
        span = {position, span.offset + span.length - position};
        scan.atRunStart = false;
    }
}

/// Notes that the line may break at `position`. True when it has to, here or earlier.
///
/// A line that is full up to here still goes on: an element's negative margin further on may give
/// room back. Whatever does take room overflows it, and the line then ends at this break.
bool TLayout_BreakOpportunity(RunScan& scan, int position, BreakKind kind) {
    TLineBuilder& line = scan.line;
    TLayout_FlushPendingRun(scan, position);
    if (line.mustBreakEarlier())
        return true;
    const bool beforeRun = kind == BreakKind::InRun && position == scan.run.span.offset;
    TLayout_RecordBreak(line, {&scan.run, beforeRun ? BreakKind::BeforeItem : kind, position});
    // A piece wider than the line, with nowhere earlier to break, overflows alone.
    return line.exceedsRoom(line.committed);
}

Fill TakeCharacter(RunScan& scan, int position, BreakState kind, bool mayBreakBefore) {
    TLayout_TrimRunStart(scan, position);
    if (mayBreakBefore && TLayout_BreakOpportunity(scan, position, BreakKind::InRun))
        return Fill::Overflowed;
    if (scan.pendingCount++ == 0)
        scan.pendingStart = position;
    scan.line.state = kind;
    return Fill::GoOn;
}

Fill TakeSpace(RunScan& scan, int position) {
    TLineBuilder& line = scan.line;
    if (line.state == BreakState::LineStart || line.state == BreakState::Space) {
        TLayout_FlushPendingRun(scan, position);
        return Fill::GoOn;
    }
    TLayout_TrimRunStart(scan, position);
    const int width = SpaceWidth(scan);
    if (line.tiedToNext()) {
        TLayout_FlushPendingRun(scan, position);
    } else {
        if (TLayout_BreakOpportunity(scan, position, BreakKind::AtSeparator))
            return Fill::Overflowed;
        line.gap = width;
    }
    line.advance(width);
    line.trailingSpace = width;
    line.state = BreakState::Space;
    return Fill::GoOn;
}

Fill TakeLineFeed(RunScan& scan, int position) {
    TLayout_TrimRunStart(scan, position);
    TLayout_FlushPendingRun(scan, position);
    if (scan.line.mustBreakEarlier())
        return Fill::Overflowed;
    TLayout_RecordBreak(scan.line, {&scan.run, BreakKind::AtSeparator, position});
    return Fill::Forced;
}

BreakState HalfWidthKanaClass(uint8_t byte);
bool MayBreakBeforeWide(BreakState before, BreakState character);

bool AppliesJapaneseRules(const TLineBuilder& line) {
    return !line.ignoreKinsoku && line.charset.converterIndex == Converter::Japanese;
}

bool IsWide(BreakState state) {
    return state == BreakState::Wide || state == BreakState::WideNotAtEnd ||
           state == BreakState::WideNotAtStart;
}

/// Half-width katakana and punctuation are single bytes of Shift_JIS, but they follow the rules of
/// their full-width forms.
bool IsRuledHalfWidth(const TLineBuilder& line, uint8_t byte) {
    constexpr uint8_t kFirst = 0xA1;
    constexpr uint8_t kLast = 0xDF;
    return AppliesJapaneseRules(line) && line.charset.id == Charset::ShiftJis && byte >= kFirst &&
           byte <= kLast;
}

Fill TLayout_ClassifySingleByte(RunScan& scan, int position) {
    const char c = scan.text[position];
    if (scan.keepsSpaces && c == '\n')
        return TakeLineFeed(scan, position);
    if (!scan.keepsSpaces && TChar_IsCtlOrSpace(c))
        return TakeSpace(scan, position);
    if (IsRuledHalfWidth(scan.line, static_cast<uint8_t>(c))) {
        const BreakState kind = HalfWidthKanaClass(static_cast<uint8_t>(c));
        return TakeCharacter(scan, position, kind, MayBreakBeforeWide(scan.line.state, kind));
    }
    const BreakState before = scan.line.state;
    bool mayBreak = before == BreakState::Word
                        ? scan.breaksInWords
                        : before != BreakState::Space && !scan.line.tiedToNext();
    BreakState kind = BreakState::Word;
    if (AppliesJapaneseRules(scan.line)) {
        // Full-width brackets and stops may have been rewritten as these.
        constexpr std::string_view kClosing = ")]}.,!?:;";
        constexpr std::string_view kOpening = "([{";
        if (kClosing.find(c) != kClosing.npos && IsWide(before))
            mayBreak = false;
        else if (kOpening.find(c) != kOpening.npos)
            kind = BreakState::WideNotAtEnd;
    }
    return TakeCharacter(scan, position, kind, mayBreak);
}

BreakState WideCharacterClass(const TLineBuilder& line, const char* character) {
    if (!AppliesJapaneseRules(line))
        return BreakState::Wide;
    switch (TCharset_SjisLineBreakClass(character[0], character[1])) {
    case LineBreakClass::NotAtLineStart: return BreakState::WideNotAtStart;
    case LineBreakClass::NotAtLineEnd: return BreakState::WideNotAtEnd;
    default: return BreakState::Wide;
    }
}

BreakState HalfWidthKanaClass(uint8_t byte) {
    // The stop, the closing bracket, the comma, the middle dot, the small kana, the prolonged sound
    // mark and the two voicing marks; the opening bracket.
    constexpr std::string_view kNotAtStart =
        "\xA1\xA3\xA4\xA5\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xB0\xDE\xDF";
    constexpr char kOpeningBracket = '\xA2';
    if (kNotAtStart.find(static_cast<char>(byte)) != kNotAtStart.npos)
        return BreakState::WideNotAtStart;
    return byte == static_cast<uint8_t>(kOpeningBracket) ? BreakState::WideNotAtEnd
                                                         : BreakState::Wide;
}

/// The line-start and line-end prohibitions of Japanese (JIS X 4051).
bool MayBreakBeforeWide(BreakState before, BreakState character) {
    if (character == BreakState::WideNotAtStart)
        return false;
    if (before == BreakState::WideNotAtEnd)
        return character == BreakState::WideNotAtEnd;
    return before != BreakState::LineStart && before != BreakState::Space &&
           before != BreakState::LeftEdge;
}

/// Greek and Cyrillic letters take two bytes in Shift_JIS, but their words break only where words
/// of Latin letters do.
bool IsWideLetter(const TLineBuilder& line, const char* character) {
    if (line.charset.id != Charset::ShiftJis)
        return false;
    const auto code = static_cast<uint16_t>(static_cast<uint8_t>(character[0]) << CHAR_BIT |
                                            static_cast<uint8_t>(character[1]));
    const char32_t c = TCharset_SjisCodeToUnicode(code).value_or(0);
    return (c >= U'Α' && c <= U'ω') || (c >= U'Ё' && c <= U'ё');
}

Fill TakeWordCharacter(RunScan& scan, int position) {
    const BreakState before = scan.line.state;
    const bool mayBreak = before == BreakState::Word
                              ? scan.breaksInWords
                              : before != BreakState::Space && !scan.line.tiedToNext();
    return TakeCharacter(scan, position, BreakState::Word, mayBreak);
}

Fill TLayout_ClassifyBreak(RunScan& scan, int position) {
    if (IsWideLetter(scan.line, scan.text + position))
        return TakeWordCharacter(scan, position);
    const BreakState kind = WideCharacterClass(scan.line, scan.text + position);
    return TakeCharacter(scan, position, kind, MayBreakBeforeWide(scan.line.state, kind));
}

/// Where the ASCII letters, digits and marks that go on from `position` inside a word end: none of
/// them offers a break, so they are counted together. Japanese rules and words that break anywhere
/// look at each one.
int PlainWordEnd(const RunScan& scan, int position, int end) {
    const TLineBuilder& line = scan.line;
    if (line.state != BreakState::Word || scan.breaksInWords || AppliesJapaneseRules(line))
        return position;
    const auto plain = [&](uint8_t byte) {
        return byte > ' ' && byte < kDelete && !TCharsetInfo_IsLeadByte(line.charset, byte);
    };
    while (position < end && plain(static_cast<uint8_t>(scan.text[position])))
        ++position;
    return position;
}

void TakeWordBytes(RunScan& scan, int position, int end) {
    TLayout_TrimRunStart(scan, position);
    if (scan.pendingCount == 0)
        scan.pendingStart = position;
    scan.pendingCount += end - position;
}

/// A lead byte without its trail byte is taken as a character of its own.
Fill ScanCharacters(RunScan& scan, int position, int end) {
    const TCharsetInfo& charset = scan.line.charset;
    while (position < end) {
        if (const int wordEnd = PlainWordEnd(scan, position, end); wordEnd > position) {
            TakeWordBytes(scan, position, wordEnd);
            position = wordEnd;
            continue;
        }
        const bool wide = TCharsetInfo_IsLeadByte(charset, scan.text[position]) &&
                          position + 1 < end &&
                          TCharsetInfo_IsTrailByte(charset, scan.text[position + 1]);
        const Fill result = wide ? TLayout_ClassifyBreak(scan, position)
                                 : TLayout_ClassifySingleByte(scan, position);
        if (result != Fill::GoOn)
            return result;
        position += wide ? kDoubleByte : 1;
    }
    TLayout_TrimRunStart(scan, end);
    TLayout_FlushPendingRun(scan, end);
    return scan.line.mustBreakEarlier() ? Fill::Overflowed : Fill::GoOn;
}

}  // namespace

Fill TLayout_MeasureTextRun(TLineBuilder& line, TTextRunBox& run) {
    const FlowMetrics& style = *run.flow->group2;
    RunScan scan{
        .line = line,
        .run = run,
        .style = style,
        .text = line.layout.text->bytes.text().data(),
        .keepsSpaces = line.preformatted || run.up()->as<TTextBox>().keepsSpaces,
        .breaksInWords = line.breakInWords || (line.preformatted && !line.noWrap),
    };
    run.rect = {line.x(), line.lineY, 0, style.ascent + style.descent};
    const Fill result = ScanCharacters(scan, run.span.offset, run.span.offset + run.span.length);
    run.rect.width = std::max(line.x() - run.rect.x, 0);
    return result;
}
