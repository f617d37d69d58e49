#include "core/document.h"

#include <algorithm>

#include "base/port/system.h"
#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "core/loading/frame_load.h"
#include "core/plugin/plugin_instance.h"
#include "core/plugin/plugin_stream.h"
#include "layout/images/image_entry.h"
#include "markup/text_decoding.h"
#include "page/parse_job.h"

namespace {

void ResetFlags(TDocument& document) {
    const TFrame* parent = document.frame->parent;
    document.flags = {};
    document.flags.set(DocumentFlag::ScriptsDisabled,
                       document.documentClass->scriptsDisabled ||
                           (parent && parent->document.flags.has(DocumentFlag::ScriptsDisabled)));
}

bool OpenImages(TDocument& document) {
    if (!document.images.resources.firstChild)
        return TImageList_AddPlaceholder(document.images);
    for (TDocResourceEntry* entry : TDocument_Resources(document)) {
        if (entry->kind == DocResourceKind::Image)
            TImageEntry_Start(document.images, static_cast<TImageEntry&>(*entry));
    }
    return true;
}

void EndScripts(TScriptSlot& slot) {
    if (!slot.environment)
        return;
    const TScriptEngineFuncs& funcs = *slot.engine->funcs;
    funcs.endContext(slot, std::exchange(slot.pendingContext, nullptr));
    funcs.destroyEnvironment(slot);
}

void FreeFrameWindows(TDocument& document) {
    for (TDocFrameWindow& windows : document.frameWindows) {
        if (windows.host.page && !windows.frame)
            document.frame->window->gfx->ReplaceFrameWindow(windows.host.container,
                                                            windows.host.page);
    }
    TList_Clear(document.frameWindows);
}

void TDocument_FreeOwnedObjects(TDocument& document) {
    document.ownedAtoms.reset();
    document.ownedHandles.reset();
}

Millis TickResources(TDocument& document) {
    Millis wait = kTickIdle;
    for (TDocResourceEntry* entry : TDocument_Resources(document)) {
        if (entry->handle && TResourceHandle_IsFinished(*entry->handle))
            TDocument_CountResource(document, *entry);
        if (entry->kind == DocResourceKind::Image) {
            auto& image = static_cast<TImageEntry&>(*entry);
            wait = std::min(wait, TImageEntry_ServiceLoad(document.images, image));
            wait = std::min(wait, TImageEntry_StepAnimation(document.images, image));
        }
        if (entry->kind == DocResourceKind::PluginStream)
            wait =
                std::min(wait, TPluginStream_Pump(document, static_cast<TPluginStream&>(*entry)));
    }
    return wait;
}

/// A layout that works in slices has its own mark for this.
void FollowImageSizes(TDocument& document) {
    TLayout& layout = document.frame->view.layout;
    if (std::exchange(document.images.relayoutCount, 0) > 0 &&
        layout.options->sliceBudget == kUnlimitedBudget)
        TLayout_Relayout(layout, LayoutRequest::Everything);
}

Millis TickRefresh(TDocument& document) {
    if (!document.flags.has(DocumentFlag::RefreshPending) ||
        document.flags.has(DocumentFlag::ScriptsDisabled))
        return kTickIdle;
    const Millis left =
        SaturatingSub(document.refresh.delay, TPlat_MillisSince(document.refresh.start));
    if (left > 0)
        return left;
    TDocument_ReloadForRefresh(document);
    return kTickIdle;
}

}  // namespace

void TDocument_PreInit(TDocument& document, TDocumentClass& documentClass, TFrame& frame) {
    document.documentClass = &documentClass;
    document.frame = &frame;
    document.domFrame = &frame;
    document.layout = &frame.view.layout;
    document.scriptSlot = {.engine = documentClass.contentEngine};
    TDocImages_Attach(document.images, document, frame.view.layout, documentClass.images,
                      TFrame_GetResources(frame), document.fonts);
    ResetFlags(document);
}

bool TDocument_Open(TDocument& document, bool reusePool) {
    if (!reusePool)
        TDocument_EndResources(document, false);
    document.flags.set(DocumentFlag::Active);
    const bool opened =
        OpenImages(document) && TDocDom_Open(document) && TCssDeclStore_Init(document.declStore) &&
        TCssParser_Init(document.cssParser, document.documentClass->cssConfig, document) &&
        TDocument_NewBlinkTimer(document);
    if (!opened)
        TDocument_Close(document, false);
    return opened;
}

void TDocument_Close(TDocument& document, bool keepLoads) {
    const bool wasActive = document.isActive();
    // From here on the document takes no new events.
    ResetFlags(document);
    if (wasActive) {
        TDocDom_Close(document);
        EndScripts(document.scriptSlot);
        TDocument_FreeImports(document);
        TCssParser_Fin(document.cssParser);
        TCssDeclStore_Fin(document.declStore);
        TDocument_FreeFonts(document);
        TDocument_FreeOwnedObjects(document);
        FreeFrameWindows(document);
        TDocument_DestroyPlugins(document);
        TList_Clear(document.timers.marquees);
        TList_Clear(document.timers.blinking);
        TList_Clear(document.timers.list);
        document.timers.blinkTimer = nullptr;
        TAtom_Release(document.refresh.url);
        document.refresh = {};
    }
    TDocument_EndResources(document, keepLoads);
}

void TDocument_Suspend(TDocument& document, bool suspendOnly) {
    if (!document.isActive())
        return;
    if (suspendOnly)
        return document.flags.set(DocumentFlag::Suspended);
    TDocument_StopResources(document);
    document.flags.clear(DocumentFlag::RefreshPending);
}

Millis TDocument_Tick(TDocument& document, DocumentPass pass) {
    if (!document.isActive() || document.flags.has(DocumentFlag::Suspended))
        return kTickIdle;
    Millis wait = TickResources(document);
    if (pass == DocumentPass::Timers)
        return std::min(wait, TDocument_RunTimers(document));

    FollowImageSizes(document);
    wait = std::min(wait, TDocument_TickContentEngines(document, false));
    // Answers at once when a handler ran, which may have set a timer that the script engine's
    // answer did not know of.
    wait = std::min(wait, TDocDom_DispatchEvents(document));
    wait = std::min(wait, TDocument_RunTimers(document));
    return std::min(wait, TickRefresh(document));
}

void TDocument_StartRefreshCountdown(TDocument& document) {
    if (document.refresh.delay == TDocRefresh::kNone ||
        document.frame->flags.has(FrameFlag::CancelLoads))
        return;
    document.flags.set(DocumentFlag::RefreshPending);
    document.refresh.start = TPlat_GetTickCount();
}

void TDocument_ReloadForRefresh(TDocument& document) {
    document.flags.clear(DocumentFlag::RefreshPending);
    TFrame& frame = *document.frame;
    TUrl here = TFrame_GetUrl(frame);
    ScopedRequest request;
    if (TResourceRequest_Init(request, WithCacheMode(ResourceFlag::Refresh, CacheMode::Revalidate),
                              HttpMethod::Get, document.refresh.url ? document.refresh.url : here,
                              here, TFrame_GetEngine(frame).resources) == Status::Ok) {
        TResourceRequest_SetRequester(request, here);
        TFrame_RequestLoad(frame, &frame, request);
    }
}

TAtom* TDocument_KeepString(TDocument& document, std::string_view text) {
    TAtom* atom = TAtom_Intern(text);
    return atom && TDocument_AddOwnedObject(document, ScopedAtom{atom}) ? atom : nullptr;
}

bool TDocument_AddOwnedObject(TDocument& document, ScopedAtom atom) {
    return document.ownedAtoms.push(std::move(atom));
}

bool TDocument_AddOwnedObject(TDocument& document, ScopedHandle handle) {
    return document.ownedHandles.push(std::move(handle));
}

Status TDocument_ResolveUrl(TDocument& document, TUrl base, std::string_view text, TUrl& url) {
    url = nullptr;
    ScopedAtom resolved;
    const Status status =
        TDocUrl_ResolveAttr(base, text, TDocument_GetCharset(document), *document.frame, resolved);
    if (status != Status::Ok)
        return status;
    TUrl kept = resolved.get();
    if (!TDocument_AddOwnedObject(document, std::move(resolved)))
        return Status::OutOfMemory;
    url = kept;
    return Status::Ok;
}

Charset TDocument_GetCharset(const TDocument& document) {
    const TParseJob* job = document.frame->parseJobs.current;
    return job ? TParseJob_GetCharset(*job) : Charset::Unknown;
}

TScriptSlot* TDocument_GetScriptSlot(TDocument& document, bool create) {
    TFrame& frame = *document.frame;
    TScriptSlot& slot = document.scriptSlot;
    if (!slot.engine || !document.documentClass->contentEngineEnabled ||
        frame.window->contentSwitches.has(ContentSwitch::NoScripts) ||
        frame.flags.has(FrameFlag::Discarded))
        return nullptr;
    if (create && !slot.environment &&
        (!document.isActive() || !slot.engine->funcs->createEnvironment(slot, frame)))
        return nullptr;
    return &slot;
}

Millis TDocument_TickContentEngines(TDocument& document, bool finishing) {
    TScriptSlot& slot = document.scriptSlot;
    if (!slot.environment)
        return kTickIdle;
    const TScriptEngineFuncs& funcs = *slot.engine->funcs;
    const Millis wait = funcs.tick(slot, finishing);
    if (finishing && slot.pendingContext && !funcs.isRunning(slot, slot.pendingContext)) {
        funcs.endContext(slot, slot.pendingContext);
        slot.pendingContext = nullptr;
        if (TParseJob* job = document.frame->parseJobs.current)
            job->flags.clear(ParseJobFlag::WaitsForScript);
    }
    return wait;
}

TDocFrameWindow* TDocument_CreateFrameWindow(TDocument& document, int width, int height) {
    TFrame& frame = *document.frame;
    const TSize size{TFrame_ScaleZoom(frame, width), TFrame_ScaleZoom(frame, height)};
    TDocFrameWindow* windows = TList_Append(document.frameWindows, {.size = size});
    if (windows &&
        !TFrame_GfxCreateFrameWindow(frame, {0, 0, size.width, size.height}, windows->host))
        TList_Remove(document.frameWindows, std::exchange(windows, nullptr));
    return windows;
}

void TDocument_HideFrameWindow(TDocument& document, TDocFrameWindow& windows) {
    if (windows.host.page)
        document.frame->window->gfx->ShowFrameWindow(windows.host.container, windows.host.page,
                                                     false);
}

void TDocument_HideFrameWindows(TDocument& document) {
    for (TDocFrameWindow& windows : document.frameWindows)
        TDocument_HideFrameWindow(document, windows);
}
