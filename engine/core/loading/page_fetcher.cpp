#include "core/loading/page_fetcher.h"

#include "core/browser.h"
#include "core/frames/frame_iter.h"
#include "core/host/entry_points.h"
#include "core/loading/frame_load.h"
#include "net/doc_url.h"

namespace {

THostWindow offscreenWindow;
THostContainer offscreenContainer;
THostPage offscreenPage;

bool CollectLinks(TPageFetcher& fetcher) {
    THashMap<const TAtom*, bool> known;
    for (const ScopedAtom& url : fetcher.links) {
        if (!known.set(url.get(), true))
            return false;
    }
    for (TFrame& frame : FrameTree{*fetcher.window->topFrame}) {
        for (const TDocItem& item : frame.document.dom.items) {
            if (item.kind != DocItemKind::Link || !item.url)
                continue;
            ScopedAtom url{TUrl_StripFragment(item.url.get())};
            if (url && known.find(url.get()))
                continue;
            if (!url || !known.set(url.get(), true) || !fetcher.links.push(std::move(url)))
                return false;
        }
    }
    return true;
}

}  // namespace

TWindow* TBrowser_CreateOffscreenWindow(TBrowser& engine) {
    return TBrowser_CreateWindowOfClass(engine, &offscreenWindow, &offscreenContainer,
                                        &offscreenPage, HostTables::Offscreen);
}

void TBrowser_DestroyOffscreenWindow(TBrowser& engine, TWindow* window) {
    TBrowser_CloseWindow(engine, window);
}

Status TBrowser_LoadUrlOffscreen(TBrowser& engine, TWindow& window, std::string_view text) {
    ScopedAtom url;
    ScopedRequest request;
    Status status = TDocUrl_Resolve(
        nullptr, text, Charset::Unknown, engine.schemes,
        window.topFrame ? TFrame_GetDocumentCharset(*window.topFrame) : Charset::Unknown, url);
    if (status == Status::Ok)
        status = TResourceRequest_Init(request, ResourceFlag::Link, HttpMethod::Get, url.get(),
                                       nullptr, engine.resources);
    if (status != Status::Ok)
        return status;
    if (request.scheme == UrlScheme::Unknown)
        return Status::BadArgument;
    return TFrame_RequestLoad(*window.topFrame, nullptr, request) ? Status::Ok
                                                                  : Status::OutOfMemory;
}

Status TBrowser_PumpOffscreen(TBrowser& engine, TWindow& window, bool* shown) {
    THostMsg msg;
    if (!TBrowser_TakeHostMsg(engine, 0, msg)) {
        if (window.activeLoads == 0)
            return Status::Ok;
        TBrowser_GetNetworkWait(engine);
        TWindow_Tick(engine, &window);
        return Status::TryLater;
    }
    if (shown && msg.kind == HostMsg_FrameChanged && msg.frame == window.topFrame &&
        msg.frameChange == FrameChange::DocumentOrTitle)
        *shown = true;
    TBrowser_ReplyHostMsg(engine, msg, {.accepted = msg.kind == HostMsg_LoadRequest});
    THostMsg_Free(msg);
    return Status::TryLater;
}

bool TPageFetcher_Open(TPageFetcher& fetcher, TBrowser& engine, CacheMode mode) {
    TWindow* window = TBrowser_CreateOffscreenWindow(engine);
    if (!window)
        return false;
    fetcher = {
        .engine = &engine, .window = window, .savedCacheMode = engine.resources.defaultCacheMode};
    if (mode != CacheMode::Default && mode != CacheMode::SavedPage)
        engine.resources.defaultCacheMode = mode;
    return true;
}

Status TPageFetcher_Start(TPageFetcher& fetcher, std::string_view url) {
    const Status status = TBrowser_LoadUrlOffscreen(*fetcher.engine, *fetcher.window, url);
    fetcher.loading = status == Status::Ok;
    fetcher.done = false;
    return status;
}

Status TPageFetcher_Step(TPageFetcher& fetcher) {
    if (!fetcher.loading)
        return Status::Failed;
    const Status status = fetcher.stepHook(*fetcher.engine, *fetcher.window, &fetcher.done);
    if (status != Status::Ok)
        return status;
    if (!fetcher.done)
        return Status::Failed;
    return CollectLinks(fetcher) ? Status::Ok : Status::OutOfMemory;
}

TWindow* TPageFetcher_GetWindow(const TPageFetcher& fetcher) {
    return fetcher.window;
}

void TPageFetcher_Close(TPageFetcher& fetcher) {
    if (!fetcher.window)
        return;
    TBrowser_DestroyOffscreenWindow(*fetcher.engine, fetcher.window);
    fetcher.engine->resources.defaultCacheMode = fetcher.savedCacheMode;
    fetcher = {};
}
