// What each element is built by, and the handlers of the plainest ones.
#include <algorithm>

#include "base/strings/number.h"
#include "base/strings/str.h"
#include "dom/forms/form_vocabulary.h"
#include "dom/items/doc_name.h"
#include "layout/layout.h"
#include "page/box_building/element_builders.h"
#include "page/box_building/html_handlers.h"
#include "page/page_frame.h"
#include "page/tree_building/doc_builder.h"
#include "style/cascade/cascade.h"

namespace {

// Decides by tag how an element is handled at its start and at its end. THtmlBuilder_StartElement
// leaves some elements to their end tag, gives boxless ones to StartBoxless, and takes the others
// through Prepare and then BuildElement, which makes declarations, box and bindings in that order.
// Prepare may answer TryLater, and since nothing is built by then, the same call can be made
// again. THtmlBuilder_EndElement runs the end handlers or closes the box. The steps share
// builder.skipped, the layout's root element, and element.box, which stays null for an element
// that shows nothing.
Status StatusOf(bool succeeded) {
    return succeeded ? Status::Ok : Status::OutOfMemory;
}

bool IsList(TagId tag) {
    return tag == TagId::Ol || tag == TagId::Ul || tag == TagId::Dir || tag == TagId::Menu;
}

/// These register their ID and bind their events themselves.
bool IsControl(TagId tag) {
    return tag == TagId::Input || tag == TagId::Button;
}

// Takes the leading number and ignores what follows it: "12px" gives 12. Text without a number
// leaves `rest` as long as `text`, so "abc" and an empty value both give nullopt.
std::optional<int32_t> NumberAttr(const TElementNode& element, AttrId id) {
    const std::string_view text = element.value(id);
    std::string_view rest;
    const int32_t number = TStr_ParseIntSaturated(text, &rest);
    return rest.size() < text.size() ? std::optional{number} : std::nullopt;
}

// The root gets its box only now, since the sheets of the head style it too.
bool StartBody(TDocBuilder& builder, TElementNode& body, TCssDeclRef& declarations) {
    // BODY must have a parent element by now, as it is used without a test.
    TElementNode& html = *body.parentElement();
    ScopedDeclRef rootDeclarations{*builder.page->declarations};
    if (!THtmlBuilder_BuildAttrStyle(builder, html, rootDeclarations) ||
        !TStyle_MoveBodyBackgroundToRoot(*builder.page->declarations, rootDeclarations,
                                         declarations))
        return false;
    // This sets the layout's root element, which GetsBoxAtStart tests. From here on ordinary
    // elements get boxes, and a further BODY does not.
    body.box = TLayout_BuildRootAndBody(*builder.layout, rootDeclarations, declarations);
    html.box = builder.layout->rootElement;
    return body.box && THtmlBuilder_BindWindowEvents(builder, body);
}

/// A list without parts reads as one whose latest number is 0, so that needs none made.
bool SetLastOrdinal(TElementNode& list, int32_t ordinal) {
    // An OL without START stores 0 and so stops here, without allocating anything.
    if (ordinal == list.lastOrdinal())
        return true;
    TElementParts* parts = TElementNode_MakeParts(list);
    if (parts)
        parts->lastOrdinal = ordinal;
    return parts;
}

// The list may be any ancestor, not just the parent. A VALUE is stored as the latest number too,
// so three items of which the second has VALUE=5 are numbered 1, 5 and 6. An item outside any list
// gets 1 unless it has a VALUE.
int NextOrdinal(const TElementNode& item) {
    TElementNode* list = item.parentElement();
    while (list && !IsList(list->tag))
        list = list->parentElement();
    // The cap keeps `previous + 1` from overflowing: after an item numbered INT32_MAX the next one
    // gets INT32_MAX again.
    const int32_t previous = list ? std::min(list->lastOrdinal(), INT32_MAX - 1) : 0;
    const int32_t ordinal = NumberAttr(item, AttrId::Value).value_or(previous + 1);
    // Without memory the next item takes the same number, which is all that is lost.
    if (list)
        (void)SetLastOrdinal(*list, ordinal);
    return ordinal;
}

// A BR with display: none still gets an element box, but a plain one in place of a line break.
TElementBox* BuildLineBreak(TLayout& layout, TElementBox& parent, const TElementNode& element,
                            TCssDeclRef declarations) {
    if (TCssDecl_GetDisplay(declarations) == CssKeyword::None)
        return TBox_NewElementPlain(layout, parent, declarations);
    return TBox_BuildLineBreak(layout, parent, TBox_LineBreakClear(element, declarations));
}

// Makes the box of each element that has no handler of its own in BuildBox. Null is a failure,
// which BuildBox turns into false.
TElementBox* BuildPlainBox(TDocBuilder& builder, TElementNode& element, TCssDeclRef declarations) {
    TLayout& layout = *builder.layout;
    TElementBox& parent = TDocBuilder_ParentBox(builder, element);
    switch (element.tag) {
    case TagId::Br: return BuildLineBreak(layout, parent, element, declarations);
    case TagId::Hr: return TBox_BuildBlockFlag4(layout, parent, declarations);
    case TagId::Li:
        // NextOrdinal moves the list's count on, so an LI must come through here only once.
        return TBox_BuildElement(layout, parent, &element, declarations, NextOrdinal(element));
    case TagId::Marquee: {
        const int step = NumberAttr(element, AttrId::ScrollAmount).value_or(kDefaultMarqueeStep);
        // The step is kept from 0 to 32767: SCROLLAMOUNT=-3 gives 0 and 99999 gives 32767.
        return TBox_BuildMarquee(layout, parent, element, declarations,
                                 {.step = std::clamp(step, 0, INT16_MAX)});
    }
    case TagId::Ol:
        // The list holds the number before its first item: START=5 stores 4, and the first LI then
        // gets 5. Raising the value to at least INT32_MIN + 1 keeps the subtraction from
        // overflowing.
        if (!SetLastOrdinal(
                element,
                std::max(NumberAttr(element, AttrId::Start).value_or(1), INT32_MIN + 1) - 1))
            return nullptr;
        [[fallthrough]];
    default: return TBox_BuildElement(layout, parent, &element, declarations);
    }
}

// Null means that the tag is no part of a table, and BuildBox then makes a plain box.
THtmlStartHandler* TableHandler(TagId tag) {
    switch (tag) {
    case TagId::Table: return THtmlBuilder_StartTable;
    case TagId::Caption: return THtmlBuilder_StartCaption;
    case TagId::ColGroup: return THtmlBuilder_StartColGroup;
    case TagId::Col: return THtmlBuilder_StartCol;
    case TagId::THead:
    case TagId::TBody:
    case TagId::TFoot: return THtmlBuilder_StartRowGroup;
    case TagId::Tr: return THtmlBuilder_StartRow;
    case TagId::Td:
    case TagId::Th: return THtmlBuilder_StartCell;
    default: return nullptr;
    }
}

// The declarations come by reference because StartBody hands them on to have the background moved
// from BODY to the root. Each branch leaves its result in element.box.
bool BuildBox(TDocBuilder& builder, TElementNode& element, TCssDeclRef& declarations) {
    switch (element.tag) {
    case TagId::Body: return StartBody(builder, element, declarations);
    case TagId::A: return THtmlBuilder_StartAnchor(builder, element, declarations);
    case TagId::Map: return THtmlBuilder_StartMap(builder, element, declarations);
    case TagId::Area: return THtmlBuilder_StartArea(builder, element, declarations);
    case TagId::Label: return THtmlBuilder_StartLabel(builder, element, declarations);
    case TagId::Img: return THtmlBuilder_StartImage(builder, element, declarations);
    case TagId::Applet:
    case TagId::Embed:
    case TagId::Object: return THtmlBuilder_StartEmbedded(builder, element, declarations);
    case TagId::FrameSet: return THtmlBuilder_StartFrameset(builder, element, declarations);
    case TagId::Frame: return THtmlBuilder_StartFrame(builder, element, declarations);
    case TagId::IFrame: return THtmlBuilder_StartIFrame(builder, element, declarations);
    case TagId::Form: return THtmlBuilder_StartForm(builder, element, declarations);
    case TagId::Input: return THtmlBuilder_StartInput(builder, element, declarations);
    case TagId::Button: return THtmlBuilder_StartButton(builder, element, declarations);
    default:
        // With showsTables off, the table tags go to BuildPlainBox like any tag not listed above.
        // CloseBox tests the same flag before it treats TD and TH as cells.
        if (THtmlStartHandler* handler = builder.showsTables ? TableHandler(element.tag) : nullptr)
            return handler(builder, element, declarations);
        element.box = BuildPlainBox(builder, element, declarations);
        return element.box != nullptr;
    }
}

// Must run after BuildBox, since the name is recorded together with element.box.
bool RegisterId(TDocBuilder& builder, TElementNode& element) {
    // A copy that reopens a formatting element is not the one that its ID names.
    if (element.value(AttrId::Id).empty() || element.flags.has(ElementFlag::Implied))
        return true;
    return TDocName_AddWithRecord(*builder.page->domDocument,
                                  TDocBuilder_DecodeAttr(builder, element, AttrId::Id),
                                  element.box);
}

// An element without a box counts as built too, but neither the text flow nor the elementBuilt
// callback hears of it. The callback is optional, and its false is passed on as a failure.
bool NoteBuilt(TDocBuilder& builder, TElementNode& element) {
    element.flags.set(ElementFlag::Built);
    if (!element.box)
        return true;
    TTextFlow_EnterElement(builder.flow, *element.box);
    return !builder.elementBuilt || builder.elementBuilt(builder, element);
}

// NoteBuilt comes last, so that the elementBuilt callback meets an element with its box, ID and
// events in place. The declarations are held only for the length of this call.
bool BuildElement(TDocBuilder& builder, TElementNode& element) {
    ScopedDeclRef declarations{*builder.page->declarations};
    if (!THtmlBuilder_BuildAttrStyle(builder, element, declarations) ||
        !BuildBox(builder, element, declarations))
        return false;
    // An element without attributes has neither an ID nor events, and one without a box has
    // nothing to bind them to.
    const bool needsBinding = element.box && element.attrCount > 0 && !IsControl(element.tag) &&
                              element.tag != TagId::FrameSet;
    if (needsBinding &&
        !(RegisterId(builder, element) && THtmlBuilder_BindEventAttributes(builder, element)))
        return false;
    return NoteBuilt(builder, element);
}

/// What has to be resolved or loaded before the element's declarations and box can be made.
Status Prepare(TDocBuilder& builder, TElementNode& element) {
    // BuildAttrStyle chooses :link or :visited by the element's flags, so links have to be dealt
    // with before the declarations are made.
    switch (element.tag) {
    case TagId::A:
    case TagId::Area: return THtmlBuilder_PrepareLink(builder, element);
    case TagId::Input:
        // Only an INPUT of the image kind has a picture to load; it goes on as an IMG does, by its
        // SRC.
        if (TInputType_FromName(element.value(AttrId::Type)) != FormControlKind::Image)
            return Status::Ok;
        [[fallthrough]];
    case TagId::Img: return THtmlBuilder_PrepareImage(builder, element, AttrId::Src);
    case TagId::Applet:
    case TagId::Embed:
    case TagId::Object: return THtmlBuilder_PrepareEmbedded(builder, element);
    default: return Status::Ok;
    }
}

// Decides between BuildElement and StartBoxless. FRAMESET and FRAME may come before there is a
// root element, and BODY gets a box only while there is none.
bool GetsBoxAtStart(const TDocBuilder& builder, const TElementNode& element) {
    switch (element.tag) {
    case TagId::Html:
    case TagId::Head:
    case TagId::EndForm:
    case TagId::NoFrames:
    case TagId::Param: return false;
    case TagId::NoScript: return !builder.scripting;
    case TagId::Body: return !builder.layout->rootElement;
    case TagId::FrameSet:
    case TagId::Frame: return true;
    default:
        // Elements ahead of the root get no box, and head content such as META gets none even
        // inside BODY.
        return builder.layout->rootElement &&
               !TTag_GetInfo(element.tag).flags.has(TagFlag::HeadContent);
    }
}

Status StartBoxless(TDocBuilder& builder, TElementNode& element) {
    element.flags.set(ElementFlag::Built);
    switch (element.tag) {
    case TagId::Base: return THtmlBuilder_StartBase(builder, element);
    case TagId::Meta: return THtmlBuilder_StartMeta(builder, element);
    // False stands for the start tag, where the sheet is only prefetched; THtmlBuilder_EndElement
    // makes the call that loads it.
    case TagId::Link: return THtmlBuilder_HandleLinkStyleSheet(builder, element, false);
    // This BODY found a root element already there. It gets no box, but its window events still
    // count.
    case TagId::Body: return StatusOf(THtmlBuilder_BindWindowEvents(builder, element));
    default: return Status::Ok;
    }
}

// SELECT and TEXTAREA are built at their end, when their contents have been read. The start tags
// of OPTION and OPTGROUP return without marking anything, so the loop marks each element inside as
// built.
bool EndControl(TDocBuilder& builder, TElementNode& element, THtmlEndHandler* handler) {
    if (!handler(builder, element))
        return false;
    for (TDocNode* node = element.first(); node; node = TDocNode_Following(*node, &element)) {
        if (TElementNode* part = node->asElement())
            part->flags.set(ElementFlag::Built);
    }
    return NoteBuilt(builder, element);
}

// Needs element.box, which THtmlBuilder_EndElement checks first. It also ends what the element had
// open in the builder: the current map, or a LABEL's wait for its control.
bool CloseBox(TDocBuilder& builder, TElementNode& element) {
    if (element.tag == TagId::Map)
        builder.map = nullptr;
    else if (element.tag == TagId::Label)
        builder.flags.clear(BuilderFlag::LabelWaiting);
    else if ((element.tag == TagId::Td || element.tag == TagId::Th) && builder.showsTables &&
             !THtmlBuilder_MarkTextContent(builder, element))
        return false;
    TTextFlow_LeaveElement(builder.flow, *element.box);
    return TBox_CloseElement(*builder.layout, *element.box);
}

}  // namespace

// An element without the Link flag matches neither :link nor :visited, even if Visited is set.
// With it, exactly one of the two applies.
bool THtmlBuilder_BuildAttrStyle(THtmlBuilder& builder, TElementNode& element,
                                 TCssDeclRef& declarations) {
    Flags<PseudoClass> state;
    if (element.flags.has(ElementFlag::Link))
        state = element.flags.has(ElementFlag::Visited) ? PseudoClass::Visited : PseudoClass::Link;
    return TStyle_BuildDeclarations(*builder.document, element, state, declarations);
}

Status THtmlBuilder_StartElement(TDocBuilder& builder, TElementNode& element) {
    // Inside a skipped element the tags are only marked as built, without declarations, boxes or
    // loads.
    if (builder.skipped) {
        element.flags.set(ElementFlag::Built);
        return Status::Ok;
    }
    switch (element.tag) {
    case TagId::Select:
    case TagId::TextArea: builder.flags.set(BuilderFlag::NoTextBoxes); [[fallthrough]];
    case TagId::OptGroup:
    case TagId::Option:
    // Nothing is made for these yet. THtmlBuilder_EndTitle and EndControl do the work and set the
    // Built flag.
    case TagId::Title: return Status::Ok;
    default:
        if (!GetsBoxAtStart(builder, element))
            return StartBoxless(builder, element);
        // On TryLater the element has neither a box nor the Built flag, so the next call starts
        // afresh.
        const Status status = Prepare(builder, element);
        return status == Status::Ok ? StatusOf(BuildElement(builder, element)) : status;
    }
}

// Tells whether the content of an element is to be built. For APPLET, OBJECT and NOEMBED this
// hangs on builder.embedded, which holds the kind of the element classified last, so a NOEMBED
// goes by the EMBED before it.
bool THtmlBuilder_BuildsContent(const TDocBuilder& builder, const TElementNode& element) {
    switch (element.tag) {
    case TagId::Applet:
    case TagId::Object:
    case TagId::NoEmbed: return builder.embedded == EmbeddedKind::Fallback;
    case TagId::NoScript: return !builder.scripting;
    case TagId::IFrame:
    case TagId::NoFrames: return false;
    default: return true;
    }
}

Status THtmlBuilder_EndElement(TDocBuilder& builder, TElementNode& element) {
    // Tested before `skipped`, so the end of a SCRIPT is handled inside a skipped element as well.
    if (element.tag == TagId::Script)
        return THtmlBuilder_EndScript(builder, element);
    // Of all other end tags in a skipped stretch, only that of the skipped element itself gets
    // through.
    if (builder.skipped && builder.skipped != &element)
        return Status::Ok;
    switch (element.tag) {
    case TagId::Title: THtmlBuilder_EndTitle(builder, element); return Status::Ok;
    case TagId::Style: return THtmlBuilder_HandleStyleElement(builder, element);
    case TagId::Link: return THtmlBuilder_HandleLinkStyleSheet(builder, element, true);
    case TagId::Select: return StatusOf(EndControl(builder, element, THtmlBuilder_EndSelect));
    case TagId::TextArea: return StatusOf(EndControl(builder, element, THtmlBuilder_EndTextArea));
    // An element without a box has nothing to close and counts as a success; the test also keeps
    // null from CloseBox.
    default: return StatusOf(!element.box || CloseBox(builder, element));
    }
}
