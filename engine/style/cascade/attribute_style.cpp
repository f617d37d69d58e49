/*
 * Turns the presentational attributes of one HTML element into declarations offered to a cascade.
 * The entry point wraps document, element and cascade in a Hints, offers the base font in force,
 * then calls the handler that a compile-time table holds for the element's tag. Handlers read
 * attributes through Hints and offer nothing for one that is missing or that they can't read. Link
 * colours and the base font pass between elements through the style sheet, so BODY and BASEFONT
 * must be dispatched before the elements that depend on them. Lack of memory is only noted on the
 * way and reported at the end.
 */
#include "style/cascade/attribute_style.h"

#include <algorithm>

#include "base/strings/number.h"
#include "base/strings/str.h"
#include "markup/doc_tree.h"
#include "style/document_calls.h"

namespace {

using K = CssKeyword;
using P = CssProp;

struct Word {
    std::string_view name;
    CssKeyword keyword;
};

// ALIGN is read through several of these tables, and a word that a table lacks offers nothing.
// Here "middle" is a second name for center.
constexpr Word kTextAlignments[] = {{"left", K::Left},
                                    {"right", K::Right},
                                    {"center", K::Center},
                                    {"middle", K::Center},
                                    {"justify", K::Justify}};
constexpr Word kCellAlignments[] = {{"top", K::Top},
                                    {"middle", K::Middle},
                                    {"center", K::Middle},
                                    {"bottom", K::Bottom},
                                    {"baseline", K::Baseline}};
// "bottom" stands on the baseline and only "absbottom" goes to the true bottom of the line. "left"
// and "right" are absent because kFloatSides takes them.
constexpr Word kItemAlignments[] = {{"top", K::Top},           {"texttop", K::TextTop},
                                    {"middle", K::Middle},     {"absmiddle", K::Middle},
                                    {"center", K::Middle},     {"bottom", K::Baseline},
                                    {"baseline", K::Baseline}, {"absbottom", K::Bottom}};
constexpr Word kFloatSides[] = {{"left", K::Left}, {"right", K::Right}};
constexpr Word kCaptionSides[] = {{"top", K::Top}, {"bottom", K::Bottom}};
constexpr Word kBullets[] = {
    {"disc", K::Disc}, {"circle", K::Circle}, {"square", K::Square}, {"none", K::None}};
/// These alone mind their case.
constexpr Word kNumberings[] = {{"1", K::Decimal},
                                {"a", K::LowerAlpha},
                                {"A", K::UpperAlpha},
                                {"i", K::LowerRoman},
                                {"I", K::UpperRoman}};
constexpr Word kMarqueeBehaviors[] = {
    {"scroll", K::Scroll}, {"slide", K::Slide}, {"alternate", K::Alternate}};
// The attribute names the side the content moves towards, the keyword the way it runs: "left"
// moves from right to left, hence Rtl.
constexpr Word kMarqueeDirections[] = {
    {"left", K::Rtl}, {"right", K::Ltr}, {"up", K::Up}, {"down", K::Down}};

/// SIZE 1 to 7 of FONT.
constexpr CssKeyword kFontSizes[] = {K::XxSmall, K::Small,   K::Medium, K::Large,
                                     K::XLarge,  K::XxLarge, K::XxLarge};

// `sides` tells which borders stay, indexed by BoxSide in the order top, right, bottom, left.
struct TableFrame {
    std::string_view name;
    std::array<bool, std::size(kBoxSides)> sides;
};

// A FRAME value that isn't listed here leaves the border on all four sides.
constexpr TableFrame kPartialFrames[] = {
    {"void", {false, false, false, false}}, {"above", {true, false, false, false}},
    {"rhs", {false, true, false, false}},   {"below", {false, false, true, false}},
    {"lhs", {false, false, false, true}},   {"hsides", {true, false, true, false}},
    {"vsides", {false, true, false, true}},
};

CssLength Pixels(int count) {
    return {static_cast<float>(count), CssUnit::Px};
}

// A number was read only if `rest` came out shorter than `text`; otherwise, or when it is
// negative, there is no count. `rest` receives what follows the number, so that the caller can
// look for a unit.
std::optional<int> ReadCount(std::string_view text, std::string_view& rest) {
    const int count = TStr_ParseIntSaturated(text, &rest);
    return rest.size() < text.size() && count >= 0 ? std::optional{count} : std::nullopt;
}

// Whatever follows the number is ignored: "10%" counts as 10.
std::optional<int> CountOf(const TElementNode& element, AttrId id) {
    std::string_view rest;
    return ReadCount(element.value(id), rest);
}

/// Pixels or a percentage. A relative width such as "2*" is neither.
std::optional<CssLength> DimensionOf(const TElementNode& element, AttrId id) {
    std::string_view rest;
    const std::optional<int> count = ReadCount(element.value(id), rest);
    if (!count || rest.find('*') != rest.npos)
        return std::nullopt;
    // A percent sign anywhere after the number makes it a percentage: "50%" is 50 percent, while
    // "50" and "50px" are both 50 pixels.
    return CssLength{static_cast<float>(*count),
                     rest.find('%') != rest.npos ? CssUnit::Percent : CssUnit::Px};
}

/// One element's attributes on their way into the cascade.
class Hints {
public:
    Hints(TDocument& document, const TElementNode& element, TCssCascade& cascade)
        : document(document),
          sheet(*TStyle_DocumentCalls().parser(document).sheet),
          element(element),
          cascade(cascade) {}

    // These offers all have the same strength unless one is important, and the cascade lets the
    // later of two equals win. The order in which a handler puts the same property therefore
    // decides the result.
    void put(const TCssDeclEntry& entry) { cascade.offer(entry, CssOrigin::Attribute); }
    void put(CssProp property, CssKeyword keyword) {
        put(TCssDeclEntry::OfKeyword(property, keyword));
    }
    void put(CssProp property, CssLength length) { put(TCssDeclEntry::OfLength(property, length)); }
    // Drops kNoColor, so the result of color() can be passed on unchecked.
    void put(CssProp property, TColor color) {
        if (color != kNoColor)
            put(TCssDeclEntry::OfColor(property, color));
    }
    // `top` is the property of the top side, from which CssProp_OnSide derives the other three.
    // The value may be a length, a keyword or a colour; kNoColor then offers nothing for any side.
    template <typename Value>
    void putSides(CssProp top, Value value) {
        for (BoxSide side : kBoxSides)
            put(CssProp_OnSide(top, side), value);
    }

    TColor color(AttrId id) const {
        const std::string_view value = TStr_TrimSpace(element.value(id));
        return value.empty() || TStr_EqualsNoCase(value, "transparent") ? kNoColor
                                                                        : TColor_ParseHtml(value);
    }
    // Undefined when the attribute is missing, blank or not among `words`. Case and surrounding
    // space don't matter.
    CssKeyword word(AttrId id, std::span<const Word> words) const {
        const std::string_view value = TStr_TrimSpace(element.value(id));
        for (const Word& word : words) {
            if (TStr_EqualsNoCase(value, word.name))
                return word.keyword;
        }
        return K::Undefined;
    }

    void mapWord(AttrId id, CssProp property, std::span<const Word> words) {
        if (const CssKeyword keyword = word(id, words); keyword != K::Undefined)
            put(property, keyword);
    }
    // Zero is a valid count here, so HSPACE=0 does offer margins of 0.
    void mapPixels(AttrId id, std::initializer_list<CssProp> properties) {
        if (const std::optional<int> count = CountOf(element, id)) {
            for (CssProp property : properties)
                put(property, Pixels(*count));
        }
    }
    // Without `allowZero`, a WIDTH of "0" or "0%" offers nothing, as if the attribute were absent.
    void mapDimension(AttrId id, CssProp property, bool allowZero) {
        if (const auto length = DimensionOf(element, id);
            length && (allowZero || length->value > 0))
            put(property, *length);
    }

    TDocument& document;
    TStyleSheet& sheet;
    const TElementNode& element;
    TCssCascade& cascade;
    // Only ever raised, never reset, so a handler can go on with its other attributes after a
    // failure.
    bool outOfMemory = false;
};

void Background(Hints& hints) {
    hints.put(P::BackgroundColor, hints.color(AttrId::BgColor));
    const std::string_view source = hints.element.value(AttrId::Background);
    const TStyleDocumentCalls& calls = TStyle_DocumentCalls();
    // The colour has been offered by now, so it applies even when there is no image to resolve.
    if (TStr_IsBlank(source) || !calls.tree(hints.document))
        return;
    TAtom* url = nullptr;
    const Status status =
        calls.resolveAttributeUrl(hints.document, calls.baseUrl(hints.document), source, url);
    if (status == Status::Ok)
        hints.put(TCssDeclEntry::OfText(P::BackgroundImage, CssValueKind::Url, url));
    // Any other failure to resolve the address just leaves the element without a background image;
    // it doesn't fail the cascade.
    hints.outOfMemory |= status == Status::OutOfMemory;
}

void Size(Hints& hints, bool allowZero) {
    hints.mapDimension(AttrId::Width, P::Width, allowZero);
    hints.mapDimension(AttrId::Height, P::Height, allowZero);
}

void Spaces(Hints& hints) {
    hints.mapPixels(AttrId::HSpace, {P::MarginLeft, P::MarginRight});
    hints.mapPixels(AttrId::VSpace, {P::MarginTop, P::MarginBottom});
}

void TextAlignment(Hints& hints) {
    hints.mapWord(AttrId::Align, P::TextAlign, kTextAlignments);
}

// One ALIGN sets both properties to the same keyword, where TextAlignment alone sets only the
// first.
void ContentAlignment(Hints& hints) {
    TextAlignment(hints);
    hints.mapWord(AttrId::Align, P::BlockAlign, kTextAlignments);
}

void Center(Hints& hints) {
    hints.put(P::TextAlign, K::Center);
    hints.put(P::BlockAlign, K::Center);
}

// Offers the document's page margins with the origin Default instead of going through put(), so
// that they don't compete as attributes.
void TDefaultStyle_Body(Hints& hints) {
    const TSize margins = TStyle_DocumentCalls().pageMargins(hints.document);
    const auto offer = [&](int pixels, std::initializer_list<CssProp> properties) {
        for (CssProp property : properties)
            hints.cascade.offer(TCssDeclEntry::OfLength(property, Pixels(pixels)),
                                CssOrigin::Default);
    };
    offer(margins.width, {P::MarginLeft, P::MarginRight});
    offer(margins.height, {P::MarginTop, P::MarginBottom});
}

void Body(Hints& hints) {
    TDefaultStyle_Body(hints);
    Background(hints);
    hints.put(P::Color, hints.color(AttrId::Text));
    // The order matters, as the last equal offer wins. With MARGINWIDTH=5, LEFTMARGIN=10 and
    // RIGHTMARGIN=0, both sides first get 5, then both get 10, and at last the right one alone
    // gets 0.
    for (AttrId id : {AttrId::MarginWidth, AttrId::LeftMargin})
        hints.mapPixels(id, {P::MarginLeft, P::MarginRight});
    for (AttrId id : {AttrId::MarginHeight, AttrId::TopMargin})
        hints.mapPixels(id, {P::MarginTop, P::MarginBottom});
    hints.mapPixels(AttrId::RightMargin, {P::MarginRight});
    hints.mapPixels(AttrId::BottomMargin, {P::MarginBottom});
    // Kept in the sheet for the A elements, which read them in Link. A missing attribute stores
    // kNoColor, which put() later drops, so the link colours of the style sheets stay.
    hints.sheet.linkColors = {hints.color(AttrId::Link), hints.color(AttrId::VLink),
                              hints.color(AttrId::ALink)};
}

// Relies on the pseudo-classes that the cascade stored in the element beforehand. The first state
// that holds decides alone: an active link without an ALINK colour gets no offer, even if VLINK
// was given.
void Link(Hints& hints) {
    const Flags<PseudoClass> state = hints.element.style.pseudoClasses;
    const LinkColors& colors = hints.sheet.linkColors;
    if (state.has(PseudoClass::Active))
        hints.put(P::Color, colors.active);
    else if (state.has(PseudoClass::Visited))
        hints.put(P::Color, colors.visited);
    else if (state.has(PseudoClass::Link))
        hints.put(P::Color, colors.link);
}

// A signed number counts from `base`, a plain one stands for itself, and the result is held to 1
// to 7. With base 3, "+2" gives 5, "-4" gives 1 and "9" gives 7.
std::optional<int> FontSizeOf(const TElementNode& element, int base) {
    const std::string_view text = TStr_TrimSpace(element.value(AttrId::Size));
    std::string_view rest;
    const int number = TNum_ParseDecimalClamp16(text, &rest);
    // Nothing was read. An empty text also leaves here, before text[0] is looked at.
    if (rest.size() == text.size())
        return std::nullopt;
    const bool relative = text[0] == '+' || text[0] == '-';
    return std::clamp<int>(relative ? base + number : number, 1, std::size(kFontSizes));
}

// Shared by Font, which offers the entries at once, and SetBaseFont, which stores them for later
// elements. `size` must lie in 1 to 7, as FontSizeOf ensures, since it indexes kFontSizes.
CssDeclaration FontDeclarations(Hints& hints, std::optional<int> size) {
    CssDeclaration declarations;
    if (size)
        declarations.add(TCssDeclEntry::OfKeyword(P::FontSize, kFontSizes[*size - 1]));
    if (const TColor color = hints.color(AttrId::Color); color != kNoColor)
        declarations.add(TCssDeclEntry::OfColor(P::Color, color));
    if (const std::string_view face = hints.element.value(AttrId::Face); !face.empty()) {
        TAtom* families = TStyleSheet_KeepText(hints.sheet, face);
        declarations.add(TCssDeclEntry::OfText(P::FontFamily, CssValueKind::Text, families));
        hints.outOfMemory |= !families;
    }
    return declarations;
}

// A relative size counts from the base font and not from an enclosing FONT, so with base 3 a
// SIZE=+1 inside another SIZE=+1 is still 4.
void Font(Hints& hints) {
    CssDeclaration declarations =
        FontDeclarations(hints, FontSizeOf(hints.element, hints.sheet.baseFont.size));
    for (const TCssDeclEntry& entry : declarations.entries())
        hints.put(entry);
}

// A relative size counts from the default size, not from an earlier BASEFONT. The whole record is
// replaced, so a COLOR or FACE of the earlier one ends here. Without SIZE the default size serves
// as base, but no font size is declared.
void SetBaseFont(Hints& hints) {
    const std::optional<int> size = FontSizeOf(hints.element, BaseFont::kDefaultSize);
    hints.sheet.baseFont = {hints.element.parentElement(), size.value_or(BaseFont::kDefaultSize),
                            FontDeclarations(hints, size)};
}

// A base font reaches the elements that follow it under the same parent, or BODY when it stands in
// the head. It gives way to everything, the size of a heading included.
void ApplyBaseFont(Hints& hints) {
    BaseFont& font = hints.sheet.baseFont;
    // Elements deeper down get no offer of their own; they depend on inheritance from those that
    // do.
    if (!hints.element.is(TagId::Body) && hints.element.parentElement() != font.parent)
        return;
    for (const TCssDeclEntry& entry : font.declarations.entries())
        hints.cascade.offer(entry, CssOrigin::Default);
}

// At most one of the two passes matches. The second compares exactly, because "a" and "A" ask for
// different numberings.
void List(Hints& hints) {
    hints.mapWord(AttrId::Type, P::ListStyleType, kBullets);
    const std::string_view type = TStr_TrimSpace(hints.element.value(AttrId::Type));
    for (const Word& numbering : kNumberings) {
        if (type == numbering.name)
            hints.put(P::ListStyleType, numbering.keyword);
    }
}

void Rule(Hints& hints) {
    hints.mapDimension(AttrId::Width, P::Width, false);
    // The built-in sheet gives HR auto margins at both sides. A zero on the named side leaves the
    // other one auto to take up the free space, which pushes the line over.
    if (const CssKeyword side = hints.word(AttrId::Align, kFloatSides); side != K::Undefined)
        hints.put(side == K::Left ? P::MarginLeft : P::MarginRight, Pixels(0));

    // SIZE counts the upper and the lower line.
    constexpr int kLines = 2;
    // The built-in border adds one pixel above and one below: SIZE=5 gives a height of 3, which
    // makes 5 in all, and SIZE=2 a height of 0. Below 2 the bottom border goes, so that only the
    // upper line is left.
    if (const std::optional<int> size = CountOf(hints.element, AttrId::Size)) {
        if (*size < kLines)
            hints.put(P::BorderBottomWidth, Pixels(0));
        else
            hints.put(P::Height, Pixels(*size - kLines));
    }

    constexpr TColor kUnshadedColor = 0x808080;
    const TColor color = hints.color(AttrId::Color);
    // A colour implies no shading. With NOSHADE alone, `color` is kNoColor, so the put of Color
    // offers nothing and only the grey background is set.
    if (color != kNoColor || hints.element.has(AttrId::NoShade)) {
        hints.putSides(P::BorderTopStyle, K::Solid);
        hints.put(P::Color, color);
        hints.put(P::BackgroundColor, color != kNoColor ? color : kUnshadedColor);
    }
}

void Embedded(Hints& hints) {
    Size(hints, true);
    Spaces(hints);
    // The two tables have no word in common, so one ALIGN either floats the element or aligns it
    // in its line, never both.
    hints.mapWord(AttrId::Align, P::Float, kFloatSides);
    hints.mapWord(AttrId::Align, P::VerticalAlign, kItemAlignments);
    if (const std::optional<int> width = CountOf(hints.element, AttrId::Border)) {
        hints.putSides(P::BorderTopWidth, Pixels(*width));
        // The width needs a style beside it, since in CSS a border of style none has no width.
        hints.putSides(P::BorderTopStyle, K::Solid);
    }
}

// Other types of INPUT take nothing from these attributes.
void Input(Hints& hints) {
    if (TStr_EqualsNoCase(TStr_TrimSpace(hints.element.value(AttrId::Type)), "image"))
        Embedded(hints);
}

void TableBorder(Hints& hints) {
    if (!hints.element.has(AttrId::Border))
        return;
    // BORDER without a readable number means 1 pixel, while BORDER=0 gives widths of 0. Without
    // BORDER, FRAME has no effect.
    hints.putSides(P::BorderTopWidth, Pixels(CountOf(hints.element, AttrId::Border).value_or(1)));
    hints.putSides(P::BorderTopStyle, K::Outset);
    for (const TableFrame& frame : kPartialFrames) {
        if (!TStr_EqualsNoCase(hints.element.value(AttrId::Frame), frame.name))
            continue;
        for (BoxSide side : kBoxSides) {
            // Replaces the Outset offered just above, being equally strong and later. For "hsides"
            // the right and left sides become None, and top and bottom keep their border.
            if (!frame.sides[static_cast<size_t>(side)])
                hints.put(CssProp_OnSide(P::BorderTopStyle, side), K::None);
        }
    }
}

void Table(Hints& hints) {
    Size(hints, false);
    Spaces(hints);
    Background(hints);
    TableBorder(hints);
    hints.putSides(P::BorderTopColor, hints.color(AttrId::BorderColor));
    hints.mapWord(AttrId::Align, P::Float, kFloatSides);
    // Auto margins centre the table. They must come after Spaces, whose HSPACE margins they
    // replace.
    if (hints.word(AttrId::Align, kTextAlignments) == K::Center) {
        hints.put(P::MarginLeft, K::Auto);
        hints.put(P::MarginRight, K::Auto);
    }
    if (const std::optional<int> spacing = CountOf(hints.element, AttrId::CellSpacing))
        hints.put(TCssDeclEntry::OfPair(P::BorderSpacing, Pixels(*spacing), Pixels(*spacing)));
}

// "top" and "bottom" choose the side and the other words align the text, so a single ALIGN does
// one or the other.
void Caption(Hints& hints) {
    hints.mapWord(AttrId::Align, P::CaptionSide, kCaptionSides);
    TextAlignment(hints);
}

void Section(Hints& hints) {
    Size(hints, false);
    Background(hints);
    ContentAlignment(hints);
    hints.mapWord(AttrId::VAlign, P::VerticalAlign, kCellAlignments);
    hints.putSides(P::BorderTopColor, hints.color(AttrId::BorderColor));
}

void Cell(Hints& hints) {
    Section(hints);
    if (hints.element.has(AttrId::NoWrap))
        hints.put(P::WhiteSpace, K::Nowrap);
    // CELLPADDING stands on the table but applies to the cells, so each cell looks it up there. A
    // cell outside a table gets no padding from it.
    const TElementNode* table = TDocNode_FindAncestor(hints.element, TagId::Table);
    if (const std::optional<int> padding =
            table ? CountOf(*table, AttrId::CellPadding) : std::nullopt)
        hints.putSides(P::PaddingTop, Pixels(*padding));
}

void Marquee(Hints& hints) {
    Size(hints, false);
    Spaces(hints);
    Background(hints);
    hints.mapWord(AttrId::Behavior, P::WapMarqueeStyle, kMarqueeBehaviors);
    hints.mapWord(AttrId::Direction, P::WapMarqueeDir, kMarqueeDirections);
    if (const std::optional<int> delay = CountOf(hints.element, AttrId::ScrollDelay))
        hints.put(P::WapMarqueeSpeed, CssLength{static_cast<float>(*delay), CssUnit::None});
    // A missing, zero or negative LOOP means endless: CountOf rejects "-1", which then becomes 0.
    if (const int loops = CountOf(hints.element, AttrId::Loop).value_or(0); loops > 0)
        hints.put(P::WapMarqueeLoop, CssLength{static_cast<float>(loops), CssUnit::None});
    else
        hints.put(P::WapMarqueeLoop, K::Infinite);
}

using Handler = void (*)(Hints&);

// Indexed by TagId. Tags that aren't listed stay null and have no handler, and a tag listed twice
// would keep the later one.
constexpr auto kHandlersByTag = [] {
    std::array<Handler, kTagCount> handlers{};
    const auto use = [&](Handler handler, std::initializer_list<TagId> tags) {
        for (TagId tag : tags)
            handlers[static_cast<size_t>(tag)] = handler;
    };
    using T = TagId;
    use(Body, {T::Body});
    use(Link, {T::A});
    use(Font, {T::Font});
    use(SetBaseFont, {T::BaseFont});
    use(TextAlignment, {T::P, T::H1, T::H2, T::H3, T::H4, T::H5, T::H6, T::Legend});
    use(ContentAlignment, {T::Div});
    use(Center, {T::Center});
    use(List, {T::Ol, T::Ul, T::Dir, T::Menu, T::Li});
    use(Rule, {T::Hr});
    use(Embedded, {T::Img, T::Object, T::Embed, T::Applet, T::IFrame});
    use(Input, {T::Input});
    use(Table, {T::Table});
    use(Caption, {T::Caption});
    use(Section, {T::ColGroup, T::Col, T::THead, T::TBody, T::TFoot, T::Tr});
    use(Cell, {T::Td, T::Th});
    use(Marquee, {T::Marquee});
    return handlers;
}();

}  // namespace

bool TAttrStyle_DispatchHtml(TDocument& document, const TElementNode& element,
                             TCssCascade& cascade) {
    Hints hints{document, element, cascade};
    // Comes before the handler, so a BASEFONT element itself still gets the earlier base font and
    // not the one it is about to set.
    ApplyBaseFont(hints);
    if (const Handler handler = kHandlersByTag[static_cast<size_t>(element.tag)])
        handler(hints);
    return !hints.outOfMemory;
}
