/*
 * Gathers what the style sheets and the attributes declare for an element and lets a TCssCascade
 * write the winners into an editor. One entry point leaves them there; the other commits them to
 * the document's store and reuses a finished list where it can. Both store the pseudo-classes in
 * the element before matching, because selectors and link colours read them there. Matching leaves
 * its result in the sheet, so it must be used up before another element is matched. A separate
 * step later hands BODY's background to the root.
 */
#include "style/cascade/cascade.h"

#include <algorithm>
#include <span>

#include "markup/doc_tree.h"
#include "markup/text_decoding.h"
#include "style/cascade/attribute_style.h"
#include "style/document_calls.h"
#include "style/parse/declaration_parser.h"

namespace {

bool OfferStyleAttribute(TDocument& document, const TElementNode& element, TCssCascade& cascade) {
    std::string_view text = element.value(AttrId::Style);
    const TStyleDocumentCalls& calls = TStyle_DocumentCalls();
    // True means only that memory sufficed: with no STYLE, or with it switched off, there is
    // simply nothing to offer.
    if (text.empty() || calls.contentSwitches(document).has(ContentSwitch::NoStyleAttributes))
        return true;
    // Must live as long as `text`, which points into it after decoding.
    TByteBuffer decoded;
    if (text.find('&') != text.npos) {
        if (!TText_Decode(decoded, text, calls.frame(document), element.tree->text.textCharset,
                          DecodeMode::AsWritten))
            return false;
        text = decoded.text();
    }
    CssParseContext context = TCssParser_InitForDeclaration(calls.parser(document), text);
    TVector<TCssDeclEntry> entries;
    TCss_ParseDeclarations(context, entries);
    for (const TCssDeclEntry& entry : entries)
        cascade.offer(entry, CssOrigin::StyleAttribute);
    return !context.outOfMemory;
}

/// Whether a rule with :focus was among them.
bool OfferMatchedRules(const TStyleSheet& sheet, TCssCascade& cascade) {
    bool focusRule = false;
    // The rule's number goes along as the order, so between equal origin and specificity the
    // higher number wins.
    for (CssRuleNumber number : sheet.matches) {
        const CssRule& rule = sheet.rule(number);
        focusRule |= rule.needsFocus;
        for (const TCssDeclEntry& entry : rule.entries.in(sheet.entries))
            cascade.offer(entry, rule.origin, rule.specificity, number);
    }
    return focusRule;
}

/// The presentational attributes and the STYLE attribute.
bool OfferAttributes(TDocument& document, const TElementNode& element, TCssCascade& cascade,
                     StyleAttribute styleAttribute) {
    // LeftOut skips STYLE only; the other attributes are still offered.
    return TAttrStyle_DispatchHtml(document, element, cascade) &&
           (styleAttribute != StyleAttribute::Offered ||
            OfferStyleAttribute(document, element, cascade));
}

// Layout builds a table's parts only as blocks in the flow; as anything else they would vanish. A
// table itself keeps what its sheets say, and a table made inline is not shown.
void KeepTableBuildable(TCssDeclEditor& editor, const TElementNode& element) {
    if (!TTag_GetInfo(element.tag).flags.has(TagFlag::TablePart))
        return;
    const TCssDeclEntry* display = editor.find(CssProp::Display);
    if (!display || !display->is(CssKeyword::None))
        TCssDeclEditor_PutKeyword(editor, CssProp::Display, CssKeyword::Block);
    TCssDeclEditor_Remove(editor, CssProp::Float);
    TCssDeclEditor_Remove(editor, CssProp::Position);
}

}  // namespace

bool TDocument_CascadeIntoDeclarations(TDocument& document, TCssDeclEditor& editor,
                                       TElementNode& element, Flags<PseudoClass> state,
                                       bool* usedFocusRule, StyleAttribute styleAttribute) {
    TStyleSheet& sheet = *TStyle_DocumentCalls().parser(document).sheet;
    element.style.pseudoClasses = state;
    if (!TStyleSheet_MatchElement(sheet, element))
        return false;

    TCssCascade cascade{editor};
    const bool focusRule = OfferMatchedRules(sheet, cascade);
    // Set before the attributes are offered, so it holds a value even if those run out of memory,
    // but not if matching itself did.
    if (usedFocusRule)
        *usedFocusRule = focusRule;
    if (!OfferAttributes(document, element, cascade, styleAttribute))
        return false;
    KeepTableBuildable(editor, element);
    return true;
}

// The attributes are offered before the rules here: no rule has their origin, so the order
// changes no winner, and an element that has none takes the list of an element that met the same
// rules before.
bool TStyle_BuildDeclarations(TDocument& document, TElementNode& element, Flags<PseudoClass> state,
                              TCssDeclRef& declarations, StyleAttribute styleAttribute) {
    const TStyleDocumentCalls& calls = TStyle_DocumentCalls();
    TStyleSheet& sheet = *calls.parser(document).sheet;
    TCssDeclStore& store = calls.declarations(document);
    element.style.pseudoClasses = state;
    if (!TStyleSheet_MatchElement(sheet, element))
        return false;

    TCssDeclEditor editor;
    TCssCascade cascade{editor};
    if (!OfferAttributes(document, element, cascade, styleAttribute))
        return false;
    // Must be read before the rules are offered, as they count too. Zero means that the result
    // depends on the matched rules and `tablePart` alone. A base font offer also makes it nonzero.
    const bool rulesAlone = cascade.offerCount() == 0;
    const bool tablePart = TTag_GetInfo(element.tag).flags.has(TagFlag::TablePart);
    const std::span<const CssRuleNumber> rules = sheet.matches.span();
    if (rulesAlone) {
        // `tablePart` belongs to the key because KeepTableBuildable changes the list for such
        // tags: a TD and a DIV that met the same rules can end up with different lists.
        if (const TCssDeclRef known = TCssDeclStore_FindMatched(store, rules, tablePart)) {
            TCssDeclRef_Assign(declarations, known, store);
            return true;
        }
    }
    OfferMatchedRules(sheet, cascade);
    KeepTableBuildable(editor, element);
    if (!TCssDeclEditor_Commit(editor, store, declarations))
        return false;
    // Kept only once the commit has succeeded, so that a later element finds a complete list.
    if (rulesAlone)
        TCssDeclStore_KeepMatched(store, rules, tablePart, declarations);
    return true;
}

bool TStyle_MoveBodyBackgroundToRoot(TCssDeclStore& store, TCssDeclRef& root, TCssDeclRef& body) {
    // Nothing to move is a success too, and both lists stay as they are.
    if (TCssDecl_HasBackground(root) || !TCssDecl_HasBackground(body))
        return true;
    TCssDeclEditor rootEditor, bodyEditor;
    TCssDeclEditor_Merge(rootEditor, root);
    TCssDeclEditor_Merge(bodyEditor, body);
    for (CssProp property : TCssProp_GetInfo(CssProp::Background).longhands) {
        const TCssDeclEntry* entry = body.find(property);
        // A longhand that BODY lacks is still put, as an entry with nothing but its property set,
        // so that no single value of the root's own mixes with the background moved there.
        TCssDeclEditor_PutEntry(rootEditor, entry ? *entry : TCssDeclEntry{.property = property});
        TCssDeclEditor_Remove(bodyEditor, property);
    }
    // The root goes first: if its commit fails, BODY's is not tried.
    return TCssDeclEditor_Commit(rootEditor, store, root) &&
           TCssDeclEditor_Commit(bodyEditor, store, body);
}
