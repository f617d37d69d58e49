// What a requester wants loaded.
#pragma once

#include <string_view>

#include "net/http/http_names.h"
#include "net/net_status.h"
#include "net/resource/resource_flags.h"
#include "net/resource/resource_key.h"
#include "net/url.h"
#include "net/url_schemes.h"

struct TResourceHandle;
struct TResourceManager;

/// A plain record, so that host messages can carry it: an Init function fills it and
/// `TResourceRequest_Release` empties it. The manager copies what it keeps.
struct TResourceRequest {
    TResourceManager* manager;
    HttpMethod method;
    ResourceFlags flags;
    TUrl url;             ///< For "http:", "https:" and "file:", without its fragment.
    TStrHandle fragment;  ///< With its '#'; null when none was split off.
    UrlScheme scheme;
    TUrl referrer;
    BodyKind bodyKind;
    TStrHandle body;  ///< May hold NULs.
    int32_t bodyLength;
    TStrHandle extraHeaders;  ///< Whole lines, each ended by CR LF.
    bool formSubmission;
    /// The names of a form's fields whose typed text the form's character set could not carry,
    /// one a line: the user may rather not send it. Null when there is none.
    TStrHandle lostFields;
    bool byRemotePage;  ///< Asked for by a page that did not come from a local file.

    TResourceKey key() const {
        return {url, method, body ? std::string_view{body->data, size_t(bodyLength)} : ""};
    }
};

/// After a failure the request holds nothing. `referrer` may be null.
[[nodiscard]] Status TResourceRequest_Init(TResourceRequest& request, ResourceFlags flags,
                                           HttpMethod method, TUrl url, TUrl referrer,
                                           TResourceManager& manager);
/// `BadArgument` when `text` does not resolve against `base`, which may be null.
[[nodiscard]] Status TResourceRequest_InitRelative(TResourceRequest& request, ResourceFlags flags,
                                                   HttpMethod method, TUrl base,
                                                   std::string_view text, TUrl referrer,
                                                   TResourceManager& manager);
/// Asks again for what `handle` holds, without its extra headers.
[[nodiscard]] Status TResourceRequest_InitFromHandle(TResourceRequest& request, ResourceFlags flags,
                                                     const TResourceHandle& handle);
/// Notes that the page at `page` asks, rather than the user. A page that did not come from a
/// local file may not load, show, link to or download one, or any page on the web could read the
/// user's files.
void TResourceRequest_SetRequester(TResourceRequest& request, TUrl page);
/// False when a page asks for a local file that it may not reach.
bool TResourceRequest_IsPermitted(const TResourceRequest& request);
/// Leaves the request empty; releasing an empty one does nothing.
void TResourceRequest_Release(TResourceRequest& request);
/// `destination` must hold nothing; `source` is left empty.
void TResourceRequest_Move(TResourceRequest& destination, TResourceRequest& source);

/// A request that is released when its scope ends.
struct ScopedRequest : TResourceRequest {
    ScopedRequest() : TResourceRequest{} {}
    ScopedRequest(const ScopedRequest&) = delete;
    ScopedRequest& operator=(const ScopedRequest&) = delete;
    ~ScopedRequest() { TResourceRequest_Release(*this); }
};

/// Replaces the URL's query with form data. False when out of memory, here and below.
[[nodiscard]] bool TResourceRequest_SetFormQuery(TResourceRequest& request, std::string_view query);
/// A multipart body begins with its boundary line, from which the Content-Type is made.
[[nodiscard]] bool TResourceRequest_SetBody(TResourceRequest& request, BodyKind kind,
                                            std::string_view body);

/// `BadArgument` when the name or the value holds CR, LF or NUL. The name's colon is optional.
[[nodiscard]] Status TResourceRequest_AddHeader(TResourceRequest& request, std::string_view name,
                                                std::string_view value);
[[nodiscard]] Status TResourceRequest_AddHeader(TResourceRequest& request, HttpHeader header,
                                                std::string_view value);
/// `text` is header lines, an empty line and the body; without any line break it is all body.
[[nodiscard]] Status TResourceRequest_SetBodyWithHeaders(TResourceRequest& request,
                                                         std::string_view text);

/// Whether opening this request for a document would go to the network now.
bool TResourceRequest_NeedsRevalidation(const TResourceRequest& request);
