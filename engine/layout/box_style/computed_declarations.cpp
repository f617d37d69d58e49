// An element's computed list: its own declarations over those that it inherits, and its font.
//
// The list stays sparse and keeps the units that the element itself declared, since scripts read
// it. Lengths that depend on a font become pixels only when they pass to a child.
#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <optional>

#include "layout/box_style/box_style.h"
#include "layout/box_style/element_style.h"
#include "layout/boxes/element_boxes.h"
#include "layout/canvas/doc_font.h"
#include "layout/layout.h"
#include "markup/text_buffer.h"

namespace {

constexpr float kFontSizeStep = 1.2f;
constexpr float kMaxFontSize = 1000;

/// The places of the absolute size keywords in the host's list of sizes. Place 0 is the default.
constexpr CssKeyword kHostFontSizes[THostFontTable::kSizeCount] = {
    CssKeyword::Undefined, CssKeyword::XxLarge, CssKeyword::XLarge, CssKeyword::Large,
    CssKeyword::Medium,    CssKeyword::Small,   CssKeyword::XSmall, CssKeyword::XxSmall};

CssLength WithoutFontUnits(CssLength length, const CssFont& font) {
    if (length.unit != CssUnit::Em && length.unit != CssUnit::Ex)
        return length;
    return {CssLength_ToPixels(length, font), CssUnit::Px};
}

/// The place in the host's list, when the size is absent or an absolute keyword.
std::optional<int> HostSizePlace(const TCssDeclEntry* size) {
    if (size && size->kind != CssValueKind::Keyword)
        return std::nullopt;
    const auto* found = std::find(std::begin(kHostFontSizes), std::end(kHostFontSizes),
                                  size ? size->keyword : CssKeyword::Undefined);
    if (found == std::end(kHostFontSizes))
        return std::nullopt;
    return static_cast<int>(found - kHostFontSizes);
}

/// An entry of a computed list with this font, as a child takes it over.
TCssDeclEntry HandedDown(TCssDeclEntry entry, const CssFont& font) {
    if (entry.property == CssProp::FontSize)
        return HostSizePlace(&entry)
                   ? entry
                   : TCssDeclEntry::OfLength(entry.property, {font.size, CssUnit::Px});
    if (entry.property == CssProp::LineHeight && entry.length.isPercent())
        entry.length = {CssLength_PercentOf(entry.length, font.size), CssUnit::Px};
    entry.length = WithoutFontUnits(entry.length, font);
    entry.second = WithoutFontUnits(entry.second, font);
    return entry;
}

/// The side of a property of the four whose top side is `top`, when it is one of them.
std::optional<BoxSide> SideOf(CssProp property, CssProp top) {
    const int offset = static_cast<int>(property) - static_cast<int>(top);
    if (offset < 0 || offset >= static_cast<int>(std::size(kBoxSides)))
        return std::nullopt;
    return kBoxSides[offset];
}

/// What "inherit" takes: the parent's computed value, which for a border is not always what the
/// parent declared. A border without a style is 0 wide, and one without a colour has the colour of
/// the parent's text (CSS 2.1, 8.5).
std::optional<TCssDeclEntry> InheritedEntry(TCssDeclRef parent, CssProp property) {
    if (!parent)
        return std::nullopt;
    if (const std::optional<BoxSide> side = SideOf(property, CssProp::BorderTopWidth)) {
        const TCssDeclEntry* style = parent.find(CssProp_OnSide(CssProp::BorderTopStyle, *side));
        if (!style || style->is(CssKeyword::None) || style->is(CssKeyword::Hidden))
            return TCssDeclEntry::OfLength(property, {0, CssUnit::Px});
    }
    if (const TCssDeclEntry* inherited = parent.find(property))
        return HandedDown(*inherited, parent.list->font);
    if (SideOf(property, CssProp::BorderTopColor))
        return TCssDeclEntry::OfColor(property, TCssDecl_GetColor(parent));
    return std::nullopt;
}

void ApplySpecified(TCssDeclEditor& editor, TCssDeclRef specified, TCssDeclRef parent) {
    if (specified.find(CssProp::TextAlign))
        TCssDeclEditor_Remove(editor, CssProp::BlockAlign);
    for (const TCssDeclEntry& entry : specified.entries()) {
        const bool inherits = entry.is(CssKeyword::Inherit);
        if (const std::optional<TCssDeclEntry> inherited =
                inherits ? InheritedEntry(parent, entry.property) : std::nullopt)
            TCssDeclEditor_PutEntry(editor, *inherited);
        else if (inherits || entry.kind == CssValueKind::Initial)
            TCssDeclEditor_Remove(editor, entry.property);
        else
            TCssDeclEditor_PutEntry(editor, entry);
    }
}

FontWeight WeightOf(CssKeyword keyword) {
    if (keyword >= CssKeyword::Weight100 && keyword <= CssKeyword::Weight900)
        return static_cast<FontWeight>(static_cast<int>(keyword) -
                                       static_cast<int>(CssKeyword::Weight100));
    return keyword == CssKeyword::Bold ? FontWeight::Bold : FontWeight::Normal;
}

CssKeyword KeywordOf(const TCssDeclEditor& editor, CssProp property) {
    const TCssDeclEntry* entry = editor.find(property);
    return entry ? entry->keyword : CssKeyword::Undefined;
}

// CSS 2's steps from each inherited weight, in the order of FontWeight.
constexpr struct {
    CssKeyword bolder;
    CssKeyword lighter;
} kRelativeWeights[] = {
    {CssKeyword::Weight400, CssKeyword::Weight100}, {CssKeyword::Weight400, CssKeyword::Weight100},
    {CssKeyword::Weight400, CssKeyword::Weight100}, {CssKeyword::Weight700, CssKeyword::Weight100},
    {CssKeyword::Weight700, CssKeyword::Weight100}, {CssKeyword::Weight900, CssKeyword::Weight400},
    {CssKeyword::Weight900, CssKeyword::Weight400}, {CssKeyword::Weight900, CssKeyword::Weight700},
    {CssKeyword::Weight900, CssKeyword::Weight700},
};

static_assert(std::size(kRelativeWeights) == static_cast<size_t>(FontWeight::W900) + 1);

void ResolveRelativeWeight(TCssDeclEditor& editor, TCssDeclRef parent) {
    const CssKeyword weight = KeywordOf(editor, CssProp::FontWeight);
    if (weight != CssKeyword::Bolder && weight != CssKeyword::Lighter)
        return;
    const auto& steps =
        kRelativeWeights[static_cast<int>(WeightOf(parent.keyword(CssProp::FontWeight)))];
    TCssDeclEditor_PutKeyword(editor, CssProp::FontWeight,
                              weight == CssKeyword::Bolder ? steps.bolder : steps.lighter);
}

float SizeRelativeTo(const TCssDeclEntry& size, const CssFont& parent) {
    if (size.kind == CssValueKind::Keyword)
        return size.is(CssKeyword::Larger) ? parent.size * kFontSizeStep
                                           : parent.size / kFontSizeStep;
    return size.length.isPercent() ? CssLength_PercentOf(size.length, parent.size)
                                   : CssLength_ToPixels(size.length, parent);
}

bool ChooseFont(TLayout& layout, TCssDeclEditor& editor, TCssDeclRef parent) {
    const CssKeyword slant = KeywordOf(editor, CssProp::FontStyle);
    TFontSpec spec{.slant = slant == CssKeyword::Italic    ? FontSlant::Italic
                            : slant == CssKeyword::Oblique ? FontSlant::Oblique
                                                           : FontSlant::Normal,
                   .smallCaps = KeywordOf(editor, CssProp::FontVariant) == CssKeyword::SmallCaps,
                   .weight = WeightOf(KeywordOf(editor, CssProp::FontWeight))};

    const auto& hostSizes =
        TCanvas_GetFontTable(layout.options->canvas.measure(*layout.frame)).sizes;
    const TCssDeclEntry* size = editor.find(CssProp::FontSize);
    if (const std::optional<int> place = HostSizePlace(size)) {
        editor.font.size = static_cast<float>(hostSizes[*place]);
        spec.size = -*place;
    } else {
        const CssFont parentFont =
            parent ? parent.list->font : CssFont{.size = static_cast<float>(hostSizes.front())};
        editor.font.size = std::min(SizeRelativeTo(*size, parentFont), kMaxFontSize);
        spec.size = std::max<int>(std::lround(editor.font.size * TStyle_GetTextScale(layout)), 1);
    }

    const TCssDeclEntry* family = editor.find(CssProp::FontFamily);
    TAtom* families = family ? family->text : nullptr;
    TDocFont* inherited = TCssDeclRef_GetFont(parent);
    editor.font.face = inherited && inherited->spec == spec && inherited->families.get() == families
                           ? inherited
                           : layout.options->frameCalls.getFont(*layout.document, families, spec,
                                                                layout.text->textCharset);
    return editor.font.face;
}

/// What an element's computed list depends on besides its parent's and its own lists: the scale
/// of its text in the high half, the charset of its fonts in the low.
uint64_t ContextOf(const TLayout& layout) {
    constexpr int kScaleShift = 32;
    return uint64_t{std::bit_cast<uint32_t>(TStyle_GetTextScale(layout))} << kScaleShift |
           static_cast<uint16_t>(layout.text->textCharset);
}

bool Derive(TLayout& layout, TElementBox& element, TCssDeclRef parent) {
    TCssDeclEditor editor;
    for (const TCssDeclEntry& entry : parent.entries()) {
        if (TCssProp_GetInfo(entry.property).traits.has(CssTrait::Inherited))
            TCssDeclEditor_PutEntry(editor, HandedDown(entry, parent.list->font));
    }
    ApplySpecified(editor, element.specified, parent);
    ResolveRelativeWeight(editor, parent);
    return ChooseFont(layout, editor, parent) &&
           TCssDeclEditor_Commit(editor, *layout.declarations, element.computed);
}

bool Compute(TLayout& layout, TElementBox& element, TCssDeclRef parent) {
    if (!layout.text)
        return false;
    TCssDeclStore& store = *layout.declarations;
    const uint64_t context = ContextOf(layout);
    if (const TCssDeclRef known =
            TCssDeclStore_FindDerived(store, parent, element.specified, context)) {
        TCssDeclRef_Assign(element.computed, known, store);
        return true;
    }
    if (!Derive(layout, element, parent))
        return false;
    TCssDeclStore_KeepDerived(store, parent, element.specified, context, element.computed);
    return true;
}

}  // namespace

// An element that is only a container has no computed list, so its children look past it.
bool TStyle_ComputeElement(TLayout& layout, TElementBox& element) {
    const TElementBox* parent = element.parentElement();
    while (parent && !parent->computed)
        parent = parent->parentElement();
    return Compute(layout, element, parent ? parent->computed : TCssDeclRef{});
}

bool TStyle_ComputeRootElement(TLayout& layout, TElementBox& root) {
    return Compute(layout, root, {});
}

const TCssDeclEntry* TStyle_GetElementDeclaration(const TElementBox& element, CssProp property) {
    return element.computed.find(property);
}
