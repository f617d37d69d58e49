// A top-level browsing context: a tree of frames, its history, its focus and its view switches.
#pragma once

#include <cstdint>

#include "base/flags.h"
#include "base/strings/atom.h"
#include "base/strings/str_handle.h"
#include "core/history/history.h"
#include "core/history/visited_store.h"
#include "dom/dom_frame.h"
#include "layout/canvas/handles.h"
#include "markup/frame_markup.h"
#include "style/window_switches.h"

struct TBrowser;
struct TFrame;
struct TFrameClass;
struct THostGraphicsFuncs;
struct THostSubWindowFuncs;
struct TNamedResList;
struct TResourceHandle;
struct TWindow;

inline constexpr int kNoPageSizeLimit = -1;

/// Which of the engine's pairs of host tables a window draws with.
enum class HostTables { Main, Secondary, Offscreen };

/// What a new window looks like.
struct TWindowOptions {
    ViewSwitches viewSwitches;
    ContentSwitches contentSwitches;
    int zoom = kUnitScale;
    int textSize = kUnitScale;
    int thirdFactor = kUnitScale;
};

/// Bits of Setting::WindowOverrides: the options that a creator may give in place of the settings.
enum class WindowOverride : uint32_t {
    Zoom = 0x1,
    TextSize = 0x2,
    ThirdFactor = 0x4,
    FitToWidth = 0x8,
    Tables = 0x10,
    Images = 0x20,
    Animation = 0x40,
    StyleSheets = 0x80,
    Scripts = 0x100,
    Focus = 0x200,
};

/// The same for ExtraSetting::WindowOverrides.
enum class ExtraWindowOverride : uint32_t { WordWrap = 0x1, JapaneseLineBreaking = 0x2 };

/// A set of windows that share a visited-link store and can target each other's frames.
struct TWindowClass {
    TFrameClass* frameClass = nullptr;
    THistoryClass* historyClass = nullptr;
    TVisitedStore visited;
    TWindow* windows = nullptr;              ///< a circular list through TWindow::next
    int sizeLimit = kNoPageSizeLimit;        ///< for new windows
    bool (*createHook)(TWindow&) = nullptr;  ///< false destroys the new window again
    void (*destroyHook)(TWindow&) = nullptr;
};

/// The engine, the content switches, the top, hover, focus and selection frames and the status
/// texts are dom's part (`dom/dom_frame.h`).
struct TWindow : TDomWindow {
    TWindowClass* windowClass = nullptr;
    TWindow* next = nullptr;

    const THostGraphicsFuncs* gfx = nullptr;
    const THostSubWindowFuncs* subWindows = nullptr;
    THostWindow* hostWindow = nullptr;

    ViewSwitches viewSwitches;
    TWindowScales scales;
    int thirdFactor = kUnitScale;  ///< only kept for the host

    int frameCount = 0;
    THistory history;

    int activeLoads = 0;               ///< requests, resources and documents in progress
    int dataLoads = 0;                 ///< those that used the network
    int sizeLimit = kNoPageSizeLimit;  ///< bytes of one page with everything in it
    int progress = 100;                ///< percent

    TWmlWindowState wml{};
    TNamedResList* source = nullptr;  ///< where a script-created window reads its documents
};

void TWindowClass_Init(TWindowClass&, TFrameClass&, THistoryClass&, const TVisitedLimits&);
void TWindowClass_InitScriptWindows(TWindowClass&, TFrameClass&, THistoryClass&,
                                    const TVisitedLimits&);
void TWindowClass_Finalize(TWindowClass&);

/// The window after `window` in its class, or null when the list has come round.
inline TWindow* TWindowClass_Next(const TWindow& window) {
    return window.next == window.windowClass->windows ? nullptr : window.next;
}

/// A window with an empty top frame, or null.
TWindow* TWindow_Create(TWindowClass&, TBrowser&, THostWindow*, THostContainer*, THostPage*,
                        const TWindowOptions* overrides, HostTables);
void TWindow_Free(TWindow* window);
void TScriptWindow_DetachSource(TWindow& window);

/// The frame that a link in `frame` with this TARGET loads into; null asks for a new window.
TFrame* TWindow_FindTargetFrame(TWindow& window, TFrame& frame, TAtom* name);

/// Set a factor to numerator / denominator. Ratios that are not positive are ignored.
void TWindow_SetZoomFactor(TWindow& window, int numerator, int denominator);
void TWindow_SetTextSizeFactor(TWindow& window, int numerator, int denominator);
void TWindow_SetThirdFactor(TWindow& window, int numerator, int denominator);
