// TITLE, BASE, META, STYLE and LINK.
#include <algorithm>

#include "base/dates/date.h"
#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "markup/markup_sniffing.h"
#include "net/http/http_context.h"
#include "net/mime/field_values.h"
#include "net/resource/resource_handle.h"
#include "page/frame_calls.h"
#include "page/tree_building/doc_builder.h"

namespace {

/// A URL that cannot be used is only passed over.
Status IgnoringBadUrl(Status status) {
    // Every status but out of memory becomes Ok, so the caller goes on as if the URL had not been
    // given.
    return status == Status::OutOfMemory ? status : Status::Ok;
}

/// The URL in what follows the whole seconds of "5.5; url='next.html'". Pages leave out "url=" and
/// the quotes.
std::string_view RefreshTarget(std::string_view rest) {
    constexpr std::string_view kKeyword = "url";
    const auto skip = [&](std::string_view set) {
        // If every character is in the set, `find_first_not_of` gives npos, and the minimum then
        // removes all of `rest` and no more.
        rest.remove_prefix(std::min(rest.find_first_not_of(set), rest.size()));
    };
    // In the example the caller has taken the 5, so `rest` starts as ".5; url='next.html'". This
    // drops ".5", the next line drops "; ", and what follows takes off "url=" and the quotes,
    // leaving "next.html".
    skip("0123456789.");
    skip(";, \t\r\n");
    rest = TStr_TrimSpace(rest);
    if (TStr_StartsWithNoCase(rest, kKeyword)) {
        // Without an equals sign the letters belong to the address itself, so "url.html" stays
        // whole.
        if (const std::string_view value = TStr_SkipSpace(rest.substr(kKeyword.size()));
            value.starts_with('='))
            rest = TStr_SkipSpace(value.substr(1));
    }
    const bool quoted = rest.starts_with('"') || rest.starts_with('\'');
    // If the closing quote is missing, `find` gives npos and everything after the opening quote is
    // taken.
    return quoted ? rest.substr(1, rest.find(rest.front(), 1) - 1) : rest;
}

Status SetRefresh(TDocBuilder& builder, std::string_view content) {
    // The longest delay whose milliseconds still fit in an int32_t; longer ones are cut to it
    // below.
    constexpr int32_t kMaxSeconds = INT32_MAX / kMillisPerSecond;
    const TPageFrameCalls& calls = TPage_FrameCalls();
    std::string_view rest;
    const int32_t seconds = TStr_ParseIntSaturated(content, &rest);
    // A refresh that is already set stands. Content that does not begin with a number, or begins
    // with a negative one, is passed over.
    if (calls.hasRefresh(*builder.document) || rest.size() == content.size() || seconds < 0)
        return Status::Ok;

    // Without a target the frame's own URL is used, so a content of "30" loads the same page again
    // after 30 seconds.
    ScopedAtom url{TAtom_Retain(calls.url(*builder.frame))};
    if (const std::string_view target = RefreshTarget(rest); !target.empty()) {
        // A target that cannot be resolved means no refresh at all, not a reload of this page.
        if (const Status status = TDocBuilder_ResolveUrl(builder, target, url);
            status != Status::Ok)
            return IgnoringBadUrl(status);
    }
    calls.setRefresh(*builder.document, std::min(seconds, kMaxSeconds) * kMillisPerSecond,
                     url.get());
    return Status::Ok;
}

void SetExpiry(TResourceBody& body, TDate date) {
    body.expiryKind = ExpiryKind::AtDate;
    body.expires = date;
}

void ApplyCacheControl(TResourceBody& body, std::string_view content) {
    const TCacheControl control = TMime_ParseCacheControl(content);
    // The age counts from the moment the META is read, and it replaces an expiry set before.
    if (control.maxAge)
        SetExpiry(body, TDate_AddSeconds(TDate_Now(), *control.maxAge));
    if (control.noCache)
        body.flags.set(ResourceFlag::NoCache);
    if (control.noStore)
        body.flags.set(ResourceFlag::NoStore);
}

// A cookie in the page is one in the response: the user's choice to refuse or to be asked holds.
void OfferCookie(TDocBuilder& builder, std::string_view value) {
    THttpContext& context = TPage_FrameCalls().httpContext(*builder.frame);
    const TUrl url = TPage_FrameCalls().url(*builder.frame);
    // A page read again has offered its cookies already, and the user would be asked twice.
    if (!url || TStr_IsBlank(value) || builder.job->flags.has(ParseJobFlag::Reparsed))
        return;
    // In Ask mode without a callback the cookie is dropped, as it is in any mode other than these
    // two.
    if (context.cookieMode == CookieMode::Ask && context.onCookie)
        context.onCookie(context.cookieJar, url, value);
    else if (context.cookieMode == CookieMode::Accept)
        TCookieJar_SetCookie(context.cookieJar, url->text(), value);
}

bool IsCssForThisMedium(const TDocBuilder& builder, const TElementNode& element) {
    const std::string_view type = element.value(AttrId::Type);
    // Drops parameters, so "text/css; charset=x" still counts as CSS. A missing or empty TYPE
    // counts as CSS too.
    const std::string_view mimeType = TStr_TrimSpace(type.substr(0, type.find(';')));
    return (mimeType.empty() || TStr_EqualsNoCase(mimeType, "text/css")) &&
           TPage_FrameCalls().mediaMatches(*builder.document,
                                           TCssMedia_Parse(element.value(AttrId::Media)));
}

// REL is a list of words compared without regard to case, so "Alternate StyleSheet" has both
// relations.
bool HasRelation(const TElementNode& link, std::string_view relation) {
    TTextCursor words{link.value(AttrId::Rel), {}};
    while (TTextCursor_NextFieldWhere(words, TChar_IsCtlOrSpace)) {
        if (TStr_EqualsNoCase(words.token, relation))
            return true;
    }
    return false;
}

}  // namespace

void THtmlBuilder_EndTitle(TDocBuilder& builder, TElementNode& title) {
    title.flags.set(ElementFlag::Built);
    // Only the first TITLE names the page, and it uses up the turn even when it is empty.
    if (!std::exchange(builder.sawTitle, true)) {
        TPage_FrameCalls().setTitle(*builder.frame,
                                    TStr_TrimSpace(TElementNode_GetFirstText(title)),
                                    TParseJob_GetCharset(*builder.job));
    }
}

Status THtmlBuilder_StartBase(TDocBuilder& builder, TElementNode& base) {
    TParseJob& job = *builder.job;
    // Target and address are each taken from the first BASE that gives them, which may be two
    // different elements.
    if (!job.defaultTarget && !base.value(AttrId::Target).empty()) {
        job.defaultTarget.reset(
            TAtom_Intern(TDocBuilder_DecodeAttr(builder, base, AttrId::Target)));
        if (!job.defaultTarget)
            return Status::OutOfMemory;
    }
    // A base URL that is already set is kept, so a later HREF has no effect.
    if (job.baseUrl || !base.has(AttrId::Href))
        return Status::Ok;
    return IgnoringBadUrl(TDocBuilder_ResolveUrl(builder, base.value(AttrId::Href), job.baseUrl));
}

Status THtmlBuilder_StartMeta(TDocBuilder& builder, TElementNode& meta) {
    const std::string_view header = TStr_TrimSpace(meta.value(AttrId::HttpEquiv));
    const std::string_view content = meta.value(AttrId::Content);
    // Expiry and cache flags are written to the resource that the page was read from, beside what
    // is already recorded there.
    TResourceBody& body = builder.job->source->resource->body;

    if (TStr_EqualsNoCase(header, "refresh"))
        return SetRefresh(builder, content);
    if (TStr_EqualsNoCase(header, "expires")) {
        // A date that cannot be parsed leaves the expiry as it was.
        if (const std::optional<TDate> date = TDate_Parse(content, TwoDigitYear::NearNow))
            SetExpiry(body, *date);
    } else if (TStr_EqualsNoCase(header, "pragma") || TStr_EqualsNoCase(header, "cache-control")) {
        ApplyCacheControl(body, content);
    } else if (TStr_EqualsNoCase(header, "set-cookie")) {
        OfferCookie(builder, content);
    } else {
        // Each META not matched above is offered here, including those without HTTP-EQUIV, since
        // the encoding may stand in CHARSET or in the content.
        TParseJob_DeclareCharset(
            *builder.job, TMarkupSniff_MetaCharset(header, content, meta.value(AttrId::Charset)));
    }
    return Status::Ok;
}

Status THtmlBuilder_HandleStyleElement(TDocBuilder& builder, TElementNode& style) {
    if (!IsCssForThisMedium(builder, style))
        return Status::Ok;
    // Kept as a lambda because the same call may have to be made twice.
    const auto add = [&] {
        return TPage_FrameCalls().addStyleSheetText(*builder.document,
                                                    TElementNode_GetFirstText(style),
                                                    TParseJob_GetBaseUrl(*builder.job));
    };
    // The first call only queues the imports, and most sheets have none to wait for.
    const Status status = add();
    // If the second call answers TryLater as well, there are imports to wait for, and the caller
    // is told so.
    return status == Status::TryLater ? add() : status;
}

// Called at the start tag to begin the load early and at the end tag to put the sheet to use. Both
// calls apply the same tests, so nothing is fetched that would not be used.
Status THtmlBuilder_HandleLinkStyleSheet(TDocBuilder& builder, TElementNode& link, bool atEnd) {
    // REL="alternate stylesheet" has both words and is passed over.
    if (!HasRelation(link, "stylesheet") || HasRelation(link, "alternate") ||
        TStr_IsBlank(link.value(AttrId::Href)) || !IsCssForThisMedium(builder, link))
        return Status::Ok;
    ScopedAtom url;
    if (const Status status = TDocBuilder_ResolveUrl(builder, link.value(AttrId::Href), url);
        status != Status::Ok)
        return IgnoringBadUrl(status);
    // The status of the load goes back to the caller, whereas a prefetch is never waited for.
    if (atEnd)
        return TPage_FrameCalls().loadStyleSheetUrl(*builder.document, url.get());
    TPage_FrameCalls().prefetchStyleSheet(*builder.document, url.get());
    return Status::Ok;
}
