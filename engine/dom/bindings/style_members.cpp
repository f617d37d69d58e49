// An element's style object. Its values are those of the element's box, so an element without one
// has none.
#include "base/str.h"
#include "base/tree_walk.h"
#include "core/frames/frame_gfx.h"
#include "dom/bindings/access.h"
#include "dom/bindings/member_tables.h"
#include "dom/focus_item.h"
#include "layout/boxes/box_tree.h"
#include "layout/build/display_change.h"
#include "style/box_style.h"
#include "style/cascade.h"

namespace {

/// The style of BODY is that of the root. Null also while the script has to wait.
TElementBox* StyledBoxOf(const TDomScope& scope) {
    TElementBox* box = scope.elementBox();
    return box && scope.element().is(TagId::Body) ? box->parentElement() : box;
}

// Reading.

/// Gathers the text of a property; a shorthand's is made of those of its parts.
class StyleText {
public:
    explicit StyleText(const TElementBox& box) : box_(box) {}

    bool failed() const { return failed_; }
    std::string_view text() const { return text_.text(); }

    /// False, with nothing added, when the property has no value.
    bool add(CssProp property);

private:
    const TCssDeclEntry* find(CssProp longhand) const {
        return TStyle_GetElementDeclaration(box_, longhand);
    }
    bool addDeclared(CssProp longhand);
    bool addParts(std::initializer_list<CssProp> parts);
    bool addFourSides(CssProp top);
    bool addBorderSide(BoxSide side);

    const TElementBox& box_;
    TByteBuffer text_;
    bool failed_ = false;
};

bool StyleText::addDeclared(CssProp longhand) {
    const TCssDeclEntry* entry = find(longhand);
    TByteBuffer value;
    failed_ |= entry && !TCssDeclEntry_Format(*entry, value);
    if (value.empty())
        return false;
    failed_ |= !((text_.empty() || text_.append(" ")) && text_.append(value.text()));
    return true;
}

bool StyleText::addParts(std::initializer_list<CssProp> parts) {
    for (CssProp part : parts)
        add(part);
    return true;
}

// A side that equals the one that stands in for it is left out (CSS 2, 8.3).
bool StyleText::addFourSides(CssProp top) {
    std::array<TCssDeclEntry, std::size(kBoxSides)> sides;
    for (BoxSide side : kBoxSides) {
        const TCssDeclEntry* entry = find(CssProp_OnSide(top, side));
        if (!entry)
            return false;
        TCssDeclEntry& value = sides[static_cast<size_t>(side)] = *entry;
        value.property = top;
    }
    size_t count = sides.size();
    while (count > 1 && sides[count - 1] == sides[count == sides.size() ? 1 : 0])
        --count;
    for (BoxSide side : std::span{kBoxSides}.first(count))
        addDeclared(CssProp_OnSide(top, side));
    return true;
}

bool StyleText::addBorderSide(BoxSide side) {
    return addParts({CssProp_OnSide(CssProp::BorderTopWidth, side),
                     CssProp_OnSide(CssProp::BorderTopStyle, side),
                     CssProp_OnSide(CssProp::BorderTopColor, side)});
}

bool StyleText::add(CssProp property) {
    using enum CssProp;
    switch (property) {
    case Background:
        return addParts({BackgroundColor, BackgroundImage, BackgroundRepeat, BackgroundAttachment,
                         BackgroundPosition});
    case Border: return addParts({BorderWidth, BorderStyle, BorderColor});
    case BorderTop: return addBorderSide(BoxSide::Top);
    case BorderRight: return addBorderSide(BoxSide::Right);
    case BorderBottom: return addBorderSide(BoxSide::Bottom);
    case BorderLeft: return addBorderSide(BoxSide::Left);
    case BorderColor: return addFourSides(BorderTopColor);
    case BorderStyle: return addFourSides(BorderTopStyle);
    case BorderWidth: return addFourSides(BorderTopWidth);
    case Margin: return addFourSides(MarginTop);
    case Padding: return addFourSides(PaddingTop);
    case Font:
        return find(FontSize) && find(FontFamily) &&
               addParts({FontStyle, FontVariant, FontWeight, FontSize, FontFamily});
    case ListStyle: return addParts({ListStyleType, ListStylePosition, ListStyleImage});
    case Outline: return addParts({OutlineColor, OutlineStyle, OutlineWidth});
    default: return addDeclared(property);
    }
}

TJsValue TJsStyle_Get(const TDomAccess& access) {
    const TElementBox* box = StyledBoxOf(access);
    if (!box)
        return {};
    StyleText text{*box};
    return text.add(access.entry.cssProperty) && !text.failed() ? access.text(text.text())
                                                                : TJsValue{};
}

// Writing.

// A link is cascaded anew whenever it is hovered or focused, which must not undo a script's work.
bool RememberForHighlight(TDocument& document, const TElementBox& box,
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
        TLayout_CanRebuildElement(layout, element)) {
        // What was built before memory ran out is shown all the same.
        if (!TLayout_RebuildElement(layout, element))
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
    TDocument& document = access.document();
    const Flags<PseudoClass> state =
        box.focusItem ? TFocusItem_GetPseudoClasses(*box.focusItem) : element.style.pseudoClasses;
    ScopedDeclRef cascaded{document.declStore};
    if (!TStyle_BuildDeclarations(document, element, state, cascaded, StyleAttribute::LeftOut))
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
    TFrame_GfxRepaint(access.frame());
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
