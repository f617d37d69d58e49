// The document: where it came from, its title, cookies and colours, and writing into it.
#include "dom/bindings/access.h"
#include "dom/bindings/member_tables.h"
#include "dom/engine_calls.h"
#include "dom/frame_calls.h"
#include "layout/box_style/box_style.h"
#include "layout/boxes/element_boxes.h"
#include "layout/layout.h"
#include "net/http/cookie_jar.h"

namespace {

using enum HostKind;

// The text has to be made within this one expression: the temporary ScopedAtom holds the URL and
// gives it up at the closing semicolon. With nothing shown the atom is null, and the view of null
// is what the script gets.
TJsValue TJsDomProp_URL(const TDomAccess& access) {
    const TResourceHandle* shown = access.frame().shown;
    return access.text(
        TAtom_View(ScopedAtom{shown ? TResourceHandle_GetFullUrl(*shown) : nullptr}));
}

TJsValue GetReferrer(const TDomAccess& access) {
    const TResourceHandle* shown = access.frame().shown;
    return access.text(TAtom_View(shown ? shown->resource->referrer : nullptr));
}

// Works from the frame's own URL, as the cookie members do, and not from the resource shown, which
// URL and lastModified read.
TJsValue TJsDomProp_domain(const TDomAccess& access) {
    return access.text(
        TUrlParts_GetHostName(TUrl_Parse(TAtom_View(TDom_FrameCalls().url(*access.frame().self)))));
}

// The header's text is passed on as the server wrote it, neither parsed nor reformatted. It is
// empty both when nothing is shown and when the header is absent.
TJsValue TJsDomProp_lastModified(const TDomAccess& access) {
    const TResourceHandle* shown = access.frame().shown;
    return access.text(
        shown ? TResourceHandle_FindHeader(*shown, HttpHeader::LastModified).value_or("") : "");
}

TCookieJar& CookiesOf(const TDomScope& scope) {
    return TDom_EngineCalls().cookieJar(*scope.frame().domWindow->engine);
}

TJsValue TJsDomProp_cookie(const TDomAccess& access) {
    const TUrl url = TDom_FrameCalls().url(*access.frame().self);
    // The jar is told whether the page came over https, so that it can choose which cookies to
    // list. The ScopedStr must outlive the call to text below, which reads from its view.
    const ScopedStr header{
        url ? TCookieJar_BuildHeader(CookiesOf(access), url->text(), TUrl_IsHttps(url)) : nullptr};
    return access.text(TStrHandle_View(header));
}

void TJsDomProp_cookie(const TDomAccess& access, const TJsValue& value) {
    const TUrl url = TDom_FrameCalls().url(*access.frame().self);
    // Running out of memory is the one status that stops the script. After any other failure the
    // write has no effect that the script is told of, and it goes on.
    if (url && TCookieJar_SetCookie(CookiesOf(access), url->text(), ValueText{value}) ==
                   Status::OutOfMemory)
        TJsContext_Abort(access.context);
}

/// The TITLE comes before the body, or never.
bool WaitsForTitle(const TDomScope& scope) {
    // With a TITLE in the tree, the wait is for that element to be complete. Without one, there is
    // something to wait for only while the layout has no root; once it has one, no TITLE is
    // expected and the script may go ahead.
    if (const TElementNode* title = scope.findFirst(scope.root(), TagId::Title))
        return scope.waitsFor(*title);
    return !scope.layout().root && scope.waitsForBuilder();
}

// Serves both document.title and the text of a TITLE element. Only the latter waits for its
// element; document.title gives whatever the frame has at that moment. Both read the frame's
// title, not the text nodes of the element.
TJsValue TJsDomProp_title(const TDomAccess& access) {
    if (access.self.kind() == Title && access.waitsFor(access.element()))
        return {};
    return access.text(TStrHandle_View(access.frame().title));
}

// Nothing is written while a TITLE may still come, as the page's own title would otherwise arrive
// after the script's.
void TJsDomProp_title(const TDomAccess& access, const TJsValue& value) {
    if (!WaitsForTitle(access))
        TDom_FrameCalls().setTitle(*access.frame().self, ValueText{value}, access.charset());
}

TJsValue TJsDomProp_body(const TDomAccess& access) {
    return access.wrap(access.findFirst(access.root(), TagId::Body));
}

TJsValue TJsDomProp_documentElement(const TDomAccess& access) {
    return access.wrap(access.findFirst(access.root(), TagId::Html));
}

// Colours. These are what the page shows, not attributes.

/// Null without a BODY, and while the script has to wait for it.
TElementBox* BodyBoxOf(const TDomScope& scope) {
    // A BODY that is complete can still have no box, so callers have to treat null as an ordinary
    // result: getters give undefined and setters do nothing.
    const TElementNode* body = scope.findFirst(scope.root(), TagId::Body);
    return body && !scope.waitsFor(*body) ? body->box : nullptr;
}

// Formats by way of a color declaration whichever property the colour came from, so bgColor and
// fgColor read back in the same notation. A failure to format aborts the script.
TJsValue ColorValue(const TDomScope& scope, TColor color) {
    TByteBuffer text;
    if (!TCssDeclEntry_Format(TCssDeclEntry::OfColor(CssProp::Color, color), text))
        TJsContext_Abort(scope.context);
    return scope.text(text.text());
}

// The BODY's box only decides whether there is an answer yet. The colour itself is the view's,
// which is what the page is painted on.
TJsValue GetBackgroundColor(const TDomAccess& access) {
    return BodyBoxOf(access) ? ColorValue(access, access.layout().view->backgroundColor)
                             : TJsValue{};
}

// Through the root's style, from which the view takes its background again at every restyle.
void SetBackgroundColor(const TDomAccess& access, const TJsValue& value) {
    TColor color = kNoColor;
    TLayout& layout = access.layout();
    // The value is parsed last, so a script that has to wait changes nothing, and text that is no
    // colour leaves the old background in place.
    if (!BodyBoxOf(access) || !layout.rootElement || !TCss_ParseColor(ValueText{value}, color))
        return;
    // The declaration goes to the root element even when the script wrote to the BODY's bgColor,
    // because the view's background is taken from there.
    TStyle_SetElementDeclaration(layout, *layout.rootElement,
                                 TCssDeclEntry::OfColor(CssProp::BackgroundColor, color));
    TDom_FrameCalls().repaint(*access.frame().self);
}

// Reads the computed colour, so a style sheet's choice shows up here as well as one made through
// SetTextColor.
TJsValue GetTextColor(const TDomAccess& access) {
    const TElementBox* body = BodyBoxOf(access);
    return body ? ColorValue(access, TCssDecl_GetColor(body->computed)) : TJsValue{};
}

// The declaration is put on the BODY's box, and the text below it inherits the colour unless it
// has one of its own.
void SetTextColor(const TDomAccess& access, const TJsValue& value) {
    TColor color = kNoColor;
    TElementBox* body = BodyBoxOf(access);
    if (body && TCss_ParseColor(ValueText{value}, color))
        TStyle_SetElementDeclaration(access.layout(), *body,
                                     TCssDeclEntry::OfColor(CssProp::Color, color));
}

template <int TView::*Size>
TJsValue GetContentSize(const TDomAccess& access) {
    // Changes that the script made earlier may have left a layout pending. Without this step the
    // size would be that of the page before them.
    TLayout_RelayoutIfRequested(access.layout());
    return TJsValue::Int(access.layout().view->*Size);
}

// The implementation object has no node of its own. It borrows the document's, and its kind alone
// tells the two wrappers apart.
TJsValue GetImplementation(const TDomAccess& access) {
    return access.wrap({.kind = Implementation, .node = access.self.key.node});
}

// A name may have several rows if their kinds differ: text is the title on a TITLE, but the text
// colour on a BODY.
constexpr TDomPropertyEntry kProperties[] = {
    {"URL", Document, TJsDomProp_URL},
    {"referrer", Document, GetReferrer},
    {"domain", Document, TJsDomProp_domain},
    {"lastModified", Document, TJsDomProp_lastModified},
    {"cookie", Document, TJsDomProp_cookie, TJsDomProp_cookie},
    {"title", Document, TJsDomProp_title, TJsDomProp_title},
    {"text", Title, TJsDomProp_title, TJsDomProp_title},
    {"body", Document, TJsDomProp_body},
    {"documentElement", Document, TJsDomProp_documentElement},
    {"bgColor", {Document, Body}, GetBackgroundColor, SetBackgroundColor},
    {"fgColor", Document, GetTextColor, SetTextColor},
    {"implementation", Document, GetImplementation},
    {"text", Body, GetTextColor, SetTextColor},
    {"width", Document, GetContentSize<&TView::contentWidth>},
    {"height", Document, GetContentSize<&TView::contentHeight>},
};

// The feature's name is compared without regard to case, the version exactly. So ("html", "1.0")
// and ("XML", "") give true, while ("HTML", "2.0") gives false.
TJsValue TJsDom_hasFeature(const TDomCall& call) {
    const std::string_view feature = call.string(0);
    const std::string_view version = call.string(1);
    return TJsValue::Boolean(
        (TStr_EqualsNoCase(feature, "HTML") || TStr_EqualsNoCase(feature, "XML")) &&
        (version == "1.0" || version.empty()));
}

// Shared by write and writeln, which differ in `end` alone. The arguments are joined with nothing
// between them and handed over in one piece: writeln("a", "b") writes "ab" and one newline, not a
// newline after each argument.
TJsValue TJsDom_WriteText(const TDomCall& call, std::string_view end) {
    // Without a parse job there is nothing to write into, and the call does nothing.
    if (call.waitsForDocument() || !call.job())
        return {};
    JsStringRef text = TJsArgs_Join(call.args, 0, call.args.count(), {});
    if (text)
        text = TJsString_Concat(*text, end);
    // A null text means that joining or appending failed. That and a refused write end the same
    // way, with the script aborted.
    if (!text || !TDom_PageCalls().write(*call.job(), text->text()))
        TJsContext_Abort(call.context);
    return {};
}

TJsValue TJsDom_write(const TDomCall& call) {
    return TJsDom_WriteText(call, "");
}

TJsValue TJsDom_writeln(const TDomCall& call) {
    return TJsDom_WriteText(call, "\n");
}

// This is what the script's open() runs, while close() runs TJsDomWrapper_EndWrite; see the table
// below. Both do nothing without a parse job.
TJsValue TJsDomWrapper_DocumentClose(const TDomCall& call) {
    if (call.job())
        TDom_PageCalls().documentClose(*call.job());
    return {};
}

TJsValue TJsDomWrapper_EndWrite(const TDomCall& call) {
    if (call.job())
        TDom_PageCalls().endWrite(*call.job());
    return {};
}

constexpr TDomMethodEntry kMethods[] = {
    {"write", Document, 1, TJsDom_write},
    {"writeln", Document, 1, TJsDom_writeln},
    {"open", Document, 0, TJsDomWrapper_DocumentClose, Takes::Anything},
    {"close", Document, 0, TJsDomWrapper_EndWrite, Takes::Anything},
    {"hasFeature", Implementation, 2, TJsDom_hasFeature},
};

}  // namespace

// The tables above are constexpr at namespace scope and so last as long as the program, which
// keeps what is built from them here valid.
const TDomMemberTable kDocumentMembers{kProperties, kMethods};
