/*
 * Finds the task that a link, soft key or event stands for and carries it out. TWmlTask_Of and
 * TWmlTask_ForEvent only look it up in the deck; TWmlTask_Run hands it to Go, Prev or Refresh,
 * which set the task's variables and ask the frame to load, go back or reload. TWmlScope_Check
 * stands between the two steps, and if it fails there is no navigation. Variables already set are
 * not restored when a later step fails.
 */
#include "page/wml/tasks.h"

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "dom/forms/form_encoder.h"
#include "net/doc_url.h"
#include "net/resource/resource_handle.h"
#include "net/resource/resource_request.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/parse_job.h"

namespace {

// The event's attribute wins over an onevent child, and the element itself then serves as the go,
// with that attribute as its URL. Having no handler gives nullopt, while an onevent without a task
// gives an empty task; TWmlTask_ForEvent relies on the difference.
std::optional<TWmlTask> OwnTaskForEvent(const TElementNode& element, AttrId event) {
    if (element.has(event))
        return TWmlTask{WmlTaskKind::Go, &element, event};
    for (const TDocNode* child : TNodePool_Children<TDocNode>(&element)) {
        if (child->is(TagId::OnEvent) &&
            child->asElement()->value(AttrId::Type) == TAttr_GetInfo(event).name)
            return TWmlTask_Of(*child->asElement());
    }
    return std::nullopt;
}

struct Pair {
    TByteBuffer name;
    TByteBuffer value;
};

/// The names and values of the task's setvar or postfield elements.
TVector<Pair> Evaluate(TWmlScope& scope, const TWmlTask& task, TagId tag) {
    TVector<Pair> pairs;
    for (const TDocNode* child : TNodePool_Children<TDocNode>(task.element)) {
        if (!child->is(tag))
            continue;
        const TElementNode& element = *child->asElement();
        scope.outOfMemory |= !pairs.push({TWmlScope_Evaluate(scope, element, AttrId::Name),
                                          TWmlScope_Evaluate(scope, element, AttrId::Value)});
    }
    return pairs;
}

// The first name in accept-charset that is known decides, with names parted by commas or spaces.
// If there is none, the document's charset is used.
Charset SubmissionCharset(const TWmlScope& scope, const TElementNode& go) {
    TTextCursor names{go.value(AttrId::AcceptCharset), {}};
    while (TTextCursor_NextFieldOutside(names, ", ")) {
        if (const TCharsetInfo* info = TCharset_FindByName(names.token))
            return info->id;
    }
    return TPage_FrameCalls().documentCharset(scope.frame);
}

bool AddFields(TWmlScope& scope, const TWmlTask& task, TResourceRequest& request) {
    const bool isPost = request.method == HttpMethod::Post;
    const TVector<Pair> fields = Evaluate(scope, task, TagId::PostField);
    // A get without fields keeps its URL as it is, but a post goes on to get a body even with no
    // fields.
    if (fields.empty() && !isPost)
        return true;

    const bool multipart = isPost && task.element->value(AttrId::EncType) == "multipart/form-data";
    const Charset charset = SubmissionCharset(scope, *task.element);
    TFormEncoder encoder{multipart ? FormEncoding::Multipart : FormEncoding::UrlEncoded};
    for (const Pair& field : fields) {
        const ScopedStr name{TFormEncoder_ToCharset(field.name.text(), scope.charset, charset)};
        const ScopedStr value{TFormEncoder_ToCharset(field.value.text(), scope.charset, charset)};
        if (!name || !value)
            return false;
        TFormEncoder_WriteField(encoder, TStrHandle_View(name), TStrHandle_View(value));
    }
    const std::optional<std::string_view> body = TFormEncoder_Finish(encoder);
    if (!body)
        return false;
    request.formSubmission = true;
    if (isPost)
        return TResourceRequest_SetBody(
            request, multipart ? BodyKind::Multipart : BodyKind::UrlEncoded, *body);

    // Unlike a form's, the fields are added to the query that the URL has.
    const std::string_view query = TUrl_Parse(request.url->text()).query;
    // The query still has its leading "?" here: "?a=1" with a field b=2 becomes "a=1&b=2", and a
    // bare "?" counts as no query.
    const ScopedStr joined{query.size() > 1 ? TStrHandle_Join(query.substr(1), '&', *body)
                                            : TStrHandle_FromBytes(*body)};
    return joined && TResourceRequest_SetFormQuery(request, TStrHandle_View(joined));
}

bool PrepareGo(TWmlScope& scope, const TWmlTask& task, TResourceRequest& request) {
    const TElementNode& go = *task.element;
    const TByteBuffer href = TWmlScope_Evaluate(scope, go, task.url);
    const TPageFrameCalls& calls = TPage_FrameCalls();
    TUrl here = calls.url(scope.frame);
    ScopedAtom url;
    if (TDocUrl_Resolve(here, href.text(), scope.charset, *scope.page.schemes,
                        calls.documentCharset(scope.frame), url) != Status::Ok)
        return false;

    const bool fetchesAnew = go.value(AttrId::CacheControl) == "no-cache";
    // A go to a fragment stays in the deck already loaded, so its method is ignored and its
    // postfields are not evaluated: "#next" with method post is a plain get. With no-cache the
    // deck is fetched again, and both count.
    const bool staysInDeck = TStr_SkipSpace(href.text()).starts_with('#') && !fetchesAnew;
    const bool isPost = !staysInDeck && TStr_EqualsNoCase(go.value(AttrId::Method), "post");
    const bool sendsReferrer =
        go.value(AttrId::SendReferer) == "true" || TUrl_IsSameServer(here, url.get());
    const ResourceFlags flags = WithCacheMode(
        ResourceFlag::Link, isPost || fetchesAnew ? CacheMode::Bypass : CacheMode::Default);
    return TResourceRequest_Init(request, flags, isPost ? HttpMethod::Post : HttpMethod::Get,
                                 url.get(), sendsReferrer ? here : nullptr,
                                 *scope.page.resources) == Status::Ok &&
           (staysInDeck || AddFields(scope, task, request));
}

// The URL and the fields see the variables as they were before the task's setvars
// (WML 1.3, 12.5.1).
bool Go(TWmlScope& scope, const TWmlTask& task) {
    ScopedRequest request;
    const bool prepared = PrepareGo(scope, task, request);
    if (prepared)
        TWmlTask_SetVariables(scope, task);
    // The check comes first so that it is also made when the preparation failed.
    if (!TWmlScope_Check(scope) || !prepared)
        return false;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    // TWmlDeck_CheckAccess reads this pair to learn where the next deck was reached from. It is
    // kept apart from the request's referrer, which PrepareGo may withhold, and retained because
    // it outlives the request.
    if (request.url != calls.url(scope.frame)) {
        scope.context.goOrigin.reset(TAtom_Retain(calls.url(scope.frame)));
        scope.context.goTarget.reset(TAtom_Retain(request.url));
    }
    TResourceRequest_SetRequester(request, calls.url(scope.frame));
    return calls.requestLoad(scope.frame, nullptr, request);
}

bool Prev(TWmlScope& scope, const TWmlTask& task) {
    const TPageFrameCalls& calls = TPage_FrameCalls();
    // Tested first, so that a prev with nowhere to go changes no variables.
    if (!calls.hasPreviousPage(scope.frame))
        return false;
    TWmlTask_SetVariables(scope, task);
    return TWmlScope_Check(scope) && calls.goBack(scope.frame);
}

// A reload of the card's own fragment builds it again where it is scrolled to.
bool Refresh(TWmlScope& scope, const TWmlTask& task) {
    TWmlTask_SetVariables(scope, task);
    TFrame& frame = scope.frame;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    const std::string_view fragment =
        TStrHandle_View(TResourceHandle_GetFragment(*calls.shown(frame)));
    ScopedRequest request;
    if (!TWmlScope_Check(scope) ||
        TResourceRequest_InitRelative(request, ResourceFlag::Reload, HttpMethod::Get,
                                      calls.url(frame), fragment.empty() ? "#" : fragment, nullptr,
                                      *scope.page.resources) != Status::Ok)
        return false;
    // Records whether the frame accepted the reload; the early return above leaves the flag alone.
    return scope.context.refreshing = calls.requestLoad(frame, nullptr, request);
}

}  // namespace

TWmlTask TWmlTask_Of(const TElementNode& element) {
    if (element.tag == TagId::A)
        return {WmlTaskKind::Go, &element};
    // Only direct children are searched, and the first go, prev or refresh wins. An element
    // without one gets an empty task, and writeElement leaves out a do whose task is none.
    for (const TDocNode* child : TNodePool_Children<TDocNode>(&element)) {
        if (child->is(TagId::Go))
            return {WmlTaskKind::Go, child->asElement()};
        if (child->is(TagId::Prev))
            return {WmlTaskKind::Prev, child->asElement()};
        if (child->is(TagId::Refresh))
            return {WmlTaskKind::Refresh, child->asElement()};
    }
    return {};
}

TWmlTask TWmlTask_ForEvent(const TElementNode& element, AttrId event) {
    std::optional<TWmlTask> task = OwnTaskForEvent(element, event);
    // The template is asked only if the card has no handler of its own. An onevent with an empty
    // task counts as one, and so switches the template's off for that card.
    if (!task && element.tag == TagId::Card) {
        if (const TElementNode* shared = TDocNode_FindChild(*element.up(), TagId::Template))
            task = OwnTaskForEvent(*shared, event);
    }
    return task.value_or(TWmlTask{});
}

// All values are worked out before any is assigned, so that two variables can be swapped.
void TWmlTask_SetVariables(TWmlScope& scope, const TWmlTask& task) {
    // With x at 1 and y at 2, setting x to $(y) and y to $(x) gives the pairs x, 2 and y, 1. If a
    // name occurs twice, the later value stays.
    for (const Pair& assignment : Evaluate(scope, task, TagId::SetVar))
        TWmlScope_Set(scope, assignment.name.text(), assignment.value.text());
}

bool TWmlTask_Run(TWmlScope& scope, const TWmlTask& task) {
    switch (task.kind) {
    case WmlTaskKind::Go: return Go(scope, task);
    case WmlTaskKind::Prev: return Prev(scope, task);
    case WmlTaskKind::Refresh: return Refresh(scope, task);
    default: return false;
    }
}
