// One place in a window where a document is shown: the top frame, a frameset's cell or an inline
// frame. Loading is in loading/frame_load.h, stopping in frames/frame_stop.h, drawing in
// frames/frame_gfx.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "base/flags.h"
#include "base/geometry/rect.h"
#include "base/strings/atom.h"
#include "base/strings/str_handle.h"
#include "core/document.h"
#include "core/frames/frameset.h"
#include "core/host/settings.h"
#include "core/view.h"
#include "dom/dom_frame.h"
#include "layout/canvas/handles.h"
#include "markup/frame_markup.h"
#include "net/resource/resource_handle.h"
#include "page/page_frame.h"
#include "style/window_switches.h"

struct TBrowser;
struct TFocusItem;
struct TFrameClass;
struct TMimeTypes;
struct TResourceManager;
struct TUrlSchemeTable;
struct TWindow;

enum class FrameFlag : uint32_t {
    FromHook = 0x2,        ///< its memory came from the class's allocation hook
    RootFrameset = 0x4,    ///< divided by the outermost FRAMESET of its own document
    NestedFrameset = 0x8,  ///< divided by an inner FRAMESET of an ancestor's document
    Inline = 0x10,
    FirstScreenShown = 0x20,  ///< paints no longer wait for the view to fill
    VisitRecorded = 0x40,     ///< the document is complete, or there is none
    EndReported = 0x80,       ///< the window knows that the shown resource has ended
    UnloadSent = 0x100,
    ReadyToReplace = 0x200,  ///< every document of the subtree has handled "unload"
    KeepOldContent = 0x400,  ///< in nextFlags: nothing is stopped when the pending load is shown
    RepaintPending = 0x800,
    InTick = 0x1000,     ///< window updates wait for the end of the tick
    Discarded = 0x2000,  ///< runs no more scripts
    ScriptAwaitsLayout = 0x4000,
    PaintHeld = 0x8000,  ///< a paint of the unfinished first screen waits

    // Stop requests; they last until a new document opens.
    Finish = 0x10000,   ///< end the document's streams
    Suspend = 0x20000,  ///< the document does nothing more
    CancelLoads = 0x40000,
};

using FrameFlags = Flags<FrameFlag>;

/// The tree links, the shown and pending resources, the parse jobs, the focused element and the
/// title are dom's part (`dom/dom_frame.h`).
struct TFrame : TDomFrame {
    TFrameClass* frameClass = nullptr;
    TWindow* window = nullptr;
    FrameFlags flags;
    FrameFlags nextFlags;  ///< become `flags` when the pending load is shown

    /// Why the pending load was asked for. Its resource's flags change with whoever shares it.
    ResourceFlags pendingFlags;
    std::optional<LoadPhase> phase;  ///< as last reported to the host

    TDocument document;
    TDocTypeHandler docHandler{};
    TView view;
    TPageFrame page;  ///< what page reaches of the fields above

    THostContainer* hostContainer = nullptr;
    THostPage* hostPage = nullptr;
    Tick documentOpened = 0;  ///< when the first screen of the document began to be awaited

    TSavedViewState frameset;
    TRect inlineRect = {};

    bool isFrameset() const {
        return flags.has(FrameFlag::RootFrameset) || flags.has(FrameFlag::NestedFrameset);
    }
};

/// Where an engine's frames come from.
struct TFrameClass {
    static constexpr size_t kSlotCount = 48;

    TBrowser* engine = nullptr;
    /// The engine's settings, so that the document's folders read them without the engine record.
    const TSettingValues* settings = nullptr;
    const TExtraSettingValues* extraSettings = nullptr;
    /// The same for the engine's URL schemes, resources, MIME types and markup options.
    TUrlSchemeTable* schemes = nullptr;
    TResourceManager* resources = nullptr;
    const TMimeTypes* mimeTypes = nullptr;
    const TMarkupModule* markup = nullptr;
    const TPageOptions* pageOptions = nullptr;
    int maxFramesPerWindow = kMaxFramesPerWindow;
    /// Optional: more frames when the slots are used up.
    TFrame* (*allocHook)() = nullptr;
    void (*releaseHook)(TFrame*) = nullptr;
    std::array<std::optional<TFrame>, kSlotCount> slots;
};

void TFrameClass_Init(TFrameClass& frameClass, TBrowser& engine);
bool TFrameClass_HasFreeSlot(const TFrameClass& frameClass, const TWindow& window);

/// An empty frame that is not yet among its parent's children; null when no more are allowed.
TFrame* TFrame_Create(TFrameClass&, TWindow&, TFrame* parent, THostPage* hostPage);
/// Makes the first child of `parent` in windows that TDocument_CreateFrameWindow made.
TFrame* TFrame_CreateInlineFrame(TFrame& parent, const TRect& rect, TDocFrameWindow& windows);
void TFrame_Free(TFrame& frame);

inline TBrowser& TFrame_GetEngine(const TFrame& frame) {
    return *frame.frameClass->engine;
}

/// The settings in force in the frame's engine.
inline const TSettingValues& TFrame_GetSettings(const TFrame& frame) {
    return *frame.frameClass->settings;
}
inline const TExtraSettingValues& TFrame_GetExtraSettings(const TFrame& frame) {
    return *frame.frameClass->extraSettings;
}
inline TUrlSchemeTable& TFrame_GetSchemes(const TFrame& frame) {
    return *frame.frameClass->schemes;
}
inline TResourceManager& TFrame_GetResources(const TFrame& frame) {
    return *frame.frameClass->resources;
}
inline const TMimeTypes& TFrame_GetMimeTypes(const TFrame& frame) {
    return *frame.frameClass->mimeTypes;
}
inline const TMarkupModule& TFrame_GetMarkupOptions(const TFrame& frame) {
    return *frame.frameClass->markup;
}

/// The switches of the frame's window.
ViewSwitches TFrame_GetViewSwitches(const TFrame& frame);
ContentSwitches TFrame_GetContentSwitches(const TFrame& frame);

/// The shown URL without its fragment and without a new reference; null when nothing is shown.
TUrl TFrame_GetUrl(const TFrame& frame);
/// The cache-mode bits, and the request-kind bits, of the shown resource.
ResourceFlags TFrame_GetCacheMode(const TFrame& frame);
ResourceFlags TFrame_GetContentFlags(const TFrame& frame);
/// The character set in which the document's URLs are encoded; unknown until it is fixed.
Charset TFrame_GetDocumentCharset(const TFrame& frame);

void TFrame_SetTitle(TFrame& frame, std::string_view title, Charset charset);

void TFrame_SetScrollbarPolicy(TFrame& frame, const TScrollbarPolicy& policy);
TScrollbarPolicy TFrame_GetScrollbarPolicy(const TFrame& frame);
TPoint TFrame_GetScrollPosition(const TFrame& frame);
void TFrame_ScrollBy(TFrame& frame, int dx, int dy);
void TFrame_ScrollTo(TFrame& frame, int x, int y);
void TFrame_SetPendingScroll(TFrame& frame, const TPendingScroll& scroll);
void TFrame_ScrollToFragmentAndFocus(TFrame& frame);
void TFrame_Relayout(TFrame& frame);

/// A length under the window's factors. One that is not 0 never becomes 0.
int TFrame_ScaleZoom(const TFrame& frame, int length);
int TFrame_UnscaleZoom(const TFrame& frame, int length);
int TFrame_ScaleTextSize(const TFrame& frame, int length);
