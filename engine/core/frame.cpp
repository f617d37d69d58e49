/*
 * Creates, connects and frees frames, and gives other code access to a frame's URL, cache mode,
 * scrolling and scaled lengths. TFrameClass_Init has to run before TFrame_Create, which copies the
 * class's engine pointers into the new frame's page. A frame comes from a fixed slot or from the
 * class's hook, and a flag remembers which, so that TFrame_Free can give it back the same way.
 * Scrolling is passed on to the frame's view, and scales are read from its window.
 */
#include "core/frame.h"

#include <algorithm>

#include "base/strings/number.h"
#include "core/browser.h"
#include "core/frames/focus.h"
#include "core/frames/frame_gfx.h"
#include "dom/focus/focus_chain.h"
#include "page/parse_job.h"

namespace {

// The hook is asked only when the slots are used up; without a hook the result is then null.
TFrame* TFrame_Alloc(TFrameClass& frameClass) {
    for (std::optional<TFrame>& slot : frameClass.slots) {
        if (!slot)
            return &slot.emplace();
    }
    TFrame* frame = frameClass.allocHook ? frameClass.allocHook() : nullptr;
    if (frame)
        frame->flags.set(FrameFlag::FromHook);
    return frame;
}

// Keeps a length that is not zero from vanishing: 1 scaled by a quarter would come to 0 and gives
// 1 instead. Zero stays 0.
int Scale(int length, int numerator, int denominator) {
    const int scaled = TNum_MulDiv(length, numerator, denominator);
    return scaled == 0 && length != 0 ? 1 : scaled;
}

// While no resource is shown there are no flags, so the cache mode and the request kind are both
// empty.
ResourceFlags ShownFlags(const TFrame& frame) {
    return frame.shown ? TResourceHandle_GetFlags(*frame.shown) : ResourceFlags{};
}

}  // namespace

// Stores pointers into the engine, which must therefore outlive the class and its frames.
void TFrameClass_Init(TFrameClass& frameClass, TBrowser& engine) {
    frameClass.engine = &engine;
    frameClass.settings = &engine.settings;
    frameClass.extraSettings = &engine.extraSettings;
    frameClass.schemes = &engine.schemes;
    frameClass.resources = &engine.resources;
    frameClass.mimeTypes = &engine.mimeTypes;
    frameClass.markup = &engine.markup;
    frameClass.pageOptions = &engine.pageOptions;
}

// The window's limit holds even with a hook. With a hook, true is no promise: the hook may still
// return null, which TFrame_Create passes on.
bool TFrameClass_HasFreeSlot(const TFrameClass& frameClass, const TWindow& window) {
    if (window.frameCount >= frameClass.maxFramesPerWindow)
        return false;
    return frameClass.allocHook ||
           std::ranges::any_of(frameClass.slots, [](const auto& slot) { return !slot; });
}

TFrame* TFrame_Create(TFrameClass& frameClass, TWindow& window, TFrame* parent,
                      THostPage* hostPage) {
    TFrame* frame =
        TFrameClass_HasFreeSlot(frameClass, window) ? TFrame_Alloc(frameClass) : nullptr;
    if (!frame)
        return nullptr;
    // Counted only once the frame exists, so a failed call leaves the count unchanged.
    ++window.frameCount;
    frame->self = frame;
    frame->domWindow = &window;
    frame->domDocument = &frame->document;
    frame->frameClass = &frameClass;
    frame->window = &window;
    frame->parent = parent;
    frame->hostPage = hostPage;
    frame->flags.set(FrameFlag::VisitRecorded);
    if (parent) {
        frame->hostContainer = parent->hostContainer;
        frame->flags.set(FrameFlag::Discarded, parent->flags.has(FrameFlag::Discarded));
    }
    TParseJobList_Init(frame->parseJobs, *frame);
    TDocument_PreInit(frame->document, frameClass.engine->documentClass, *frame);
    TView_Init(frame->view, *frame);
    // Many of these point into the frame itself, so a frame has to stay at its address; the page
    // of a copy would still refer to the first.
    frame->page = {
        .frame = frame,
        .view = &frame->view,
        .document = &frame->document,
        .dom = &frame->document.dom,
        .domDocument = &frame->document,
        .declarations = &frame->document.declStore,
        .images = &frame->document.images,
        .parseJobs = &frame->parseJobs,
        .docHandler = &frame->docHandler,
        .viewSwitches = &window.viewSwitches,
        .contentSwitches = &window.contentSwitches,
        .wml = &window.wml,
        .options = frameClass.pageOptions,
        .markup = frameClass.markup,
        .mimeTypes = frameClass.mimeTypes,
        .schemes = frameClass.schemes,
        .resources = frameClass.resources,
    };
    TWindow_GfxAttachPage(window, hostPage, *frame);
    return frame;
}

TFrame* TFrame_CreateInlineFrame(TFrame& parent, const TRect& rect, TDocFrameWindow& windows) {
    TFrame* frame = TFrame_Create(*parent.frameClass, *parent.window, &parent, windows.host.page);
    if (!frame)
        return nullptr;
    // The new frame goes to the head, so children are listed latest first.
    frame->nextSibling = std::exchange(parent.firstChild, frame);
    // Replaces the container that TFrame_Create took over from the parent.
    frame->hostContainer = windows.host.container;
    frame->flags.set(FrameFlag::Inline);
    frame->inlineRect = rect;
    windows.frame = frame;
    return frame;
}

void TFrame_Free(TFrame& frame) {
    TFrameClass& frameClass = *frame.frameClass;
    if (frame.flags.has(FrameFlag::FromHook))
        return frameClass.releaseHook(&frame);
    for (std::optional<TFrame>& slot : frameClass.slots) {
        if (slot && &*slot == &frame)
            return slot.reset();
    }
}

ViewSwitches TFrame_GetViewSwitches(const TFrame& frame) {
    return frame.window->viewSwitches;
}

ContentSwitches TFrame_GetContentSwitches(const TFrame& frame) {
    return frame.window->contentSwitches;
}

TUrl TFrame_GetUrl(const TFrame& frame) {
    return frame.shown ? TResourceHandle_GetUrl(*frame.shown) : nullptr;
}

// TDocument_LoadResource adds this to the flags of its requests, so sub-resources by default
// follow the cache mode of the page.
ResourceFlags TFrame_GetCacheMode(const TFrame& frame) {
    return ShownFlags(frame) & kCacheModeFlags;
}

ResourceFlags TFrame_GetContentFlags(const TFrame& frame) {
    return ShownFlags(frame) & kRequestKindFlags;
}

// Unknown unless there is a current parse job whose charset is settled.
Charset TFrame_GetDocumentCharset(const TFrame& frame) {
    const TParseJob* job = frame.parseJobs.current;
    return job && job->tree.text.charsetsFixed ? job->tree.text.sourceCharset : Charset::Unknown;
}

void TFrame_SetTitle(TFrame& frame, std::string_view title, Charset charset) {
    // Made before the old title is disposed of, so when memory runs out the old one stays.
    TStrHandle copy = TStrHandle_FromBytes(title);
    if (!copy)
        return;
    TMem_DisposeHandle(std::exchange(frame.title, copy));
    TFrame_GfxSetWindowTitle(frame, TStrHandle_View(copy), charset);
}

void TFrame_SetScrollbarPolicy(TFrame& frame, const TScrollbarPolicy& policy) {
    TView_SetScrollbarPolicy(frame.view, policy);
}

TScrollbarPolicy TFrame_GetScrollbarPolicy(const TFrame& frame) {
    return TView_GetScrollbarPolicy(frame.view);
}

TPoint TFrame_GetScrollPosition(const TFrame& frame) {
    return {frame.view.scrollX, frame.view.scrollY};
}

void TFrame_ScrollBy(TFrame& frame, int dx, int dy) {
    TView_ScrollBy(frame.view, dx, dy);
}

void TFrame_ScrollTo(TFrame& frame, int x, int y) {
    TView_ScrollTo(frame.view, x, y);
}

void TFrame_SetPendingScroll(TFrame& frame, const TPendingScroll& scroll) {
    TView_SetPendingScroll(frame.view, scroll);
}

void TFrame_ScrollToFragmentAndFocus(TFrame& frame) {
    frame.view.flags.clear(ViewFlag::InitialScrollDone);
    TView_ScrollToFragment(frame.view);

    TWindow& window = *frame.window;
    // With the switch on, focus moves only in the window's focused frame and only when the focused
    // element is out of sight, so a visible focus is kept.
    if (!window.contentSwitches.has(ContentSwitch::FocusFirstVisible) ||
        window.focusFrame != &frame)
        return;
    if (TDocument_GetFocusRectForNode(frame.document, frame.focusedElement).visible)
        return;
    if (TFocusItem* first = TFocus_FindNext(frame.document, nullptr, FocusDirection::Next).item)
        TWindow_FocusElement(window, frame, first);
}

void TFrame_Relayout(TFrame& frame) {
    TView_Relayout(frame.view);
}

int TFrame_ScaleZoom(const TFrame& frame, int length) {
    return Scale(length, frame.window->scales.zoom, kUnitScale);
}

// The reverse of TFrame_ScaleZoom, but not exact: at half zoom a length of 1 scales to 1, which
// comes back as 2.
int TFrame_UnscaleZoom(const TFrame& frame, int length) {
    return Scale(length, kUnitScale, frame.window->scales.zoom);
}

int TFrame_ScaleTextSize(const TFrame& frame, int length) {
    return Scale(length, frame.window->scales.textSize, kUnitScale);
}
