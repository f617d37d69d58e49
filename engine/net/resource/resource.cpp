/*
 * Drives a shared resource through its scheme handler's function table and frees it with its last
 * use. Polling turns the handler's answer into flags, aborting and failing share one stop path,
 * and a redirect closes the old load before opening another on the same record. The manager's
 * index is keyed by URL, method and request body, so the resource leaves it before these change or
 * are freed.
 */
#include "net/resource/resource.h"

#include "net/resource/resource_manager.h"
#include "net/schemes/scheme_handler.h"

namespace {

/// All that a redirect carries over from the flags.
constexpr ResourceFlags kRequestFlags =
    kRequestKindFlags | kCacheModeFlags | kHandleKindFlags | ResourceFlag::SameDocument;

void CloseLoad(TResource& resource) {
    if (TSchemeLoad* load = std::exchange(resource.load, nullptr))
        resource.handler->funcs->close(*load, resource);
    // Reset after the close, since the handler may have lent what the record points to; in that
    // case the pointers are only forgotten, not freed.
    TResource_ResetBody(resource.body, resource.ownsBody);
}

void Stop(TResource& resource, ResourceFlag why) {
    // A load that has already finished keeps its body as it is and merely gains the flag `why`.
    // Otherwise the load is stopped but stays open until CloseLoad.
    if (!resource.has(ResourceFlag::Finished)) {
        resource.body.flags.set(ResourceFlag::Finished);
        if (resource.load && resource.handler->funcs->abort)
            resource.handler->funcs->abort(*resource.load, resource);
        TResource_EndBody(resource.body, /*owned=*/false);
    }
    resource.body.flags.set(why);
}

void DropRequestBody(TResource& resource) {
    TMem_DisposeHandle(std::exchange(resource.requestBody, nullptr));
    resource.requestBodyLength = kUnknownLength;
}

void Retarget(TResource& resource, TUrl target, bool keepMethod) {
    auto& index = resource.manager->index;
    THash_Remove(index, resource);
    // Only the first change of URL is noted: after A to B to C, `originalUrl` is still A.
    if (target != resource.url && !resource.originalUrl)
        resource.originalUrl = TAtom_Retain(resource.url);
    TAtom_Assign(resource.url, target);
    if (!keepMethod) {
        resource.method = HttpMethod::Get;
        DropRequestBody(resource);
    }
    TResource* older = nullptr;
    THash_Insert(index, resource, &older);
}

}  // namespace

int32_t TResource_AddRef(TResource& resource, int32_t delta) {
    resource.useCount += delta;
    if (resource.useCount > 0)
        return resource.useCount;
    THash_Remove(resource.manager->index, resource);
    CloseLoad(resource);
    DropRequestBody(resource);
    TMem_DisposeHandle(resource.extraHeaders);
    for (TUrl url : {resource.url, resource.originalUrl, resource.referrer})
        TAtom_Release(url);
    // Must stay last, as the steps above still read the resource.
    TList_Remove(*resource.list, &resource);
    return 0;
}

void TResource_Abort(TResource& resource) {
    Stop(resource, ResourceFlag::Aborted);
}

void TResource_Finish(TResource& resource) {
    Stop(resource, ResourceFlag::Failed);
}

PollResult TResource_PollHandler(TResource& resource, Millis& wait) {
    wait = kTickNow;
    if (!resource.load)
        return PollResult::Waiting;  // A local resource, which its creator fills.
    const PollResult result = resource.handler->funcs->poll(*resource.load, resource, wait);
    // A failure sets both flags. A redirect sets neither, so the resource can go on with its next
    // load.
    if (result == PollResult::Finished || result == PollResult::Failed)
        resource.body.flags.set(ResourceFlag::Finished);
    if (result == PollResult::Failed)
        resource.body.flags.set(ResourceFlag::Failed);
    return result;
}

bool TResource_FollowRedirect(TResource& resource) {
    // Holds its own reference, because CloseLoad resets the body record that the target is read
    // from.
    const ScopedAtom target{TAtom_Retain(resource.body.redirectTarget)};
    if (!target)
        return false;
    const bool keepMethod = resource.body.redirectKeepsMethod;
    ResourceFlags flags = kRequestFlags;
    // The mask lets this mark through only when the target is the same URL, and the next line
    // keeps it only if it was set before. Flags outside the mask, such as `Failed` or `TypeKnown`,
    // are dropped.
    flags.set(ResourceFlag::StaleNonceRetried, target.get() == resource.url);
    flags = flags & resource.body.flags;

    // Needs the old handler, so it comes before the lookup below. It also clears the body's flags,
    // which is why they were saved above and are put back after it.
    CloseLoad(resource);
    Retarget(resource, target.get(), keepMethod);
    resource.body.flags = flags;
    resource.httpStatus = HttpStatus::None;
    resource.fromCache = resource.usesNetwork = false;

    resource.handler = TResourceManager_FindHandler(*resource.manager, resource.url);
    if (resource.handler)
        resource.load = resource.handler->funcs->open(*resource.handler, resource);
    resource.error = resource.load      ? NetStatus::Ok
                     : resource.handler ? NetStatus::OutOfMemory
                                        : NetStatus::Failed;
    return resource.load != nullptr;
}
