// One URL being loaded, shared by everybody who asked for it.
#pragma once

#include <string_view>

#include "base/containers/list.h"
#include "base/dates/date.h"
#include "base/strings/bytes.h"
#include "net/http/http_names.h"
#include "net/mime_types.h"
#include "net/net_status.h"
#include "net/resource/resource_flags.h"
#include "net/resource/resource_key.h"
#include "net/url.h"

struct TCertList;
struct TResourceManager;
struct TSchemeHandler;
struct TSchemeLoad;

/// The progress of a load as the host is told of it.
enum class LoadPhase : int32_t {
    Opened = 0,
    Connecting = 1,
    Securing = 2,
    Requesting = 3,
    ReadingHead = 4,
    ReadingBody = 5,
    Complete = 6,
    FromCache = 7,
    FromFile = 8,
};

enum class PollResult : int32_t {
    Again = 0,  ///< Call again at once.
    Finished = 1,
    Redirect = 2,  ///< To the target in the body record.
    Failed = 3,
    Waiting = 4,  ///< Call again after the time given.
};

/// What has arrived. Scheme handlers fill it and copy it whole, so it does not own what it points
/// to: `TResource::ownsBody` says who does.
struct TResourceBody {
    ResourceFlags flags;
    TDate date;
    THandle buffer = nullptr;
    TUrl redirectTarget = nullptr;
    bool redirectKeepsMethod = false;
    TStrHandle head = nullptr;  ///< The response's status line and headers.
    int32_t received = 0;
    int32_t expected = kUnknownLength;   ///< Equals `received` once the body has ended.
    int32_t announced = kUnknownLength;  ///< What the response said it would be.
    MimeType contentType = MimeType::Undetected;
    bool viaProxy = false;
    /// A document may set these two, and `NoCache` and `NoStore`, from its own declarations.
    TDate expires;
    ExpiryKind expiryKind = ExpiryKind::None;
    TCertList* certificates = nullptr;
    int32_t certificatesSize = 0;  ///< In their saved form.

    /// What has been received, valid until the resource is polled again.
    std::string_view text() const {
        return {buffer ? buffer->data : "", buffer ? static_cast<size_t>(received) : 0};
    }
    Bytes bytes() const { return AsBytes(text()); }
};

/// Starts the record afresh, dated now. With `owned`, what it pointed to is freed.
void TResource_ResetBody(TResourceBody& body, bool owned);
void TResource_SetExpectedLength(TResourceBody& body, int32_t length);
/// The room behind the received bytes, at least `count` bytes; empty when out of memory.
[[nodiscard]] MutableBytes TResource_ReserveBody(TResourceBody& body, int32_t count);
void TResource_CommitBody(TResourceBody& body, int32_t count);
/// Reserves, copies and commits. False when out of memory.
[[nodiscard]] bool TResource_AppendBody(TResourceBody& body, std::string_view bytes);
/// No more will come. With `owned`, the buffer shrinks to what it holds.
void TResource_EndBody(TResourceBody& body, bool owned = true);
void TResource_SetContentType(TResourceBody& body, MimeType type);

struct TResource {
    TResourceManager* manager = nullptr;
    TList<TResource>* list = nullptr;  ///< The manager's list that holds it now.
    TResource* hashLink = nullptr;
    int32_t useCount = 1;
    int32_t redirectCount = 0;
    int32_t serverAuthAttempts = 0;
    int32_t proxyAuthAttempts = 0;

    HttpMethod method = HttpMethod::Get;
    TUrl url = nullptr;          ///< After redirects.
    TUrl originalUrl = nullptr;  ///< Before the first redirect; null without one.
    TUrl referrer = nullptr;
    BodyKind requestBodyKind = BodyKind::Multipart;
    TStrHandle requestBody = nullptr;  ///< May hold NULs.
    int32_t requestBodyLength = kUnknownLength;
    TStrHandle extraHeaders = nullptr;

    TSchemeHandler* handler = nullptr;
    TSchemeLoad* load = nullptr;
    bool fromCache = false;
    bool usesNetwork = false;
    LoadPhase phase = LoadPhase::Opened;
    HttpStatus httpStatus = HttpStatus::None;
    NetStatus error = NetStatus::Ok;
    bool ownsBody = false;  ///< Otherwise the handler lends what `body` points to.
    TResourceBody body;

    bool has(ResourceFlag flag) const { return body.flags.has(flag); }
    TResourceKey key() const { return {url, method, requestBodyText()}; }
    std::string_view requestBodyText() const {
        return requestBody ? std::string_view{requestBody->data, size_t(requestBodyLength)} : "";
    }
};

/// Answers the new use count. At 0 the resource is freed.
int32_t TResource_AddRef(TResource& resource, int32_t delta);
/// Stops the load for all its holders, at the wish of one.
void TResource_Abort(TResource& resource);
/// Stops the load as failed.
void TResource_Finish(TResource& resource);
/// One step of the scheme handler, whose end is noted in the flags.
PollResult TResource_PollHandler(TResource& resource, Millis& wait);
/// Loads the body record's redirect target in place of the URL.
[[nodiscard]] bool TResource_FollowRedirect(TResource& resource);
