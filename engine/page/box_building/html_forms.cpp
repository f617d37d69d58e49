// FORM, and which form a control belongs to.
#include "page/box_building/html_forms.h"

#include "dom/forms/form_control.h"
#include "markup/text_decoding.h"
#include "page/box_building/attribute_values.h"
#include "page/box_building/element_builders.h"
#include "page/box_building/html_handlers.h"
#include "page/page_frame.h"
#include "page/tree_building/html_builder.h"

namespace {

// Makes the form of a FORM element and finds the form that a control belongs to. At the start tag
// the element gets its box, the action is resolved, and a TForm is filled from the other
// attributes. Controls then look backwards through the tree for their form, and take over the
// answer of an earlier control when they meet one. Elements must therefore be built in document
// order.
constexpr TAttrKeyword<FormEncoding> kEncodings[] = {
    {"text/plain", FormEncoding::PlainText},
    {"multipart/form-data", FormEncoding::Multipart},
};

/// The page's own charset if the list has it, else the first that is known.
Charset ChooseCharset(std::string_view list, const TTextBuffer& page) {
    const TCharsetInfo* first = nullptr;
    while (!list.empty()) {
        // The last name has no separator after it, and the bound makes it end with the list.
        const size_t end = std::min(list.find_first_of(", \t\r\n"), list.size());
        const TCharsetInfo* named = TCharset_FindByName(list.substr(0, end));
        // The page's charset wins wherever it stands. On a UTF-8 page the list "iso-8859-1, utf-8"
        // gives UTF-8, and on a page in a third charset it gives the first known name.
        if (named && named->id == page.textCharset)
            return named->id;
        first = first ? first : named;
        // Skips the separator too. The bound keeps the cut within the list after the last name.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    // With no known name the form uses the source charset, which is a different field from the
    // text charset compared above.
    return first ? first->id : page.sourceCharset;
}

Status ResolveAction(const THtmlBuilder& builder, const TElementNode& element, ScopedAtom& action) {
    TAtom* base = TParseJob_GetBaseUrl(*builder.job);
    // A missing ACTION means the base address itself, while an empty one is still given to the
    // resolver. The base is retained because `action` owns a reference.
    if (!element.has(AttrId::Action)) {
        action.reset(TAtom_Retain(base));
        return Status::Ok;
    }
    return TDocUrl_ResolveAttr(base, element.value(AttrId::Action),
                               TParseJob_GetCharset(*builder.job), *builder.frame, action);
}

bool ReadFormAttrs(const THtmlBuilder& builder, const TElementNode& element, TForm& form) {
    form.charset = ChooseCharset(element.value(AttrId::AcceptCharset), element.tree->text);
    // Any METHOD but POST leaves the form's initial method and encoding, and ENCTYPE is then not
    // read. For POST an unlisted ENCTYPE means UrlEncoded.
    if (TStr_EqualsNoCase(TStr_TrimSpace(element.value(AttrId::Method)), "post")) {
        form.method = FormMethod::Post;
        form.encoding =
            TAttr_ReadKeyword(element, AttrId::EncType, kEncodings, FormEncoding::UrlEncoded);
    }
    const bool hasTarget = element.has(AttrId::Target);
    form.target.reset(hasTarget ? TAtom_Intern(element.value(AttrId::Target))
                                : TAtom_Retain(builder.job->defaultTarget.get()));
    const std::string_view accept = element.value(AttrId::Accept);
    if (!accept.empty())
        form.accept.reset(TStrHandle_FromBytes(accept));
    // Having no default target is no failure. False means that a text the element did give could
    // not be stored.
    return (form.target || !hasTarget) && (form.accept || accept.empty());
}

}  // namespace

bool THtmlBuilder_FormTakesRoom(const TPageOptions& options, const TElementNode& form) {
    return !TElementNode_GetTagInfo(*form.up()).flags.has(TagFlag::TableStructure) ||
           options.formsInTableStructure;
}

bool THtmlBuilder_StartForm(THtmlBuilder& builder, TElementNode& element,
                            const TCssDeclRef& declarations) {
    // Without a parent box the form is still made, with a null box, so its controls can find it.
    if (TElementBox* parent = THtmlBuilder_GetParentBox(builder, element)) {
        // One that takes no room still needs an element box for its events.
        element.box = THtmlBuilder_FormTakesRoom(*builder.page->options, element)
                          ? TBox_BuildElement(*builder.layout, *parent, &element, declarations)
                          : TBox_NewElementPlain(*builder.layout, *parent, declarations);
        if (!element.box)
            return false;
    }

    // Without a usable action there is nothing to submit to, and so no form.
    ScopedAtom action;
    // A failure other than lack of memory lets the page go on. The element then has no form, and
    // controls that reach it in their search get null.
    if (const Status status = ResolveAction(builder, element, action); status != Status::Ok)
        return status != Status::OutOfMemory;
    TElementParts* parts = TElementNode_MakeParts(element);
    TForm* form = parts ? (parts->form = TForm_New(*builder.page->domDocument)) : nullptr;
    if (!form)
        return false;
    form->action = std::move(action);
    form->element = &element;
    form->box = element.box;
    return ReadFormAttrs(builder, element, *form);
}

TForm* THtmlBuilder_FindControlForm(const TElementNode& control) {
    for (const TDocNode* node = TDocNode_Preceding(control); node;
         node = TDocNode_Preceding(*node)) {
        const TElementNode* element = node->asElement();
        if (!element)
            continue;
        // A form that has ended hides those before it, so the search stops here without a form.
        if (element->is(TagId::EndForm))
            return nullptr;
        if (element->is(TagId::Form))
            return element->form();
        // An earlier control has done this search already, so its form is the answer, even if
        // null, and the walk stays short. Options are passed over, and the walk goes on to their
        // SELECT, which holds the same form.
        if (element->control() && !element->is(TagId::Option))
            return element->control()->form;
    }
    return nullptr;
}
