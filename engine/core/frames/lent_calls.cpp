/*
 * Gives the markup, style, image and layout code tables of calls through which they reach a frame
 * and its document. Entries name an existing function where its signature fits, and otherwise a
 * small adapter, which usually goes from the document to its frame, window or engine.
 * TBrowser_LendFrameCalls hands over the markup, style and image tables, while kLayoutFrameCalls
 * is a constant with external use that it does not pass on. The tables have static storage, so a
 * receiver may keep a reference to one.
 */
#include "core/frames/lent_calls.h"

#include "core/document/document_class.h"
#include "core/document/timers.h"
#include "core/frame.h"
#include "core/frames/first_screen.h"
#include "core/frames/frame_gfx.h"
#include "core/host/engine_flags.h"
#include "core/host/message_queue.h"
#include "core/plugin/plugin_instance.h"
#include "core/view.h"
#include "core/window.h"
#include "dom/events/event.h"
#include "dom/focus/focus_chain.h"
#include "dom/forms/form_control.h"
#include "layout/images/image_document_calls.h"
#include "markup/frame_calls.h"
#include "net/doc_url.h"
#include "style/document_calls.h"

namespace {

constexpr TMarkupFrameCalls kMarkupCalls = {
    .mapSpecialChar = TFrame_GfxMapSpecialChar,
    .schemes = TFrame_GetSchemes,
    .documentCharset = TFrame_GetDocumentCharset,
};

// The base comes from the caller, while the schemes and the document charset come from the frame.
// The document must therefore have a frame, as it must for the other entries that dereference
// document.frame.
Status ResolveSheetUrl(const TDocument& document, TAtom* base, std::string_view text,
                       Charset charset, ScopedAtom& url) {
    const TFrame& frame = *document.frame;
    return TDocUrl_Resolve(base, text, charset, TFrame_GetSchemes(frame),
                           TFrame_GetDocumentCharset(frame), url);
}

TSize PageMargins(const TDocument& document) {
    const TFrame& frame = *document.frame;
    const TSettingValues& settings = TFrame_GetSettings(frame);
    // A negative margin means that the frame sets none, whereas 0 is a real margin. With a
    // marginWidth of -1 and a marginHeight of 0, the width comes from the settings and the height
    // is 0.
    const auto margin = [&](int ofFrame, Setting setting) {
        return ofFrame >= 0 ? ofFrame : settings.get(setting);
    };
    return {margin(frame.view.policy.marginWidth, Setting::PageMarginWidth),
            margin(frame.view.policy.marginHeight, Setting::PageMarginHeight)};
}

// The parser and declaration entries spell out their reference return types, because a lambda's
// deduced type would drop the reference.
constexpr TStyleDocumentCalls kStyleCalls = {
    .parser = [](TDocument& document) -> TCssParser& { return document.cssParser; },
    .declarations = [](TDocument& document) -> TCssDeclStore& { return document.declStore; },
    .frame = [](const TDocument& document) { return document.frame; },
    .contentSwitches =
        [](const TDocument& document) { return TFrame_GetContentSwitches(*document.frame); },
    .tree = [](const TDocument& document) -> const TDocTree* {
        // The tree, like the base URL below, is looked up in the frame's parse jobs and not in the
        // document, so it follows whatever those jobs hold at the time of the call.
        return TParseJobList_GetTree(document.frame->parseJobs);
    },
    .baseUrl =
        [](const TDocument& document) {
            return TParseJobList_GetBaseUrl(document.frame->parseJobs);
        },
    .resolveUrl = ResolveSheetUrl,
    .resolveAttributeUrl = TDocument_ResolveUrl,
    .pageMargins = PageMargins,
};

// Painting shows the native windows again, where they now belong.
void FollowLayout(TFrame& frame, LayoutRequest request) {
    TDocument& document = frame.document;
    // Native windows are brought in line or hidden first, then the scroll bars are updated, and
    // only then is a pending scroll applied. The focus chain and blink rectangles come last, after
    // the view may have moved.
    TFormControls_UpdateWidgets(document);
    TDocument_HideFrameWindows(document);
    TPluginHost_HideFrameInstances(document);
    TView_UpdateScrollbars(frame.view);
    TView_UpdateScrollbarsHorizontalFirst(frame.view);
    TView_ApplyPendingScroll(frame.view);
    // The chain is rebuilt after each layout; the flag is true just for NewContent, which tells
    // the rebuild apart from a mere change of geometry or the like.
    TFocusChain_Rebuild(document, request == LayoutRequest::NewContent);
    TDocument_UpdateBlinkRects(document);
}

void ResumeMotion(TDocument& document, const TRect& visible) {
    TDocument_RepaintBlinking(document, visible);
    TDocument_RestartMarquees(document, MarqueeSetup::CameIntoView, visible);
}

constexpr TImageDocumentCalls kImageCalls = {
    .awaitsFirstScreen =
        [](const TDocument& document) { return TFrame_AwaitsFirstScreen(*document.frame); },
    .exchangeImageWork =
        [](TDocument& document, bool atWork) {
            return TBrowser_ExchangeImageWorkFlag(TFrame_GetEngine(*document.frame), atWork);
        },
    .charset = TDocument_GetCharset,
    .newResource = TDocument_NewResource,
    .loadResource = TDocument_LoadResource,
    .loadResourceUrl = TDocument_LoadResourceUrl,
    .reloadResource = TDocument_ReloadResource,
    .freeResource = TDocument_FreeResource,
    .namedResources = [](const TDocument& document) { return document.frame->window->source; },
    .hostMayDisplay = [](TDocument& document, TDocResourceEntry& entry) -> std::optional<bool> {
        // The hook is optional. Without one the answer is an empty optional, which the image code
        // can tell from a hook's plain false.
        if (const auto hook = document.documentClass->imageDisplayHook)
            return hook(document, entry);
        return std::nullopt;
    },
    .wakeUp = [](TDocument& document) { TBrowser_WakeUp(TFrame_GetEngine(*document.frame)); },
    .detachSource = TScriptWindow_DetachSource,
};

}  // namespace

const TLayoutFrameCalls kLayoutFrameCalls = {
    .showsResource = [](const TFrame& frame) { return frame.shown != nullptr; },
    .viewSwitches = TFrame_GetViewSwitches,
    .contentSwitches = TFrame_GetContentSwitches,
    .windowScales = [](const TFrame& frame) -> const TWindowScales& {
        // The explicit return type hands out the window's own scales; a deduced one would be a
        // copy.
        return frame.window->scales;
    },
    .scaleZoom = TFrame_ScaleZoom,
    .unscaleZoom = TFrame_UnscaleZoom,
    .getFont = TDocument_GetFont,
    .setupMarquee = TDocument_SetupMarquee,
    .updateFocusRects = [](TDocument& document) { TFocusChain_UpdateRects(document); },
    .isBlinkedOut =
        [](const TDocument& document) { return document.flags.has(DocumentFlag::BlinkPhase); },
    .followLayout = FollowLayout,
    .resumeMotion = ResumeMotion,
    .applyPendingScroll = TView_ApplyPendingScroll,
    .fireImageLoad =
        [](TLayout& layout, TBox& owner) {
            // Only the type is given, so the event's other members keep their defaults.
            TDomEvent_DispatchFromNode(layout, &owner, {.type = DomEventType::Load});
        },
};

// Passes the same constant tables each time, so a repeated call changes nothing in what is lent.
void TBrowser_LendFrameCalls() {
    TMarkup_LendFrameCalls(kMarkupCalls);
    TStyle_LendDocumentCalls(kStyleCalls);
    TImages_LendDocumentCalls(kImageCalls);
}
