#include "core/loading/page_info.h"

#include "core/browser.h"
#include "core/frames/frame_iter.h"
#include "core/loading/frame_load.h"
#include "core/loading/page_fetcher.h"
#include "dom/events/input.h"
#include "net/certificates.h"

namespace {

/// A page that has taken nothing for this many steps is waiting for something that was not saved.
constexpr int kPatientSteps = 50;

TResourceDescriptor Describe(const TResource& resource, TUrl url, Charset charset,
                             Flags<PageInfoOption> options) {
    const TResourceBody& body = resource.body;
    return {
        .contentType = body.contentType,
        .charset =
            charset >= Charset::UsAscii ? TCharset_GetInfo(charset).name : std::string_view{},
        .url = url,
        .head = options.has(PageInfoOption::Headers) ? body.head : nullptr,
        .body = body.buffer,
        .bodyLength = body.received,
        .expectedLength = body.announced,
        .date = body.date,
    };
}

bool IsText(const TBrowser& engine, const TResource& resource) {
    return TMimeTypes_GetFlags(engine.mimeTypes, resource.body.contentType).has(MimeFlag::Text);
}

/// Pages ask for their parts by the URLs from before any redirect.
TUrl RequestedUrl(const TResource& resource) {
    return resource.originalUrl ? resource.originalUrl : resource.url;
}

Status TFrame_GetDocumentInfo(TFrame& frame, TPageInfo& info, Flags<PageInfoOption> options) {
    const TResource& resource = *frame.shown->resource;
    if (resource.body.received == 0)
        return Status::Failed;
    const Charset charset = IsText(TFrame_GetEngine(frame), resource)
                                ? TFrame_GetDocumentCharset(frame)
                                : Charset::Unknown;
    TResourceDescriptor descriptor =
        Describe(resource, frame.parent ? RequestedUrl(resource) : resource.url, charset, options);
    if (options.has(PageInfoOption::Certificates) &&
        !TServerCertificates_Save(resource.body.certificates, descriptor.certificateData))
        return Status::OutOfMemory;
    return info.resources.push(std::move(descriptor)) ? Status::Ok : Status::OutOfMemory;
}

Status TFrame_GetObjectInfos(TFrame& frame, TPageInfo& info, Flags<PageInfoOption> options) {
    for (TDocResourceEntry* entry : TDocument_Resources(frame.document)) {
        const bool saved = entry->kind != DocResourceKind::PluginStream &&
                           entry->kind != DocResourceKind::ObjectData;
        if (!saved || !entry->handle || entry->handle->resource->body.received == 0)
            continue;
        const TResource& resource = *entry->handle->resource;
        const Charset charset =
            TResourceHandle_GetCharsetInfo(*entry->handle, CharsetSource::Header);
        if (!info.resources.push(Describe(resource, RequestedUrl(resource), charset, options)))
            return Status::OutOfMemory;
    }
    return Status::Ok;
}

void PumpWhileServing(TBrowser& engine, TWindow& window, const TPageInfo& info) {
    for (int idleSteps = 0; idleSteps < kPatientSteps; ++idleSteps) {
        const int32_t before = info.stillToServe;
        TBrowser_PumpOffscreen(engine, window);
        if (info.stillToServe != before)
            idleSteps = 0;
    }
}

}  // namespace

Status TWindow_GetPageInfo(TBrowser& engine, TWindow* window, TPageInfo& info,
                           Flags<PageInfoOption> options) {
    TPageSaver_Init(info);
    info.mimeTypes = &engine.mimeTypes;
    if (!window)
        return Status::Failed;
    for (auto list : {TFrame_GetDocumentInfo, TFrame_GetObjectInfos}) {
        for (TFrame& frame : FrameTree{*window->topFrame}) {
            const Status status =
                frame.document.isActive() ? list(frame, info, options) : Status::Ok;
            if (status != Status::Ok)
                return status;
        }
    }
    return info.resources.empty() ? Status::NotFound : Status::Ok;
}

bool TWindow_LoadFromPageInfo(TBrowser& engine, TWindow* window, TPageInfo& info) {
    TResourceManager& manager = engine.resources;
    ScopedRequest request;
    if (!window || info.resources.empty() || !info.resources.front().url ||
        TResourceRequest_Init(request, WithCacheMode(ResourceFlag::SavedPage, CacheMode::SavedPage),
                              HttpMethod::Get, info.resources.front().url, nullptr,
                              manager) != Status::Ok)
        return false;

    info.stillToServe = static_cast<int32_t>(info.resources.size());
    info.mimeTypes = &engine.mimeTypes;
    manager.savedPage = &info;
    const CacheMode usualMode = manager.defaultCacheMode;
    if (engine.settings.isOn(Setting::ArchiveLoadsStayOffline))
        manager.defaultCacheMode = CacheMode::SavedPage;
    const bool started = TFrame_StartLoad(*window->topFrame, request);
    if (started)
        PumpWhileServing(engine, *window, info);
    manager.savedPage = nullptr;
    manager.defaultCacheMode = usualMode;

    // The pump has swallowed the messages that told the host about the page.
    TBrowser_PostFrameChanged(engine, *window->topFrame, FrameChange::DocumentOrTitle);
    TFrame* focused = window->focusFrame;
    if (window->contentSwitches.has(ContentSwitch::FocusFirstVisible) && focused &&
        focused->focusedElement)
        TBrowser_PostFocusChanged(engine, *focused,
                                  TDomNode_ControlWidget(focused->focusedElement->box), nullptr,
                                  nullptr);
    return started;
}
