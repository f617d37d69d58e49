/*
 * Builds and changes the records that `TResourceManager_Open` takes. An Init call comes first and
 * sets the URL, scheme and manager; the setters then add a query, a body, headers or the
 * requester, and Release frees what the record holds. A setter makes the new value before it drops
 * the old one, so running out of memory leaves the earlier value in place.
 */
#include "net/resource/resource_request.h"

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/http/http_head.h"
#include "net/resource/resource_manager.h"
#include "net/schemes/scheme_handler.h"

namespace {

bool SplitsOffFragment(UrlScheme scheme) {
    return scheme == UrlScheme::Http || scheme == UrlScheme::Https || scheme == UrlScheme::File;
}

}  // namespace

Status TResourceRequest_Init(TResourceRequest& request, ResourceFlags flags, HttpMethod method,
                             TUrl url, TUrl referrer, TResourceManager& manager) {
    // Overwrites without releasing, so a request that is used again must be released first.
    request = {};
    const TUrlParts parts = TUrl_Parse(url->text());
    const UrlScheme scheme = TUrlSchemeTable_Lookup(*manager.schemes, parts.scheme);
    const bool split = SplitsOffFragment(scheme) && !parts.fragment.empty();
    ScopedAtom target{split ? TUrl_StripFragment(url) : TAtom_Retain(url)};
    ScopedStr fragment{split ? TStrHandle_FromBytes(parts.fragment) : nullptr};
    if (!target || (split && !fragment))
        return Status::OutOfMemory;
    request = {.manager = &manager,
               .method = method,
               .flags = flags,
               .url = target.release(),
               .fragment = fragment.release(),
               .scheme = scheme,
               .referrer = TAtom_Retain(referrer),
               .bodyKind = BodyKind::Multipart,
               .bodyLength = kUnknownLength};
    return Status::Ok;
}

Status TResourceRequest_InitRelative(TResourceRequest& request, ResourceFlags flags,
                                     HttpMethod method, TUrl base, std::string_view text,
                                     TUrl referrer, TResourceManager& manager) {
    request = {};
    ScopedAtom url;
    if (const Status status = TUrl_Resolve(base, text, manager.schemes, url); status != Status::Ok)
        return status;
    return TResourceRequest_Init(request, flags, method, url.get(), referrer, manager);
}

Status TResourceRequest_InitFromHandle(TResourceRequest& request, ResourceFlags flags,
                                       const TResourceHandle& handle) {
    request = {};
    const TResource& resource = *handle.resource;
    // The full URL has its fragment back, so Init can split it off again for the new request.
    const ScopedAtom url{TResourceHandle_GetFullUrl(handle)};
    if (url &&
        TResourceRequest_Init(request, flags, resource.method, url.get(), resource.referrer,
                              *resource.manager) == Status::Ok &&
        (!resource.requestBody ||
         TResourceRequest_SetBody(request, resource.requestBodyKind, resource.requestBodyText())))
        return Status::Ok;
    // Init may have succeeded before the body failed, so the URL and the rest must be let go here.
    TResourceRequest_Release(request);
    return Status::OutOfMemory;
}

// Call it after Init, which resets the mark to false, and before opening. Only a page whose scheme
// is "file:" counts as local; a null page or an unknown scheme counts as remote.
void TResourceRequest_SetRequester(TResourceRequest& request, TUrl page) {
    const TUrlSchemeEntry* scheme =
        page ? TUrlSchemeTable_FindBuiltin(TUrl_Parse(page->text()).scheme) : nullptr;
    request.byRemotePage = !scheme || scheme->id != UrlScheme::File;
}

bool TResourceRequest_IsPermitted(const TResourceRequest& request) {
    return !request.byRemotePage || request.scheme != UrlScheme::File;
}

// These six are all that a request owns; a new owning field must be added here. Emptying the
// record afterwards is what makes a second release harmless.
void TResourceRequest_Release(TResourceRequest& request) {
    TAtom_Release(request.url);
    TAtom_Release(request.referrer);
    for (TStrHandle text :
         {request.fragment, request.body, request.extraHeaders, request.lostFields})
        TMem_DisposeHandle(text);
    request = {};
}

void TResourceRequest_Move(TResourceRequest& destination, TResourceRequest& source) {
    destination = std::exchange(source, {});
}

bool TResourceRequest_SetFormQuery(TResourceRequest& request, std::string_view query) {
    const ScopedAtom url{TUrl_ReplaceQuery(request.url, query)};
    if (!url)
        return false;
    TAtom_Assign(request.url, url.get());
    request.bodyKind = BodyKind::Multipart;
    return true;
}

bool TResourceRequest_SetBody(TResourceRequest& request, BodyKind kind, std::string_view body) {
    const TStrHandle copy = TStrHandle_FromBytes(body);
    if (!copy)
        return false;
    TMem_DisposeHandle(std::exchange(request.body, copy));
    request.bodyKind = kind;
    request.bodyLength = static_cast<int32_t>(body.size());
    return true;
}

// A line break in the value would start another header, so it is refused. "Accept" and "Accept:"
// with "text/html" both append "Accept: text/html" and CR LF. A repeated name gets a second line.
Status TResourceRequest_AddHeader(TResourceRequest& request, std::string_view name,
                                  std::string_view value) {
    name = TStr_TrimSpace(name);
    if (!THttpHead_IsSafeValue(name) || !THttpHead_IsSafeValue(value))
        return Status::BadArgument;
    const TStrHandle lines = TStrHandle_Join(TStrHandle_View(request.extraHeaders), name,
                                             name.ends_with(':') ? " " : ": ", value, "\r\n");
    if (!lines)
        return Status::OutOfMemory;
    TMem_DisposeHandle(std::exchange(request.extraHeaders, lines));
    return Status::Ok;
}

Status TResourceRequest_AddHeader(TResourceRequest& request, HttpHeader header,
                                  std::string_view value) {
    return TResourceRequest_AddHeader(request, THttpHeaderNames_Get(header), value);
}

// For "A: 1", an empty line and "x=1", the first pass adds header A with value "1", the second
// stops at the empty line, and "x=1" is left as the body. A line without a colon gives
// `BadArgument`, but headers added before it stay. If no empty line comes, the body is empty.
Status TResourceRequest_SetBodyWithHeaders(TResourceRequest& request, std::string_view text) {
    TTextCursor lines{text};
    const bool hasLines = text.find_first_of("\r\n") != std::string_view::npos;
    while (hasLines && !lines.rest.empty()) {
        TTextCursor_FindLineEnd(lines, Split::DropMatch);
        TTextCursor line{lines.token};
        if (line.rest.empty())
            break;
        if (!TTextCursor_FindByte(line, ':', Split::DropMatch))
            return Status::BadArgument;
        const Status added =
            TResourceRequest_AddHeader(request, line.token, TStr_TrimSpace(line.rest));
        if (added != Status::Ok)
            return added;
    }
    const bool set = TResourceRequest_SetBody(request, BodyKind::UrlEncoded, lines.rest);
    return set ? Status::Ok : Status::OutOfMemory;
}

bool TResourceRequest_NeedsRevalidation(const TResourceRequest& request) {
    const TResourceManager& manager = *request.manager;
    const CacheMode mode = TResourceManager_CacheModeFor(manager, request);
    const ResourceFlags kind = request.flags & kRequestKindFlags;
    // An "http:" page that asks for its own URL again does not count; over "https:" it does.
    const bool remote = request.scheme == UrlScheme::Https ||
                        (request.scheme == UrlScheme::Http && request.url != request.referrer);
    const bool navigates =
        kind == ResourceFlag::Link || kind == ResourceFlag::Reload || kind == ResourceFlag::Script;
    if (!remote || !navigates || mode == CacheMode::Offline)
        return false;
    // Only `PreferCache` and `OncePerRun` can be met from the cache, so only they ask the handler.
    // If there is no handler, or it cannot tell, the answer is true.
    if (mode != CacheMode::PreferCache && mode != CacheMode::OncePerRun)
        return true;
    TSchemeHandler* handler = TResourceManager_FindHandler(manager, request.url, request.scheme);
    return !handler || !handler->funcs->isCached ||
           !handler->funcs->isCached(*handler, request.key(), mode == CacheMode::OncePerRun);
}
