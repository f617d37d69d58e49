/*
 * Keeps the list of a document's sub-resources, opens and reopens their loads, and reports them to
 * the window. The loading calls lead to TDocument_LoadResource, which reuses an entry or opens a
 * handle and appends a new one. An entry owns its handle and a reference to its URL. Its `counted`
 * flag pairs the Started and Ended events: StartCounting clears it and TDocument_CountResource
 * sets it. A load must therefore be counted before its handle is dropped.
 */
#include "core/document/resources.h"

#include "core/browser.h"
#include "core/loading/frame_load.h"
#include "core/loading/progress.h"
#include "core/plugin/plugin_stream.h"
#include "layout/images/image_entry.h"
#include "markup/text_decoding.h"

namespace {

// Folds everything but success and out of memory into BadArgument, so that callers can tell a
// refused load from a lack of memory and need no other case.
Status AsLoadStatus(Status status) {
    return status == Status::Ok || status == Status::OutOfMemory ? status : Status::BadArgument;
}

/// After Stop, a page gets only what the cache holds.
ResourceFlags RequestFlags(const TFrame& frame, ResourceFlags given) {
    const ResourceFlags flags = TFrame_GetCacheMode(frame) | given | ResourceFlag::SubResource;
    // A request in Bypass mode keeps it after Stop; the other modes are turned into Offline. The
    // mode tested is the combined one, from the page and the caller.
    const bool stopped =
        frame.flags.has(FrameFlag::CancelLoads) && CacheModeOf(flags) != CacheMode::Bypass;
    return stopped ? WithCacheMode(flags, CacheMode::Offline) : flags;
}

Status OpenHandle(TFrame& frame, TUrl url, ResourceFlags flags, ScopedResourceHandle& handle) {
    TResourceManager& manager = TFrame_GetEngine(frame).resources;
    ScopedRequest request;
    TResourceHandle* opened = nullptr;
    Status status = TResourceRequest_Init(request, RequestFlags(frame, flags), HttpMethod::Get, url,
                                          TFrame_GetUrl(frame), manager);
    if (status == Status::Ok) {
        TResourceRequest_SetRequester(request, TFrame_GetUrl(frame));
        status = TResourceManager_Open(manager, request, opened);
    }
    handle.reset(opened);
    return AsLoadStatus(status);
}

void StartCounting(TDocument& document, TDocResourceEntry& entry, TResourceHandle* handle) {
    entry.handle = handle;
    entry.counted = false;
    TWindow_NotifyProgress(*document.frame->window, LoadEvent::Started, *document.frame, handle,
                           true);
}

// Counting comes first because it needs the handle, both as its test and as an argument to the
// window. An entry without a load sends no event.
void EndLoad(TDocument& document, TDocResourceEntry& entry) {
    TDocument_CountResource(document, entry);
    TResourceHandle_Drop(std::exchange(entry.handle, nullptr));
}

// The last member is true for an entry just made; the reuse path in TDocument_LoadResource leaves
// it at its default.
TDocResourceResult Made(TDocResourceEntry* entry) {
    return {entry ? Status::Ok : Status::OutOfMemory, entry, entry != nullptr};
}

}  // namespace

TChildRange<TDocResourceEntry> TDocument_Resources(TDocument& document) {
    return document.images.entries();
}

TDocResourceEntry* TDocument_FindResource(TDocument& document, DocResourceKind kind, TUrl url) {
    for (TDocResourceEntry* entry : TDocument_Resources(document)) {
        if (entry->url == url && entry->kind == kind)
            return entry;
    }
    return nullptr;
}

// The node type must match the kind, since TDocument_EndResources casts Image entries to
// TImageEntry.
TDocResourceEntry* TDocument_NewResource(TDocument& document, DocResourceKind kind) {
    TNodePool& pool = document.images.pool;
    TDocResourceEntry* entry =
        kind == DocResourceKind::Image          ? TNodePool_AllocNode<TImageEntry>(pool)
        : kind == DocResourceKind::PluginStream ? TNodePool_AllocNode<TPluginStream>(pool)
                                                : TNodePool_AllocNode<TDocResourceEntry>(pool);
    if (!entry)
        return nullptr;
    entry->kind = kind;
    // There is no load yet, so no Ended event is owed until StartCounting clears this.
    entry->counted = true;
    TNodePool_Append(pool, &document.images.resources, entry);
    return entry;
}

TDocResourceResult TDocument_LoadResource(TDocument& document, DocResourceKind kind, TUrl url,
                                          ResourceFlags flags) {
    TFrame& frame = *document.frame;
    // This comes before the lookup, so with images off each call makes an entry of its own, even
    // for the same URL.
    if (kind == DocResourceKind::Image &&
        frame.window->contentSwitches.has(ContentSwitch::NoImages))
        return Made(TDocument_NewResource(document, kind));
    // A reused entry is returned as it is, whatever `flags` says. It may have no handle, if a
    // reload of it failed.
    if (kind != DocResourceKind::PluginStream) {
        if (TDocResourceEntry* existing = TDocument_FindResource(document, kind, url))
            return {Status::Ok, existing};
    }
    if (document.documentClass->checkMixedContent &&
        !TDocumentClass_CheckMixedContent(frame, url, TFrame_GetUrl(frame)))
        return {Status::BadArgument};

    // Owns the handle until an entry takes it over by release(); if no entry can be made, leaving
    // the scope drops the load.
    ScopedResourceHandle handle;
    if (const Status status = OpenHandle(frame, url, flags, handle); status != Status::Ok)
        return {status};
    TDocResourceEntry* entry = TDocument_NewResource(document, kind);
    if (entry) {
        entry->url = TAtom_Retain(url);
        StartCounting(document, *entry, handle.release());
    }
    return Made(entry);
}

TDocResourceResult TDocument_LoadResourceUrl(TDocument& document, DocResourceKind kind,
                                             std::string_view text, TUrl base,
                                             ResourceFlags flags) {
    ScopedAtom url;
    const Status status =
        TDocUrl_ResolveAttr(base, text, TDocument_GetCharset(document), *document.frame, url);
    if (status != Status::Ok)
        return {AsLoadStatus(status)};
    return TDocument_LoadResource(document, kind, url.get(), flags);
}

TDocResourceResult TDocument_LoadScript(TDocument& document, TUrl url) {
    if (document.frame->window->contentSwitches.has(ContentSwitch::NoExternalScripts))
        return {Status::BadArgument};
    return TDocument_LoadResource(document, DocResourceKind::Script, url, ResourceFlag::Text);
}

TDocResourceResult TDocument_LoadObjectData(TDocument& document, TUrl base, std::string_view text) {
    return TDocument_LoadResourceUrl(document, DocResourceKind::ObjectData, text, base);
}

Status TDocument_ReloadResource(TDocument& document, TDocResourceEntry& entry,
                                ResourceFlags flags) {
    if (!entry.handle)
        return Status::BadArgument;
    ScopedRequest request;
    Status status = TResourceRequest_InitFromHandle(request, flags, *entry.handle);
    if (status != Status::Ok)
        return status;
    // The request is built from the old handle, so that must happen before EndLoad drops it. A
    // failure up to here leaves the old load in place; a failure of the open below leaves the
    // entry with nothing more to count.
    EndLoad(document, entry);
    TResourceHandle* handle = nullptr;
    status = TResourceManager_Open(*request.manager, request, handle);
    if (status == Status::Ok)
        StartCounting(document, entry, handle);
    return status;
}

void TDocument_CountResource(TDocument& document, TDocResourceEntry& entry) {
    if (entry.handle && !std::exchange(entry.counted, true))
        TWindow_NotifyProgress(*document.frame->window, LoadEvent::Ended, *document.frame,
                               entry.handle, true);
}

void TDocument_FreeResource(TDocument& document, TDocResourceEntry& entry) {
    EndLoad(document, entry);
    TAtom_Release(std::exchange(entry.url, nullptr));
}

void TDocument_StopResources(TDocument& document) {
    for (TDocResourceEntry* entry : TDocument_Resources(document)) {
        if (entry->handle)
            TResourceHandle_Interrupt(*entry->handle);
    }
}

void TDocument_EndResources(TDocument& document, bool keepLoads) {
    TDocImages& images = document.images;
    images.imageUses.reset();
    images.currentImage = nullptr;
    images.relayoutCount = 0;
    for (TDocResourceEntry* entry : TDocument_Resources(document)) {
        if (entry->kind == DocResourceKind::Image)
            TImageEntry_ReleaseImages(images, static_cast<TImageEntry&>(*entry), false);
        if (!keepLoads)
            TDocument_FreeResource(document, *entry);
    }
    // The nodes live in the pool, so the pool goes only after each entry has given up its handle
    // and URL. The list is emptied as well, or it would point at freed nodes.
    if (!keepLoads) {
        images.resources = {};
        TNodePool_FreeAll(images.pool);
    }
}

// Only clears `nothingPending`, so the caller has to set it beforehand. A plug-in stream is not
// added to the state, yet holds it pending until it finishes.
void TDocument_GetLoadState(TDocument& document, TLoadState& state) {
    if (!document.isActive())
        state.nothingPending = false;
    for (TDocResourceEntry* entry : TDocument_Resources(document)) {
        if (!entry->handle)
            continue;
        if (entry->kind != DocResourceKind::PluginStream &&
            TResourceHandle_GetUrl(*entry->handle) != TFrame_GetUrl(*document.frame))
            TLoadState_AddResource(state, *entry->handle);
        if (!TResourceHandle_IsFinished(*entry->handle))
            state.nothingPending = false;
    }
}

TStrHandle TDocument_ReadResourceText(TDocument& document, TResourceHandle& handle,
                                      Charset& charset) {
    const TCharsetState converter = TFrame_ChooseConverter(*document.frame, handle);
    // Set before the read, so the caller gets a charset even when the text is null.
    charset = TCharsetState_InternalCharset(converter);
    return TResourceHandle_ReadAll(handle, converter);
}
