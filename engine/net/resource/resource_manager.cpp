/*
 * Opens, shares, polls and retires a manager's resources. A permitted request gets its final cache
 * mode and is looked up by key; it joins the resource found there, or a new one is filled from a
 * saved page or started through a scheme handler. Started loads sit in `active`, where a poll
 * moves each one step on until it finishes. From there they go to `settled`, by way of
 * `awaitingKeep` when keeping is put off until nothing is active.
 */
#include "net/resource/resource_manager.h"

#include <algorithm>

#include "net/archive/page_saver.h"
#include "net/certificates.h"
#include "net/resource/content_sniffer.h"
#include "net/schemes/scheme_handler.h"

namespace {

constexpr ResourceFlags kCompleteBody{ResourceFlag::Finished, ResourceFlag::HasBuffer,
                                      ResourceFlag::TypeKnown};
/// What a request that joins a resource changes in its flags.
constexpr ResourceFlags kJoinerFlags =
    kRequestKindFlags | kCacheModeFlags | ResourceFlag::SameDocument;

// A new resource starts with one use, its maker's. `Scoped` gives it back on every way out, so a
// failed open needs no cleanup of its own.
void DropUse(TResource* resource) {
    TResource_AddRef(*resource, -1);
}
using ScopedResource = Scoped<TResource, DropUse>;

// `resource.list` must name the list that holds the resource now, since the next move unlinks from
// there.
void MoveTo(TList<TResource>& list, TResource& resource) {
    TList_Unlink(*resource.list, &resource);
    TList_MoveBefore(list, nullptr, &resource);
    resource.list = &list;
}

/// Not yet polled or indexed.
ScopedResource NewResource(TResourceManager& manager, TUrl url, ResourceFlags flags) {
    // Polling passes over `settled`, so a half-made resource is never advanced.
    ScopedResource resource{TList_Append(manager.settled)};
    if (resource) {
        resource->manager = &manager;
        resource->list = &manager.settled;
        resource->url = TAtom_Retain(url);
        resource->body = {.flags = flags, .date = TDate_Now()};
    }
    return resource;
}

bool CopyRequest(TResource& resource, const TResourceRequest& request) {
    resource.method = request.method;
    resource.referrer = TAtom_Retain(request.referrer);
    resource.requestBodyKind = request.bodyKind;
    resource.requestBodyLength = request.bodyLength;
    if (request.body && !(resource.requestBody = TStrHandle_FromBytes(request.key().requestBody)))
        return false;
    return !request.extraHeaders || (resource.extraHeaders = TStrHandle_Dup(request.extraHeaders));
}

// Serving an entry clears its body, so each is served once. If the page holds a URL twice, the
// second request gets the second entry.
TSavedResource* FindSaved(const TResourceManager& manager, TUrl url) {
    if (!manager.savedPage)
        return nullptr;
    for (TSavedResource& saved : manager.savedPage->resources) {
        if (saved.url == url && saved.body)
            return &saved;
    }
    return nullptr;
}

// Fills the resource at once, so it needs no polling. A URL that the page lacks still gives `Ok`:
// the caller gets a resource that is finished and failed, not a failed open.
Status ServeFromSavedPage(TResource& resource) {
    TResourceBody& body = resource.body;
    resource.ownsBody = true;
    TSavedResource* saved = FindSaved(*resource.manager, resource.url);
    if (!saved) {
        body.contentType = MimeType::Unknown;
        body.flags.set(ResourceFlag::Finished | ResourceFlag::Failed);
        return Status::Ok;
    }

    TPageSaver& page = *resource.manager->savedPage;
    TSavedResource copy;
    const Status copied = page.ownsResources ? Status::Ok : TSavedResource_CopyFrom(copy, *saved);
    TAtom_Release(copy.url);
    TSavedResource& source = page.ownsResources ? *saved : copy;
    // The buffers move before the result is checked: what a broken-off copy did allocate then
    // belongs to the resource, while the page's entry keeps its body and can be served later.
    body.buffer = std::exchange(source.body, nullptr);
    body.head = std::exchange(source.head, nullptr);
    if (copied != Status::Ok)
        return copied;
    saved->body = nullptr;
    --page.stillToServe;

    body.received = body.expected = saved->bodyLength;
    body.announced = saved->expectedLength;
    body.contentType = saved->contentType;
    body.date = saved->date;
    body.flags.set(kCompleteBody);
    if (!saved->certificateData.empty()) {
        body.certificates = TServerCertificates_Restore(saved->certificateData.bytes());
        body.certificatesSize = TServerCertificates_SavedSize(body.certificates);
    }
    return Status::Ok;
}

// The move to `active` comes last, so a resource enters the polled list with both a handler and a
// load.
Status StartLoad(TResource& resource, UrlScheme scheme) {
    resource.handler = TResourceManager_FindHandler(*resource.manager, resource.url, scheme);
    if (!resource.handler)
        return Status::Failed;
    resource.load = resource.handler->funcs->open(*resource.handler, resource);
    if (!resource.load)
        return Status::OutOfMemory;
    MoveTo(resource.manager->active, resource);
    return Status::Ok;
}

/// A finished body is a cached copy by another name, so what its response forbade the cache
/// it forbids here too (RFC 2616, 14.9.1 and 14.9.2).
bool MayReuseFinished(const TResource& resource, ResourceFlags request, CacheMode mode) {
    const bool staleAllowed = mode == CacheMode::Offline || request.hasAny(kHistoryMoveFlags);
    return !resource.has(ResourceFlag::NoStore) &&
           (staleAllowed || !resource.has(ResourceFlag::NoCache));
}

// A finished GET is joined under `PreferCache` but loaded anew under `Revalidate`. While it is
// still loading both join, as its answer is yet to come. An unfinished POST is joined only under
// `PreferCache` or `Offline`; in other modes, sending a form twice really sends it twice.
bool CanShare(const TResource& resource, ResourceFlags request, CacheMode mode) {
    const bool finished = resource.has(ResourceFlag::Finished);
    // A body that broke off would otherwise be all that its URL ever gave again.
    const bool brokeOff = resource.has(ResourceFlag::Failed) || resource.has(ResourceFlag::Aborted);
    if (mode == CacheMode::Bypass || brokeOff || resource.has(ResourceFlag::NeverShare) ||
        resource.has(ResourceFlag::SavedPage) != (mode == CacheMode::SavedPage))
        return false;
    if (finished)
        return (mode == CacheMode::PreferCache || mode == CacheMode::Offline) &&
               MayReuseFinished(resource, request, mode);
    return mode == CacheMode::PreferCache || mode == CacheMode::Offline ||
           resource.method == HttpMethod::Get;
}

Status HandOut(TResource& resource, std::string_view fragment, TResourceHandle*& handle) {
    handle = TResourceHandle_Create(resource, fragment);
    return handle ? Status::Ok : Status::OutOfMemory;
}

void DetectBySignature(TResource& resource) {
    const ResourceFlags kind = resource.body.flags & kHandleKindFlags;
    const SniffFor use = kind.empty()                      ? SniffFor::Anything
                         : kind == ResourceFlag::BytesOnly ? SniffFor::Image
                                                           : SniffFor::Text;
    const MimeType type = TMimeTypes_SniffType(resource.body.text(), use, MimeType::Unknown);
    // While the body is arriving, an unknown type is left open and tried again at the next step.
    // Once it is finished no more bytes will come, so `max` raises anything below `Unknown` to
    // `Unknown`.
    if (MimeType_IsKnown(type) || resource.has(ResourceFlag::Finished))
        TResource_SetContentType(resource.body, std::max(type, MimeType::Unknown));
}

void DetectType(TResource& resource) {
    if (!resource.manager->codec)
        return DetectBySignature(resource);
    TResourceHandle handle{&resource};
    TContentSniffer sniffer;
    TContentSniffer_Attach(sniffer, *resource.manager->codec, handle);
    if (TContentSniffer_SniffAll(sniffer) == Status::Ok)
        TContentSniffer_Poll(sniffer);
}

// Needs the type, because limits are kept by type. A negative limit is none. With a limit of 1000,
// a body of 1000 bytes passes; one of 1400 ends the load, is counted as 1000 and gives
// `SizeLimitExceeded`.
void ApplySizeLimit(TResource& resource) {
    const int32_t* limit = resource.manager->sizeLimits.find(resource.body.contentType);
    if (!limit || *limit < 0 || resource.body.received <= *limit)
        return;
    TResource_Finish(resource);
    resource.body.received = resource.body.expected = *limit;
    resource.error = NetStatus::SizeLimitExceeded;
}

void Keep(TResource& resource) {
    resource.body.flags.clear(ResourceFlag::AwaitingKeep);
    MoveTo(resource.manager->settled, resource);
    // The load is tested first, because a resource that never had one may have no handler either.
    if (resource.load && resource.handler->funcs->keep)
        resource.handler->funcs->keep(*resource.load, resource, true);
}

/// An answer of another status with nothing in it is an error. A success without a body, such as
/// "204 No Content", only says that there is nothing to show.
bool IsEmptyErrorResponse(const TResource& resource) {
    // A 404 without a byte is an error here; a 404 with a page is not, as the page can be shown.
    const HttpStatus status = resource.httpStatus;
    const bool success = status >= HttpStatus::Ok && status < HttpStatus::MultipleChoices;
    return !resource.has(ResourceFlag::Failed) && resource.error == NetStatus::Ok &&
           status != HttpStatus::None && !success && resource.body.received == 0;
}

void Retire(TResource& resource) {
    TResourceBody& body = resource.body;
    TResource_EndBody(body, resource.ownsBody);
    if (IsEmptyErrorResponse(resource))
        resource.error = NetStatus::EmptyErrorResponse;

    if (resource.manager->completionMode == CompletionMode::KeepAtOnce)
        return Keep(resource);
    // The cache is written by `UseIdleTime`, which runs when a poll finds `active` empty at its
    // start, so at the earliest in the next poll.
    body.flags.set(ResourceFlag::AwaitingKeep);
    MoveTo(resource.manager->awaitingKeep, resource);
}

/// One step of one resource. Answers when it wants the next.
Millis Advance(TResource& resource) {
    Millis wait = kTickNow;
    if (!resource.has(ResourceFlag::Finished)) {
        const PollResult result = TResource_PollHandler(resource, wait);
        if (result == PollResult::Redirect && !TResource_FollowRedirect(resource))
            TResource_Finish(resource);
        // The handler's own wait counts only for `Waiting`; after any other result there may be
        // more to do at once.
        if (result != PollResult::Waiting)
            wait = kTickNow;
    }
    // The order matters: the type picks the size limit, and a body over its limit is finished
    // early, which the last test must see to retire it in this same step.
    if (!resource.has(ResourceFlag::TypeKnown))
        DetectType(resource);
    if (resource.has(ResourceFlag::TypeKnown))
        ApplySizeLimit(resource);
    if (!resource.has(ResourceFlag::Finished))
        return wait;
    Retire(resource);
    return kTickNow;
}

void UseIdleTime(TResourceManager& manager) {
    for (TResource& resource : manager.awaitingKeep)
        Keep(resource);
    for (const auto& slot : manager.handlers) {
        if (slot.handler && slot.handler->funcs->tick)
            slot.handler->funcs->tick(*slot.handler);
    }
}

}  // namespace

// Keeps pointers only, so both tables must outlive the manager.
void TResourceManager_Init(TResourceManager& manager, const TMimeTypes& mimeTypes,
                           const TUrlSchemeTable& schemes) {
    manager.mimeTypes = &mimeTypes;
    manager.schemes = &schemes;
}

TResourceManager::~TResourceManager() {
    TResourceManager_Term(*this);
}

// The destructor calls this even after an explicit call, so each step must do no harm when
// repeated.
void TResourceManager_Term(TResourceManager& manager) {
    THash_Destroy(manager.index);
    manager.sizeLimits.clear();
}

// Removing the old handler first frees its slot, so replacing works even when all eight are taken;
// only a ninth scheme is refused. The handler is kept by pointer and must live while registered.
bool TResourceManager_RegisterHandler(TResourceManager& manager, UrlScheme scheme,
                                      TSchemeHandler& handler) {
    TResourceManager_UnregisterHandler(manager, scheme);
    for (auto& slot : manager.handlers) {
        if (!slot.handler) {
            slot = {scheme, &handler};
            return true;
        }
    }
    return false;
}

void TResourceManager_UnregisterHandler(TResourceManager& manager, UrlScheme scheme) {
    for (auto& slot : manager.handlers) {
        if (slot.scheme == scheme)
            slot = {};
    }
}

// If the table answers `Unknown` too, that matches an empty slot, whose handler is null.
TSchemeHandler* TResourceManager_FindHandler(const TResourceManager& manager, TUrl url,
                                             UrlScheme scheme) {
    if (scheme == UrlScheme::Unknown)
        scheme = TUrlSchemeTable_Lookup(*manager.schemes, TUrl_Parse(url->text()).scheme);
    for (const auto& slot : manager.handlers) {
        if (slot.scheme == scheme)
            return slot.handler;
    }
    return nullptr;
}

// `SavedPage` stays if the page has the URL, or if it is the default, when a missing entry must
// fail rather than reach the network. Otherwise it becomes `PreferCache`. An `Offline` default
// then overrules the rest: `Bypass` gives `Offline`, but under a `Revalidate` default `Bypass`
// stays.
CacheMode TResourceManager_CacheModeFor(const TResourceManager& manager,
                                        const TResourceRequest& request) {
    CacheMode mode = CacheModeOf(request.flags);
    if (mode == CacheMode::SavedPage) {
        if (manager.defaultCacheMode == CacheMode::SavedPage || FindSaved(manager, request.url))
            return mode;
        mode = CacheMode::PreferCache;
    }
    const bool overruled = manager.defaultCacheMode == CacheMode::Offline;
    return mode == CacheMode::Default || overruled ? manager.defaultCacheMode : mode;
}

Status TResourceManager_Open(TResourceManager& manager, TResourceRequest& request,
                             TResourceHandle*& handle) {
    handle = nullptr;
    if (!TResourceRequest_IsPermitted(request))
        return Status::Failed;
    const std::string_view fragment = TStrHandle_View(request.fragment);
    const CacheMode mode = TResourceManager_CacheModeFor(manager, request);
    // Joining and creating both copy the cache mode from these flags, so the one that applies must
    // be in them first.
    request.flags = WithCacheMode(request.flags, mode);

    TResource* existing = THash_Find(manager.index, request.key());
    if (existing && CanShare(*existing, request.flags, mode)) {
        ResourceFlags& flags = existing->body.flags;
        flags = flags.without(kJoinerFlags) | (request.flags & kJoinerFlags);
        return HandOut(*existing, fragment, handle);
    }

    // The flags may have been copied from another resource, whose progress is not this one's.
    const ScopedResource resource =
        NewResource(manager, request.url, request.flags & (kJoinerFlags | kHandleKindFlags));
    if (!resource || !CopyRequest(*resource, request))
        return Status::OutOfMemory;
    const Status started = mode == CacheMode::SavedPage ? ServeFromSavedPage(*resource)
                                                        : StartLoad(*resource, request.scheme);
    if (started != Status::Ok)
        return started;
    // Indexed only once it has started, so a failed open does not displace the resource that had
    // the key.
    THash_Insert(manager.index, *resource, &existing);
    // The handle has a use of its own; the one from creation ends with this scope.
    return HandOut(*resource, fragment, handle);
}

Status TResourceManager_Reopen(TResourceManager& manager, const TResourceHandle& existing,
                               TResourceHandle*& handle) {
    handle = nullptr;
    ScopedRequest request;
    const Status made =
        TResourceRequest_InitFromHandle(request, TResourceHandle_GetFlags(existing), existing);
    return made == Status::Ok ? TResourceManager_Open(manager, request, handle) : made;
}

// Has no load and is not put in the index, so polling passes it by and no later open joins it.
Status TResourceManager_CreateLocal(TResourceManager& manager, TUrl url, MimeType type,
                                    TResourceHandle*& handle) {
    handle = nullptr;
    constexpr ResourceFlags kLocal = WithCacheMode(
        {ResourceFlag::NeverShare, ResourceFlag::Local, ResourceFlag::Text}, CacheMode::Bypass);
    const ScopedResource resource = NewResource(manager, url, kLocal);
    if (!resource)
        return Status::OutOfMemory;
    resource->ownsBody = true;
    resource->body.contentType = type;
    TResource_SetExpectedLength(resource->body, kUnknownLength);
    return HandOut(*resource, {}, handle);
}

TResource* TResourceManager_CreateBorrowed(TResourceManager& manager, TUrl url, MimeType type,
                                           THandle body, int32_t length) {
    ScopedResource resource = NewResource(manager, url, kCompleteBody);
    if (resource) {
        resource->body.buffer = body;
        resource->body.received = resource->body.expected = resource->body.announced = length;
        resource->body.contentType = type;
    }
    // Hands the one use to the caller; without `release` the scope would drop it here.
    return resource.release();
}

Millis TResourceManager_Poll(TResourceManager& manager, int32_t* networkLoads) {
    if (manager.active.empty())
        UseIdleTime(manager);
    Millis wait = kTickIdle;
    int32_t loading = 0;
    for (TResource& resource : manager.active) {
        wait = std::min(wait, Advance(resource));
        // Counted after the step: of two network loads, one of which finishes now, the answer is
        // 1.
        loading += resource.usesNetwork && !resource.has(ResourceFlag::Finished);
    }
    if (networkLoads)
        *networkLoads = loading;
    return wait;
}

// Limits are looked up at each step, so a change also holds for running loads. A negative limit
// lifts the restriction; 0 lets only an empty body pass.
bool TResourceManager_SetSizeLimit(TResourceManager& manager, MimeType type, int32_t limit) {
    return manager.sizeLimits.set(type, limit);
}
