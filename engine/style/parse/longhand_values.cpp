/*
 * Reads the value of one longhand from the tokens. TCss_ParseLonghand picks a reader by the
 * property's grammar, and ParseSimple serves the plain ones with whatever keywords, lengths,
 * colours, URLs or strings the property's info accepts. Readers may fail halfway, since
 * TCss_ParseLonghand then puts the tokens back. An empty result means either no such value or no
 * memory, and the context's outOfMemory flag tells the two apart.
 */
#include "style/parse/longhand_values.h"

#include <algorithm>
#include <cmath>

#include "base/strings/keyword_table.h"
#include "style/cascade/style_sheet.h"

namespace {

using Entry = std::optional<TCssDeclEntry>;

constexpr float kWholePercent = 100;

struct SystemColor {
    std::string_view name;
    TColor color;
};

constexpr SystemColor kSystemColors[] = {
    {"ActiveBorder", 0xC0C0C0},   {"ActiveCaption", 0x000080},   {"AppWorkspace", 0x808080},
    {"Background", 0x008080},     {"ButtonFace", 0xC0C0C0},      {"ButtonHighlight", 0xFFFFFF},
    {"ButtonShadow", 0x808080},   {"ButtonText", 0x000000},      {"CaptionText", 0xFFFFFF},
    {"GrayText", 0x808080},       {"Highlight", 0x000080},       {"HighlightText", 0xFFFFFF},
    {"InactiveBorder", 0xC0C0C0}, {"InactiveCaption", 0x808080}, {"InactiveCaptionText", 0xC0C0C0},
    {"InfoBackground", 0xFFFFE1}, {"InfoText", 0x000000},        {"Menu", 0xC0C0C0},
    {"MenuText", 0x000000},       {"Scrollbar", 0xC0C0C0},       {"ThreeDDarkShadow", 0x000000},
    {"ThreeDFace", 0xC0C0C0},     {"ThreeDHighlight", 0xFFFFFF}, {"ThreeDLightShadow", 0xDFDFDF},
    {"ThreeDShadow", 0x808080},   {"Window", 0xFFFFFF},          {"WindowFrame", 0x000000},
    {"WindowText", 0x000000},
};
constexpr TStrHash kSystemColorsByName{kSystemColors};

std::optional<TColor> NamedColor(std::string_view name) {
    // The general colour names are tried first, so they win over a system colour of the same name.
    if (const std::optional<TColor> color = TCss_LookupColorName(name))
        return color;
    const SystemColor* system = TStrHash_FindNoCase(kSystemColorsByName, name);
    return system ? std::optional{system->color} : std::nullopt;
}

std::optional<TColor> HexColor(std::string_view digits) {
    // Three digits are the short form, in which each digit counts twice: "f80" is read as ff, 88,
    // 00 and gives 0xFF8800. Other lengths are no colour, and that includes the empty word of an
    // overlong token.
    const bool doubled = digits.size() == std::string_view{"rgb"}.size();
    if (!doubled && digits.size() != std::string_view{"rrggbb"}.size())
        return std::nullopt;
    TColor color = 0;
    for (char digit : digits) {
        if (!TChar_HasClass(digit, CharClass::XDigit))
            return std::nullopt;
        color = color * kHex + TChar_DigitValue(digit);
        if (doubled)
            color = color * kHex + TChar_DigitValue(digit);
    }
    return color;
}

// Leaves the tokens on the closing parenthesis, or at the end of a text that leaves it out.
std::optional<TColor> RgbColor(CssTokenizer& tokens) {
    tokens.advance();
    // The first channel decides between numbers and percentages, and the others must match:
    // "rgb(10, 20%, 0)" fails at the second.
    const CssTokenType type = tokens.token().type;
    if (type != CssTokenType::Number && type != CssTokenType::Percentage)
        return std::nullopt;
    constexpr float kFull = UINT8_MAX;
    std::array<uint8_t, 3> channels{};
    for (uint8_t& channel : channels) {
        // The address test spares the first channel the comma that the other two need.
        if ((&channel != channels.data() && !tokens.accept(',')) || !tokens.at(type))
            return std::nullopt;
        const float number = tokens.token().number;
        // 50% becomes 50 * 255 / 100 = 127.5, which rounds to 128.
        const float level = type == CssTokenType::Number ? number : number * kFull / kWholePercent;
        // Out of range levels are clamped before the cast: 300 gives 255 and -5 gives 0.
        channel = static_cast<uint8_t>(std::lround(std::clamp(level, 0.0f, kFull)));
        tokens.advance();
    }
    if (!tokens.at(')') && !tokens.at(CssTokenType::End))
        return std::nullopt;
    return TColor_FromRgb(channels[0], channels[1], channels[2]);
}

// Leaves the tokens in place; ReadLength steps over what was found.
std::optional<CssLength> PeekLength(CssParseContext& context, Flags<CssAccept> accepts) {
    const CssToken& token = context.tokens.token();
    // Comes first, so that the sign is checked for percentages and bare numbers as well as for
    // lengths.
    if (token.number < 0 && !accepts.has(CssAccept::Negative))
        return std::nullopt;
    if (token.type == CssTokenType::Percentage && accepts.has(CssAccept::Percent))
        return CssLength{token.number, CssUnit::Percent};
    // Tested before lengths: where a property accepts both, a bare 0 is a plain number and not 0
    // pixels.
    if (token.type == CssTokenType::Number && accepts.has(CssAccept::Number))
        return CssLength{token.number, CssUnit::None};
    if (!accepts.has(CssAccept::Length))
        return std::nullopt;
    // Zero needs no unit. Other bare numbers count as pixels just where the context allows it.
    if (token.type == CssTokenType::Number && (token.number == 0 || context.bareNumbersArePixels))
        return CssLength{token.number, CssUnit::Px};
    if (token.type == CssTokenType::Dimension) {
        // The scale converts the number to the unit that is stored: with a scale of 10, 2.5 would
        // become 25. An unknown unit makes the value invalid.
        if (const TCssUnitInfo* unit = TCssUnit_FindName(context.tokens.word()))
            return CssLength{token.number * unit->scale, unit->unit};
    }
    return std::nullopt;
}

std::optional<CssLength> ReadLength(CssParseContext& context, Flags<CssAccept> accepts) {
    const std::optional<CssLength> length = PeekLength(context, accepts);
    if (length)
        context.tokens.advance();
    return length;
}

Entry KeptText(CssParseContext& context, CssProp property, std::string_view text) {
    TAtom* atom = TStyleSheet_KeepText(*context.parser.sheet, text);
    // A null atom counts as a lack of memory.
    if (!context.allocated(atom))
        return std::nullopt;
    return TCssDeclEntry::OfText(property, CssValueKind::Text, atom);
}

// A URL that leads nowhere is still valid CSS: it stands for no image.
Entry KeptUrl(CssParseContext& context, CssProp property, std::string_view text) {
    TAtom* url = nullptr;
    const Status status = TCssParser_KeepUrl(context, text, url);
    // Just a lack of memory makes the value fail here. Any other bad status falls through to the
    // keyword "none" below.
    if (!context.allocated(status != Status::OutOfMemory))
        return std::nullopt;
    return status == Status::Ok ? TCssDeclEntry::OfText(property, CssValueKind::Url, url)
                                : TCssDeclEntry::OfKeyword(property, CssKeyword::None);
}

Entry ParseSimple(CssParseContext& context, const TCssPropInfo& info) {
    CssTokenizer& tokens = context.tokens;
    // A number such as 400 also comes back as a weight keyword. A property that does not list that
    // keyword goes on and may still read the number as a length.
    if (const CssKeyword keyword = TCss_PeekKeyword(tokens); info.keywords.has(keyword)) {
        tokens.advance();
        // "transparent" is stored as a colour, so that it has the same kind as other colours.
        return keyword == CssKeyword::Transparent ? TCssDeclEntry::OfColor(info.id, kNoColor)
                                                  : TCssDeclEntry::OfKeyword(info.id, keyword);
    }
    if (const std::optional<CssLength> length = ReadLength(context, info.accepts))
        return TCssDeclEntry::OfLength(info.id, *length);
    if (info.accepts.has(CssAccept::Color)) {
        if (const std::optional<TColor> color = TCss_ReadColor(tokens))
            return TCssDeclEntry::OfColor(info.id, *color);
    }
    const bool isUrl = tokens.at(CssTokenType::Url) && info.accepts.has(CssAccept::Url);
    if (!isUrl && !(tokens.at(CssTokenType::String) && info.accepts.has(CssAccept::String)))
        return std::nullopt;
    TByteBuffer text;
    // Has to happen before advance(), as it copies the text of the current token.
    if (!context.allocated(tokens.appendText(text)))
        return std::nullopt;
    tokens.advance();
    return isUrl ? KeptUrl(context, info.id, text.text()) : KeptText(context, info.id, text.text());
}

Entry ParseLineWidth(CssParseContext& context, const TCssPropInfo& info) {
    CssLength width;
    // The three named widths become lengths here. Anything else reaches ParseSimple with the
    // tokens unmoved.
    switch (TCss_PeekKeyword(context.tokens)) {
    case CssKeyword::Thin: width = kThinBorder; break;
    case CssKeyword::Medium: width = kMediumBorder; break;
    case CssKeyword::Thick: width = kThickBorder; break;
    default: return ParseSimple(context, info);
    }
    context.tokens.advance();
    return TCssDeclEntry::OfLength(info.id, width);
}

/// One half of a background position.
struct Coordinate {
    // The defaults describe "center": 100 / 2 = 50%, fit for either axis. They also serve for a
    // second half that is left out.
    CssLength value{kWholePercent / 2, CssUnit::Percent};
    bool isKeyword = true;
    bool canBeX = true;
    bool canBeY = true;
};

std::optional<Coordinate> ReadCoordinate(CssParseContext& context, const TCssPropInfo& info) {
    // A length keeps both axis flags, but as it is no keyword, ParsePosition will not swap it.
    if (const std::optional<CssLength> length = ReadLength(context, info.accepts))
        return Coordinate{.value = *length, .isKeyword = false};
    constexpr CssLength kStart{0, CssUnit::Percent};
    constexpr CssLength kEnd{kWholePercent, CssUnit::Percent};
    Coordinate coordinate;
    switch (TCss_PeekKeyword(context.tokens)) {
    // The fields not named here keep their defaults, so "left" is a keyword that can be X but not
    // Y.
    case CssKeyword::Left: coordinate = {.value = kStart, .canBeY = false}; break;
    case CssKeyword::Right: coordinate = {.value = kEnd, .canBeY = false}; break;
    case CssKeyword::Top: coordinate = {.value = kStart, .canBeX = false}; break;
    case CssKeyword::Bottom: coordinate = {.value = kEnd, .canBeX = false}; break;
    case CssKeyword::Center: break;
    default: return std::nullopt;
    }
    context.tokens.advance();
    return coordinate;
}

Entry ParsePosition(CssParseContext& context, const TCssPropInfo& info) {
    const std::optional<Coordinate> first = ReadCoordinate(context, info);
    if (!first)
        return std::nullopt;
    // "left" alone gives 0% 50%. "top" alone cannot be X, so it is swapped with the default centre
    // below and gives 50% 0%.
    const Coordinate second = ReadCoordinate(context, info).value_or(Coordinate{});
    if (first->canBeX && second.canBeY)
        return TCssDeclEntry::OfPair(info.id, first->value, second.value);
    // Two keywords may come in either order: "top left" gives 0% 0%. With a length the order is
    // fixed, so "top 20%" and "20% left" fail, and so does "left right", which names one axis
    // twice.
    if (first->isKeyword && second.isKeyword && first->canBeY && second.canBeX)
        return TCssDeclEntry::OfPair(info.id, second.value, first->value);
    return std::nullopt;
}

Entry ParseSpacing(CssParseContext& context, const TCssPropInfo& info) {
    const std::optional<CssLength> across = ReadLength(context, info.accepts);
    if (!across)
        return std::nullopt;
    // One value serves both directions: "2px" is stored as the pair 2px, 2px.
    return TCssDeclEntry::OfPair(info.id, *across,
                                 ReadLength(context, info.accepts).value_or(*across));
}

// Appends one name in a uniform spelling. False means either that no name stands here or that
// memory ran out.
bool AppendFamily(CssParseContext& context, TByteBuffer& list) {
    CssTokenizer& tokens = context.tokens;
    if (tokens.at(CssTokenType::String)) {
        const bool appended = list.append("\"") && tokens.appendText(list) && list.append("\"");
        tokens.advance();
        return context.allocated(appended);
    }
    // Remembers where this name begins, to put single spaces between its words but none before the
    // first, and to notice below that no word was found.
    const size_t start = list.size();
    for (; tokens.at(CssTokenType::Ident); tokens.advance()) {
        if (!context.allocated((list.size() == start || list.append(" ")) &&
                               tokens.appendText(list)))
            return false;
    }
    return list.size() > start;
}

Entry ParseFamilies(CssParseContext& context, const TCssPropInfo& info) {
    TByteBuffer list;
    // A name must follow each comma: "Arial," fails as a whole, because the next round finds
    // nothing to append.
    while (AppendFamily(context, list)) {
        if (!context.tokens.accept(','))
            return KeptText(context, info.id, list.text());
        if (!context.allocated(list.append(", ")))
            break;
    }
    return std::nullopt;
}

Entry ParseDecoration(CssTokenizer& tokens, const TCssPropInfo& info) {
    TCssDeclEntry entry{.property = info.id, .kind = CssValueKind::Decoration};
    // "none" is valid as the first word and gives an entry with an empty set of lines.
    if (TCss_PeekKeyword(tokens) == CssKeyword::None) {
        tokens.advance();
        return entry;
    }
    for (;; tokens.advance()) {
        const CssKeyword keyword = TCss_PeekKeyword(tokens);
        const auto* line =
            std::find_if(std::begin(kTextDecorationLines), std::end(kTextDecorationLines),
                         [&](const auto& each) { return each.keyword == keyword; });
        // An unknown or repeated word ends the value without being consumed. For "underline
        // underline" the second word is left to the caller, which finds the declaration not at its
        // end. If no line was read at all, there is no value.
        if (line == std::end(kTextDecorationLines) || entry.decoration.has(line->bit))
            return entry.decoration.empty() ? Entry{} : entry;
        entry.decoration.set(line->bit);
    }
}

// Accepts any value that is not empty without looking into it, and records just that one was
// given. It stops before "!", so a priority can still be read.
Entry ParseOpaque(CssTokenizer& tokens, const TCssPropInfo& info) {
    if (TCss_AtValueEnd(tokens))
        return std::nullopt;
    while (!TCss_AtValueEnd(tokens))
        tokens.skipComponent();
    return TCssDeclEntry{.property = info.id, .kind = CssValueKind::Opaque};
}

Entry ParseByGrammar(CssParseContext& context, const TCssPropInfo& info) {
    switch (info.grammar) {
    case CssGrammar::LineWidth: return ParseLineWidth(context, info);
    case CssGrammar::Position: return ParsePosition(context, info);
    case CssGrammar::Spacing: return ParseSpacing(context, info);
    case CssGrammar::Families: return ParseFamilies(context, info);
    case CssGrammar::Decoration: return ParseDecoration(context.tokens, info);
    case CssGrammar::Opaque: return ParseOpaque(context.tokens, info);
    default: return ParseSimple(context, info);
    }
}

// The weights "100" to "900" are keywords that look like numbers.
CssKeyword WeightKeyword(float number) {
    constexpr int kStep = 100;
    // Counts on the nine weight keywords having consecutive values in rising order, which makes
    // this 8.
    constexpr int kLast =
        static_cast<int>(CssKeyword::Weight900) - static_cast<int>(CssKeyword::Weight100);
    // 400 gives 400 / 100 - 1 = 3, the fourth weight. 450 gives 3.5, 0 gives -1 and 1000 gives 9,
    // and all three are refused.
    const float index = number / kStep - 1;
    if (index < 0 || index > kLast || index != std::floor(index))
        return CssKeyword::Undefined;
    return static_cast<CssKeyword>(static_cast<int>(CssKeyword::Weight100) +
                                   static_cast<int>(index));
}

}  // namespace

std::optional<TCssDeclEntry> TCss_ParseLonghand(CssParseContext& context, CssProp property) {
    // The copy lets a caller try another longhand on the same tokens after a failure.
    const CssTokenizer start = context.tokens;
    const Entry entry = ParseByGrammar(context, TCssProp_GetInfo(property));
    if (!entry)
        context.tokens = start;
    return entry;
}

std::optional<TColor> TCss_ReadColor(CssTokenizer& tokens) {
    // Works on a copy, so that an "rgb(" that breaks off in the middle does not move the caller's
    // tokens.
    CssTokenizer ahead = tokens;
    std::optional<TColor> color;
    if (ahead.at(CssTokenType::Ident))
        color = NamedColor(ahead.word());
    else if (ahead.at(CssTokenType::Hash))
        color = HexColor(ahead.word());
    else if (ahead.at(CssTokenType::Function) && TStr_EqualsNoCase(ahead.word(), "rgb"))
        color = RgbColor(ahead);
    if (color) {
        tokens = ahead;
        // The copy still stands on the colour's last token: the name, the hash or the closing
        // parenthesis.
        tokens.advance();
    }
    return color;
}

// Does not move the tokens. They are not const because word() writes to a buffer inside the
// tokenizer.
CssKeyword TCss_PeekKeyword(CssTokenizer& tokens) {
    if (tokens.at(CssTokenType::Number))
        return WeightKeyword(tokens.token().number);
    return tokens.at(CssTokenType::Ident) ? CssKeyword_Find(tokens.word()) : CssKeyword::Undefined;
}

bool TCss_AtValueEnd(const CssTokenizer& tokens) {
    return tokens.at(CssTokenType::End) || tokens.at(';') || tokens.at('}') || tokens.at('!');
}
