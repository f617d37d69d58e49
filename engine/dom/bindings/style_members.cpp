// An element's style object. Its values are those of the element's box, so an element without one
// has none.
#include "base/containers/tree_walk.h"
#include "base/strings/str.h"
#include "dom/bindings/access.h"
#include "dom/bindings/member_tables.h"
#include "dom/focus/focus_item.h"
#include "dom/frame_calls.h"
#include "layout/box_style/box_style.h"
#include "layout/boxes/box_tree.h"
#include "style/cascade/cascade.h"

namespace {

/// The style of BODY is that of the root. Null also while the script has to wait.
TElementBox* StyledBoxOf(const TDomScope& scope) {
    TElementBox* box = scope.elementBox();
    return box && scope.element().is(TagId::Body) ? box->parentElement() : box;
}

// Reading.

/// The text of a property; a shorthand's is made of those of its parts.
struct StyleText {
    const TElementBox& box;
    TByteBuffer text;
    bool failed = false;

    const TCssDeclEntry* find(CssProp longhand) const {
        return TStyle_GetElementDeclaration(box, longhand);
    }
};

bool AddValue(StyleText& style, CssProp property);

/// Adds the longhand's value after a space. False, with nothing added, when it has none.
bool TJsStyle_GetDeclared(StyleText& style, CssProp longhand) {
    const TCssDeclEntry* entry = style.find(longhand);
    TByteBuffer value;
    style.failed |= entry && !TCssDeclEntry_Format(*entry, value);
    if (value.empty())
        return false;
    style.failed |=
        !((style.text.empty() || style.text.append(" ")) && style.text.append(value.text()));
    return true;
}

/// The parts that have no value are left out, so a shorthand can read as the empty text.
bool TJsStyle_JoinParts(StyleText& style, std::initializer_list<CssProp> parts) {
    for (CssProp part : parts)
        AddValue(style, part);
    return true;
}

// A side that equals the one that stands in for it is left out (CSS 2, 8.3).
bool TJsStyle_CompactFourSides(StyleText& style, CssProp top) {
    std::array<TCssDeclEntry, std::size(kBoxSides)> sides;
    for (BoxSide side : kBoxSides) {
        const TCssDeclEntry* entry = style.find(CssProp_OnSide(top, side));
        if (!entry)
            return false;
        TCssDeclEntry& value = sides[static_cast<size_t>(side)] = *entry;
        value.property = top;
    }
    size_t count = sides.size();
    while (count > 1 && sides[count - 1] == sides[count == sides.size() ? 1 : 0])
        --count;
    for (BoxSide side : std::span{kBoxSides}.first(count))
        TJsStyle_GetDeclared(style, CssProp_OnSide(top, side));
    return true;
}

bool TJsStyle_GetBorderSide(StyleText& style, BoxSide side) {
    return TJsStyle_JoinParts(style, {CssProp_OnSide(CssProp::BorderTopWidth, side),
                                      CssProp_OnSide(CssProp::BorderTopStyle, side),
                                      CssProp_OnSide(CssProp::BorderTopColor, side)});
}

/// A font has no value without both a size and a family.
bool TJsStyle_GetFont(StyleText& style) {
    using enum CssProp;
    return style.find(FontSize) && style.find(FontFamily) &&
           TJsStyle_JoinParts(style, {FontStyle, FontVariant, FontWeight, FontSize, FontFamily});
}

/// False, with nothing added, when the property has no value.
bool AddValue(StyleText& style, CssProp property) {
    using enum CssProp;
    switch (property) {
    case Background:
        return TJsStyle_JoinParts(style, {BackgroundColor, BackgroundImage, BackgroundRepeat,
                                          BackgroundAttachment, BackgroundPosition});
    case Border: return TJsStyle_JoinParts(style, {BorderWidth, BorderStyle, BorderColor});
    case BorderTop: return TJsStyle_GetBorderSide(style, BoxSide::Top);
    case BorderRight: return TJsStyle_GetBorderSide(style, BoxSide::Right);
    case BorderBottom: return TJsStyle_GetBorderSide(style, BoxSide::Bottom);
    case BorderLeft: return TJsStyle_GetBorderSide(style, BoxSide::Left);
    case BorderColor: return TJsStyle_CompactFourSides(style, BorderTopColor);
    case BorderStyle: return TJsStyle_CompactFourSides(style, BorderTopStyle);
    case BorderWidth: return TJsStyle_CompactFourSides(style, BorderTopWidth);
    case Margin: return TJsStyle_CompactFourSides(style, MarginTop);
    case Padding: return TJsStyle_CompactFourSides(style, PaddingTop);
    case Font: return TJsStyle_GetFont(style);
    case ListStyle:
        return TJsStyle_JoinParts(style, {ListStyleType, ListStylePosition, ListStyleImage});
    case Outline: return TJsStyle_JoinParts(style, {OutlineColor, OutlineStyle, OutlineWidth});
    default: return TJsStyle_GetDeclared(style, property);
    }
}

TJsValue TJsStyle_Get(const TDomAccess& access) {
    const TElementBox* box = StyledBoxOf(access);
    if (!box)
        return {};
    StyleText style{*box};
    return AddValue(style, access.entry.cssProperty) && !style.failed
               ? access.text(style.text.text())
               : TJsValue{};
}

// Writing.

// A link is cascaded anew whenever it is hovered or focused, which must not undo a script's work.
bool RememberForHighlight(TDomDocument& document, const TElementBox& box,
                          std::span<const TCssDeclEntry> entries) {
    TDocItem* highlight = TDocItem_FindChildByKind(box.focusItem, DocItemKind::Highlight);
    if (!highlight)
        return true;
    TCssDeclEditor editor;
    TCssDeclEditor_Merge(editor, highlight->declarations);
    for (const TCssDeclEntry& entry : entries)
        TCssDeclEditor_PutEntry(editor, entry);
    return TCssDeclEditor_Commit(editor, document.declStore, highlight->declarations);
}

// Restyling keeps the boxes that an element was built with, which a new display, float or position
// does not fit. A script that hides an element while it rewrites it, and shows it again, asks for
// one layout, at the tick or when it reads a size.
void Relayout(const TDomAccess& access, TElementBox& box, LayoutClass before, bool relayoutOwed) {
    TElementNode& element = access.element();
    TLayout& layout = access.layout();
    if (TBox_GetLayoutClass(box) != before && element.box == &box &&
        TDom_PageCalls().canRebuildElement(layout, element)) {
        // What was built before memory ran out is shown all the same.
        if (!TDom_PageCalls().rebuildElement(layout, element))
            TJsContext_Abort(access.context);
        relayoutOwed = true;
    }
    if (relayoutOwed)
        TLayout_RequestRelayout(layout);
}

// The empty text takes the element's own value away, the script's or its STYLE attribute's, so
// that what the style sheets and the other attributes give shows again.
void ClearProperty(const TDomAccess& access, TElementBox& box) {
    TElementNode& element =
        access.element().is(TagId::Body) ? *access.element().parentElement() : access.element();
    TDomDocument& document = access.document();
    const Flags<PseudoClass> state =
        box.focusItem ? TFocusItem_GetPseudoClasses(*box.focusItem) : element.style.pseudoClasses;
    ScopedDeclRef cascaded{document.declStore};
    if (!TStyle_BuildDeclarations(*document.layout->document, element, state, cascaded,
                                  StyleAttribute::LeftOut))
        return;
    const CssProp property = access.entry.cssProperty;
    if (TDocItem* highlight = TDocItem_FindChildByKind(box.focusItem, DocItemKind::Highlight)) {
        TCssDeclEditor editor;
        TCssDeclEditor_Merge(editor, highlight->declarations);
        TCssDeclEditor_ResetProperty(editor, property, cascaded);
        if (!TCssDeclEditor_Commit(editor, document.declStore, highlight->declarations))
            return;
    }
    const LayoutClass before = TBox_GetLayoutClass(box);
    bool relayoutOwed = false;
    if (TStyle_ResetElementDeclaration(access.layout(), box, property, cascaded, relayoutOwed))
        Relayout(access, box, before, relayoutOwed);
}

void TJsStyle_Set(const TDomAccess& access, const TJsValue& value) {
    TElementBox* box = StyledBoxOf(access);
    if (!box)
        return;
    const ValueText text{value};
    if (TStr_IsBlank(text))
        return ClearProperty(access, *box);
    CssDeclaration declaration;
    if (!TCssParser_ParseValue(access.document().cssParser, access.entry.cssProperty, text,
                               declaration) ||
        !RememberForHighlight(access.document(), *box, declaration.entries()))
        return;
    const LayoutClass before = TBox_GetLayoutClass(*box);
    bool relayoutOwed = false;
    if (TStyle_SetElementDeclarations(access.layout(), *box, declaration.entries(), relayoutOwed))
        Relayout(access, *box, before, relayoutOwed);
}

// The z-index moves a layer in the painting order, and needs no restyle.

TStackEntryBox* StackEntryOf(const TElementBox& element) {
    const auto* flow = box_cast<TFlowBox>(element.layoutBox);
    const TBox* box = flow ? flow->item : element.layoutBox;
    if (!box || TBox_GetLayoutClass(element) != LayoutClass::Absolute)
        return nullptr;
    const TLayerBox* layer = TBox_FindAncestorOfKind<TLayerBox>(*box);
    return layer && layer->mode == LayerMode::Absolute ? layer->stackEntry : nullptr;
}

TJsValue GetZIndex(const TDomAccess& access) {
    const TElementBox* box = StyledBoxOf(access);
    const TStackEntryBox* entry = box ? StackEntryOf(*box) : nullptr;
    return entry ? access.text(ValueText{TJsValue::Int(entry->z)}) : TJsValue{};
}

void SetZIndex(const TDomAccess& access, const TJsValue& value) {
    TElementBox* top = StyledBoxOf(access);
    if (!top)
        return;
    const int32_t z =
        value.isString() ? TStr_ParseIntSaturated(value.string().text()) : TJsValue_ToInt32(value);
    TNodePool_Find<TBox>(top, [&](TBox* box) {
        const auto* element = box_cast<TElementBox>(box);
        if (!element ||
            (element != top && element->specified.keyword(CssProp::ZIndex) != CssKeyword::Inherit))
            return FindAnswer::SkipChildren;
        if (TStackEntryBox* entry = StackEntryOf(*element))
            TStackEntryBox_SetZ(access.layout(), *entry, z);
        return FindAnswer::Continue;
    });
    TDom_FrameCalls().repaint(*access.frame().self);
}

template <HostKind Kind>
TJsValue GetStyleObject(const TDomAccess& access) {
    return access.wrap({.kind = Kind, .node = access.self.key.node});
}

using enum HostKind;

constexpr TDomPropertyEntry kProperties[] = {
    {"style", kHtmlElementKinds, GetStyleObject<Style>},
    {"styleSheets", Document, GetStyleObject<StyleSheetList>},
    {"zIndex", Style, GetZIndex, SetZIndex},

    // Paged and aural media keep no values.
    {"azimuth", Style},
    {"cue", Style},
    {"cueAfter", Style},
    {"cueBefore", Style},
    {"elevation", Style},
    {"marks", Style},
    {"orphans", Style},
    {"page", Style},
    {"pageBreakAfter", Style},
    {"pageBreakBefore", Style},
    {"pageBreakInside", Style},
    {"pause", Style},
    {"pauseAfter", Style},
    {"pauseBefore", Style},
    {"pitch", Style},
    {"pitchRange", Style},
    {"playDuring", Style},
    {"richness", Style},
    {"size", Style},
    {"speak", Style},
    {"speakHeader", Style},
    {"speakNumeral", Style},
    {"speakPunctuation", Style},
    {"speechRate", Style},
    {"stress", Style},
    {"voiceFamily", Style},
    {"volume", Style},
    {"widows", Style},
};

}  // namespace

const TDomMemberTable kStyleMembers{kProperties};

bool TJsStyle_IsExposed(CssProp property) {
    const std::string_view name = TCssProp_GetInfo(property).name;
    return property != CssProp::ZIndex && property != CssProp::BlockAlign && !name.starts_with('-');
}

bool TJsStyle_ScriptName(CssProp property, TByteBuffer& name) {
    // "float" is a reserved word.
    if (property == CssProp::Float)
        return name.append("cssFloat");
    char previous = 0;
    for (char c : TCssProp_GetInfo(property).name) {
        if (c != '-' && !name.push(previous == '-' ? TChar_ToUpper(c) : c))
            return false;
        previous = c;
    }
    return true;
}

TDomPropertyEntry TJsStyle_EntryFor(CssProp property) {
    return {.name = {},
            .kinds = HostKind::Style,
            .get = TJsStyle_Get,
            .set = TJsStyle_Set,
            .cssProperty = property};
}
