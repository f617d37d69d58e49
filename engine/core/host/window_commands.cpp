// The host's calls that open, load, stop and describe windows.
#include "core/browser.h"
#include "core/frames/frame_iter.h"
#include "core/frames/frame_stop.h"
#include "core/history/frame_state.h"
#include "core/host/entry_points.h"
#include "core/loading/frame_load.h"
#include "core/loading/network.h"
#include "net/doc_url.h"
#include "page/parse_job.h"

namespace {

/// Visits the frames that show documents of their own: not framesets, and not inline frames, which
/// come and go with the document around them.
template <typename Visit>
void ForEachPage(TFrame& frame, Visit&& visit) {
    // A page that is no frameset is visited itself and its children are not entered. A frameset
    // holding A and a nested frameset of B and C gives A, B, C.
    if (!frame.isFrameset())
        return visit(frame);
    for (TFrame* child = frame.firstChild; child; child = child->nextSibling) {
        if (!child->flags.has(FrameFlag::Inline))
            ForEachPage(*child, visit);
    }
}

// Asks for the shown resource again with the given cache mode; false when nothing is shown or the
// request is refused.
bool ReloadFrame(TFrame& frame, CacheMode mode) {
    if (!frame.shown)
        return false;
    // Such a resource is left as it is and counts as success, so that it does not make
    // TWindow_Reload report failure.
    if (frame.shown->resource->has(ResourceFlag::NeverShare))
        return true;
    ScopedRequest request;
    if (TResourceRequest_InitFromHandle(request, WithCacheMode(ResourceFlag::Reload, mode),
                                        *frame.shown) != Status::Ok ||
        !TFrame_RequestLoad(frame, nullptr, request))
        return false;
    // The present scroll position and focused element are kept for the new page. This follows the
    // accepted request, so a refused one stores nothing here.
    TFrame_SetPendingScroll(frame, {frame.view.scrollX, frame.view.scrollY,
                                    TFocusChain_IndexOfFocused(frame.document)});
    return true;
}

// The common frame of TWindow_Reparse and TWindow_Reformat: does nothing unless the top frame
// shows something, then applies the rebuild to the window's pages.
template <typename Rebuild>
void RebuildPages(TBrowser& engine, TWindow* window, Rebuild rebuild) {
    if (!window || !window->topFrame->shown)
        return;
    // Must come before the rebuild, while the pages still hold the state that is to be saved.
    THistory_SaveCurrent(window->history);
    ForEachPage(*window->topFrame, rebuild);
    TBrowser_WakeUp(engine);
}

// Whether the entry's root page can come from the document cache. An entry without a root, page or
// URL counts as not cached.
bool IsCached(TBrowser& engine, const THistoryEntry& entry) {
    const THistoryPage* page = entry.root ? entry.root->page : nullptr;
    // The fragment is no part of the cache key: "a.html#top" is looked up as "a.html". A non-null
    // result also proves that `page` is set, which the lookup below relies on.
    const ScopedAtom url{page && page->url ? TUrl_StripFragment(page->url.get()) : nullptr};
    return url && TDocCache_Lookup(engine.network->http.cache,
                                   {url.get(), page->method, page->body.text()}, true);
}

TResourceHandle* ShownIn(const TWindow* window) {
    return window ? window->topFrame->shown : nullptr;
}

// Carries the null check and the wake-up for the setters below. The change runs before this
// returns, so the callers' lambdas may capture locals by reference.
template <typename Change>
void ChangeWindow(TBrowser& engine, TWindow* window, Change change) {
    if (!window)
        return;
    change(*window);
    TBrowser_WakeUp(engine);
}

void SetSwitch(TBrowser& engine, TWindow* window, ViewSwitch which, bool on) {
    ChangeWindow(engine, window, [&](TWindow& changed) { changed.viewSwitches.set(which, on); });
}

// Replaces the bits inside the mask and keeps the others. With current 1010, mask 0110 and values
// 0101, the kept part is 1000, the new part 0100 and the result 1100.
void ReplaceSwitches(TBrowser& engine, TWindow* window, ContentSwitches mask,
                     ContentSwitches values) {
    ChangeWindow(engine, window, [&](TWindow& changed) {
        changed.contentSwitches = changed.contentSwitches.without(mask) | (values & mask);
    });
}

// The switch serves as its own mask, so its neighbours keep their values.
void SetSwitch(TBrowser& engine, TWindow* window, ContentSwitch which, bool on) {
    ReplaceSwitches(engine, window, which, on ? which : ContentSwitches{});
}

}  // namespace

TWindow* TBrowser_CreateWindow(TBrowser& engine, THostWindow* window, THostContainer* container,
                               THostPage* page) {
    return TBrowser_CreateWindowOfClass(engine, window, container, page, HostTables::Main);
}

TWindow* TBrowser_CreateWindowOfClass(TBrowser& engine, THostWindow* window,
                                      THostContainer* container, THostPage* page,
                                      HostTables tables) {
    // The window joins engine.browserWindows, the list that TBrowser_Tick and
    // TBrowser_TickDocuments walk.
    return TWindow_Create(engine.browserWindows, engine, window, container, page, nullptr, tables);
}

void TBrowser_CloseWindow(TBrowser& engine, TWindow* window) {
    if (!window)
        return;
    // Nothing that the closing raises may start a script.
    const TickScope quiet{engine};
    // The flags reach the whole tree while it still exists; after TWindow_Free the window must not
    // be used.
    TFrameTree_SetFlags(*window->topFrame, {FrameFlag::Finish, FrameFlag::Suspend});
    TWindow_Free(window);
}

// Lets the documents answer before the window closes. The window is not freed here: if the
// dispatch returns false, a close message goes to the host, which can then call
// TBrowser_CloseWindow.
void TWindow_FireHostEvent(TBrowser& engine, TWindow* window) {
    ChangeWindow(engine, window, [&](TWindow& closing) {
        if (!TFrame_DispatchEventToTree(*closing.topFrame,
                                        {TUnloadAction::Kind::CloseWindowByHost}))
            TBrowser_PostCloseWindow(engine, nullptr, closing, CloseReason::User);
    });
}

// Counts windows, not loads: windows with 3, 0 and 1 active loads give 2. Script windows are left
// out.
int TBrowser_CountLoadingWindows(TBrowser& engine) {
    int count = 0;
    for (TWindow* window = engine.browserWindows.windows; window;
         window = TWindowClass_Next(*window))
        count += window->activeLoads > 0;
    return count;
}

void TWindow_Relayout(TBrowser& engine, TWindow* window) {
    TFrame_RelayoutView(engine, window ? window->topFrame : nullptr);
}

void TFrame_RelayoutView(TBrowser& engine, TFrame* frame) {
    if (!frame)
        return;
    TFrame_Relayout(*frame);
    TBrowser_WakeUp(engine);
}

void TFrame_Paint(TBrowser&, TFrame* frame, THostDrawContext* context, const TRect& rect) {
    if (frame && context)
        TView_Paint(frame->view, context, rect);
}

// Works on the whole window that holds the frame, not on the frame alone. The switch stores the
// opposite, so `visible` is inverted.
void TFrame_SetVisible(TBrowser& engine, TFrame* frame, bool visible) {
    SetSwitch(engine, frame ? frame->window : nullptr, ViewSwitch::Hidden, !visible);
}

// True means that the load was accepted, not that the page has arrived. The text has no base URL
// to resolve against.
bool TBrowser_OpenUrl(TBrowser& engine, TWindow* window, std::string_view text, TUrl referrer,
                      ResourceFlags flags) {
    if (!window)
        return false;
    // The text is taken to be in the internal character set of the engine's default converter.
    const Charset charset =
        TCharset_GetConverter(engine.charsetDefaults.defaultConverterIndex).internalCharsetId;
    ScopedAtom url;
    ScopedRequest request;
    if (TDocUrl_Resolve(
            nullptr, text, charset, engine.schemes,
            window->topFrame ? TFrame_GetDocumentCharset(*window->topFrame) : Charset::Unknown,
            url) != Status::Ok ||
        TResourceRequest_Init(request, flags, HttpMethod::Get, url.get(), referrer,
                              engine.resources) != Status::Ok)
        return false;
    // A link taken from a page is that page's request: a page from the web reaches no local file.
    if (referrer)
        TResourceRequest_SetRequester(request, referrer);
    // The scheme is known once the request has been set up. For an unknown one the host gets an
    // error with the URL, and no load starts.
    if (request.scheme != UrlScheme::Unknown)
        return TFrame_RequestLoad(*window->topFrame, nullptr, request);
    TBrowser_PostDocumentError(engine, *window, DocumentError::UnknownScheme, url.get());
    return false;
}

// A full reload bypasses the cache; a plain one revalidates what it holds.
bool TWindow_Reload(TBrowser&, TWindow* window, bool full) {
    if (!window)
        return false;
    bool all = true;
    ForEachPage(*window->topFrame, [&](TFrame& frame) {
        // `&=` still reloads the remaining pages after one has failed, where a short-circuiting &&
        // would skip them. The result is true if no page failed.
        all &= ReloadFrame(frame, full ? CacheMode::Bypass : CacheMode::Revalidate);
    });
    return all;
}

// Sets the flag and wakes the engine; the loads have not ended when this returns.
void TWindow_Stop(TBrowser& engine, TWindow* window) {
    ChangeWindow(engine, window, [](TWindow& stopped) {
        TFrameTree_SetFlags(*stopped.topFrame, FrameFlag::CancelLoads);
    });
}

void TWindow_Reparse(TBrowser& engine, TWindow* window, const TCharsetHint& hint) {
    RebuildPages(engine, window, [&](TFrame& frame) { TFrame_Reload(frame, hint); });
}

Charset TWindow_GetForcedCharset(TBrowser&, const TWindow* window) {
    Charset forced = Charset::Unknown;
    if (window) {
        ForEachPage(*window->topFrame, [&](const TFrame& frame) {
            // The first page with a forced character set wins. The walk goes on, but later pages
            // cannot change the answer: Unknown, A, B gives A. Pages without a current parse job
            // are passed over.
            if (forced == Charset::Unknown && frame.parseJobs.current)
                forced = frame.parseJobs.current->converter.forcedCharsetId;
        });
    }
    return forced;
}

void TWindow_Reformat(TBrowser& engine, TWindow* window) {
    RebuildPages(engine, window, TFrame_Reformat);
}

// Replaces the page when memory has run out, using the block that the engine holds in reserve.
// Without a reserve it refuses, so a second call needs a new block first.
bool TWindow_ShowBlankPage(TBrowser& engine, TWindow* window) {
    if (!window || !engine.reserveBlock)
        return false;
    // The pointer is cleared as the block is handed over, so calling this twice cannot free the
    // same block twice.
    const auto giveUpReserve = [&] { TMem_Free(std::exchange(engine.reserveBlock, nullptr)); };
    // Freed before the load, because the blank page needs that memory.
    giveUpReserve();
    TFrame& frame = *window->topFrame;
    // Read now, since the blank page is about to replace the content it describes.
    const ResourceFlags oldKind = TFrame_GetContentFlags(frame);
    if (!TFrame_LoadBlankPage(frame, TFrame_GetUrl(frame)))
        return false;

    // There is no memory for "unload" handlers.
    frame.flags.set({FrameFlag::UnloadSent, FrameFlag::ReadyToReplace});
    // Runs the window at once instead of leaving it to the host's next tick, and ends as soon as
    // the window no longer asks for an immediate tick.
    while (TWindow_Tick(engine, window) == kTickNow)
        continue;
    // The page counts as the old one, so that Reload brings that back.
    if (frame.shown) {
        // The blank page's request-kind bits give way to the old page's flags; its other bits
        // stay.
        ResourceFlags& flags = frame.shown->resource->body.flags;
        flags = flags.without(kRequestKindFlags) | oldKind;
    }
    giveUpReserve();
    return true;
}

// Positive steps go forward and negative ones back.
void TWindow_HistoryGo(TBrowser& engine, TWindow* window, int steps) {
    ChangeWindow(engine, window, [&](TWindow& moved) { THistory_Go(moved.history, steps); });
}

const THistoryEntry* TWindow_GetHistoryEntry(TBrowser&, TWindow* window, int steps) {
    return window ? THistory_GetEntryInfo(window->history, steps) : nullptr;
}

void TWindow_TrimHistory(TBrowser&, TWindow* window, bool dropOlder, bool dropNewer) {
    if (window)
        THistory_Trim(window->history, dropOlder, dropNewer);
}

// Moves to the nearest cached entry in one direction. If entry +1 is not cached and +2 is, it goes
// 2 steps.
bool TWindow_SelectHistoryEntry(TBrowser& engine, TWindow* window, bool forward) {
    const int step = forward ? 1 : -1;
    // The loop ends at the first null entry, which is also what a null window gives, so the answer
    // is then false.
    for (int steps = step;
         const THistoryEntry* entry = TWindow_GetHistoryEntry(engine, window, steps);
         steps += step) {
        if (IsCached(engine, *entry)) {
            TWindow_HistoryGo(engine, window, steps);
            return true;
        }
    }
    return false;
}

TLoadState TBrowser_GetWindowLoadState(TBrowser&, TWindow* window) {
    // A missing window reports as unfinished in all three respects, so a caller does not take it
    // for a completed load.
    if (!window)
        return {.contentFinished = false, .documentsComplete = false, .nothingPending = false};
    return TWindow_GetLoadState(*window);
}

ContentSwitches TWindow_GetFlags(TBrowser&, TWindow* window) {
    return window ? window->contentSwitches : ContentSwitches{};
}

TResourceHandle* TFrame_GetShownResource(TBrowser&, TFrame* frame) {
    return frame ? frame->shown : nullptr;
}

ScopedAtom TFrame_GetContentUrl(TBrowser&, TFrame* frame) {
    return ScopedAtom{frame && frame->shown ? TResourceHandle_GetFullUrl(*frame->shown) : nullptr};
}

ScopedAtom TWindow_GetUrl(TBrowser& engine, TWindow* window) {
    return TFrame_GetContentUrl(engine, window ? window->topFrame : nullptr);
}

// The title is a duplicate that the caller owns, so it outlives a change of page; null when there
// is no window or title.
ScopedStr TWindow_GetTitle(TBrowser&, TWindow* window) {
    return ScopedStr{window && window->topFrame->title ? TStrHandle_Dup(window->topFrame->title)
                                                       : nullptr};
}

std::optional<std::string_view> TWindow_GetFrameData(TBrowser& engine, TWindow* window,
                                                     TFrame* frame) {
    // A given frame takes precedence over the window, even if that frame shows nothing.
    const TResourceHandle* shown = frame ? frame->shown : ShownIn(window);
    if (!shown || !TResourceHandle_IsFinished(*shown) ||
        !TMimeTypes_GetFlags(engine.mimeTypes, TResourceHandle_GetContentType(*shown))
             .has(MimeFlag::Text))
        return std::nullopt;
    // A view into the resource's own body, not a copy: use it before the resource can change or
    // go. An empty text gives an empty view, which differs from nullopt.
    return shown->resource->body.text();
}

bool TWindow_IsImageDocument(TBrowser& engine, TWindow* window) {
    const TResourceHandle* shown = ShownIn(window);
    // Goes by the content type alone, so the answer may be true while the image is still arriving.
    return shown && TMimeTypes_GetFlags(engine.mimeTypes, TResourceHandle_GetContentType(*shown))
                        .has(MimeFlag::Image);
}

bool TWindow_IsSecure(TBrowser& engine, TWindow* window) {
    // Looks at the top frame's resource; the certificates of child frames are not consulted.
    return TWindow_GetCertificates(engine, window) != nullptr;
}

TCertList* TWindow_GetCertificates(TBrowser&, TWindow* window) {
    const TResourceHandle* shown = ShownIn(window);
    return shown ? TResourceHandle_GetCertificates(*shown) : nullptr;
}

void TWindow_SetZoom(TBrowser& engine, TWindow* window, int numerator, int denominator) {
    ChangeWindow(engine, window,
                 [&](TWindow& w) { TWindow_SetZoomFactor(w, numerator, denominator); });
}

void TWindow_SetTextSize(TBrowser& engine, TWindow* window, int numerator, int denominator) {
    ChangeWindow(engine, window,
                 [&](TWindow& w) { TWindow_SetTextSizeFactor(w, numerator, denominator); });
}

void TWindow_SetScale3(TBrowser& engine, TWindow* window, int numerator, int denominator) {
    ChangeWindow(engine, window,
                 [&](TWindow& w) { TWindow_SetThirdFactor(w, numerator, denominator); });
}

void TWindow_SetWrapContent(TBrowser& engine, TWindow* window, bool fitToWidth) {
    SetSwitch(engine, window, ViewSwitch::FitToWidth, fitToWidth);
}

// The switch records what is turned off, so true clears NoTables. The setters for word wrap,
// Japanese line breaking, images and animation invert their argument in the same way.
void TWindow_SetSwitchBit3(TBrowser& engine, TWindow* window, bool showTables) {
    SetSwitch(engine, window, ViewSwitch::NoTables, !showTables);
}

void TWindow_SetSwitchBit4(TBrowser& engine, TWindow* window, bool wordWrap) {
    SetSwitch(engine, window, ViewSwitch::NoWordWrap, !wordWrap);
}

void TWindow_SetSwitchBit5(TBrowser& engine, TWindow* window, bool japaneseLineBreaking) {
    SetSwitch(engine, window, ViewSwitch::NoJapaneseLineBreaking, !japaneseLineBreaking);
}

void TWindow_SetShowImages(TBrowser& engine, TWindow* window, bool show) {
    SetSwitch(engine, window, ContentSwitch::NoImages, !show);
}

void TWindow_SetAnimateImages(TBrowser& engine, TWindow* window, bool animate) {
    SetSwitch(engine, window, ContentSwitch::NoAnimation, !animate);
}

// Bits of `styles` outside kStyleSwitches are dropped, so a caller cannot change images or scripts
// through this.
void TWindow_SetCssInhibitFlags(TBrowser& engine, TWindow* window, ContentSwitches styles) {
    ReplaceSwitches(engine, window, kStyleSwitches, styles);
}

void TWindow_SetSwitchBits9And10(TBrowser& engine, TWindow* window, ContentSwitches scripts) {
    ReplaceSwitches(engine, window, kScriptSwitches, scripts);
}

// Stored as given, unlike the inverted switches above.
void TWindow_SetSwitchBit12(TBrowser& engine, TWindow* window, bool focusFirstVisible) {
    SetSwitch(engine, window, ContentSwitch::FocusFirstVisible, focusFirstVisible);
}
