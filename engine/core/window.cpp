/*
 * Creates, configures and destroys browser windows, and finds the frame that a link's target
 * names. A new window takes its options from the engine's settings, mixed with the caller's
 * overrides where the settings allow them, then gets a top frame and a history and joins its
 * class. The windows of a class form a ring through their next fields, with the class holding one
 * as its head; target lookup and unlinking both walk it. Hooks in the class let script windows
 * differ from ordinary ones at creation and at the end.
 */
#include "core/window.h"

#include <algorithm>

#include "base/strings/number.h"
#include "core/browser.h"
#include "core/frames/frame_iter.h"
#include "core/frames/frame_stop.h"
#include "layout/images/named_resources.h"
#include "page/wml/wml_document.h"

namespace {

TWindowOptions OptionsFromSettings(const TBrowser& engine) {
    const TSettingValues& settings = engine.settings;
    TWindowOptions options;
    options.zoom = settings.get(Setting::Zoom);
    options.textSize = settings.get(Setting::TextSize);
    options.thirdFactor = settings.get(Setting::ThirdScale);

    ViewSwitches& view = options.viewSwitches;
    view.set(ViewSwitch::DeferDisplay, settings.isOn(Setting::DeferDisplay));
    view.set(ViewSwitch::FitToWidth, settings.isOn(Setting::FitToWidth));
    // The settings say what to show while the switches say what to leave out, hence the negation.
    view.set(ViewSwitch::NoTables, !settings.isOn(Setting::ShowTables));
    view.set(ViewSwitch::NoWordWrap, !engine.extraSettings.isOn(ExtraSetting::WordWrap));
    view.set(ViewSwitch::NoJapaneseLineBreaking,
             !engine.extraSettings.isOn(ExtraSetting::JapaneseLineBreaking));

    ContentSwitches& content = options.contentSwitches;
    // This assignment replaces the whole set, so the single switches must be set after it.
    content = ContentSwitches::FromBits(settings.get(Setting::StyleSwitches) |
                                        settings.get(Setting::ScriptSwitches));
    content.set(ContentSwitch::NoImages, !settings.isOn(Setting::ShowImages));
    content.set(ContentSwitch::NoAnimation, !settings.isOn(Setting::AnimateImages));
    content.set(ContentSwitch::FocusFirstVisible, settings.isOn(Setting::FocusFirstVisible));
    return options;
}

// A caller's value counts only where the settings permit that override; the rest keeps what
// OptionsFromSettings chose.
void ApplyOverrides(TWindowOptions& options, const TWindowOptions& given, const TBrowser& engine) {
    const auto allowed =
        Flags<WindowOverride>::FromBits(engine.settings.get(Setting::WindowOverrides));
    const auto extra = Flags<ExtraWindowOverride>::FromBits(
        engine.extraSettings.get(ExtraSetting::WindowOverrides));

    if (allowed.has(WindowOverride::Zoom))
        options.zoom = given.zoom;
    if (allowed.has(WindowOverride::TextSize))
        options.textSize = given.textSize;
    if (allowed.has(WindowOverride::ThirdFactor))
        options.thirdFactor = given.thirdFactor;

    ViewSwitches view;
    view.set(ViewSwitch::FitToWidth, allowed.has(WindowOverride::FitToWidth));
    view.set(ViewSwitch::NoTables, allowed.has(WindowOverride::Tables));
    view.set(ViewSwitch::NoWordWrap, extra.has(ExtraWindowOverride::WordWrap));
    view.set(ViewSwitch::NoJapaneseLineBreaking,
             extra.has(ExtraWindowOverride::JapaneseLineBreaking));
    // The mask decides whose bit is taken, not whether it is on. If tables may be overridden and
    // the caller leaves NoTables clear, tables are shown even when the settings turn them off.
    // DeferDisplay is not in the mask, so it comes from the settings alone.
    options.viewSwitches = options.viewSwitches.without(view) | (given.viewSwitches & view);

    ContentSwitches content;
    content.set(ContentSwitch::NoImages, allowed.has(WindowOverride::Images));
    content.set(ContentSwitch::NoAnimation, allowed.has(WindowOverride::Animation));
    content.set(kStyleSwitches, allowed.has(WindowOverride::StyleSheets));
    content.set(kScriptSwitches, allowed.has(WindowOverride::Scripts));
    content.set(ContentSwitch::FocusFirstVisible, allowed.has(WindowOverride::Focus));
    options.contentSwitches =
        options.contentSwitches.without(content) | (given.contentSwitches & content);
}

void ApplyOptions(TWindow& window, const TWindowOptions& options) {
    // The switches go in before the factors, because setting the zoom and text size also sets
    // Zoomed and TextScaled in viewSwitches. In the other order this assignment would wipe them
    // out.
    window.viewSwitches = options.viewSwitches;
    window.contentSwitches = options.contentSwitches;
    TWindow_SetZoomFactor(window, options.zoom, kUnitScale);
    TWindow_SetTextSizeFactor(window, options.textSize, kUnitScale);
    TWindow_SetThirdFactor(window, options.thirdFactor, kUnitScale);
}

bool TWindow_CreateTopFrame(TWindow& window, THostContainer* container, THostPage* page) {
    window.topFrame = TFrame_Create(*window.windowClass->frameClass, window, nullptr, page);
    if (!window.topFrame)
        return false;
    window.topFrame->hostContainer = container;
    // The top frame has the focus until another frame takes it, so focusFrame is not null in a
    // window that was created successfully.
    window.focusFrame = window.topFrame;
    return true;
}

// A lone window points to itself. Later ones go in right after the head, which stays: with A the
// head of A, B, adding C gives A, C, B and back to A.
void LinkIntoClass(TWindow& window) {
    TWindow*& head = window.windowClass->windows;
    if (head)
        window.next = std::exchange(head->next, &window);
    else
        head = window.next = &window;
}

// The ring has single links, so the predecessor is found by walking all the way round; the window
// must be linked or the walk has no end to reach. Removing the head A from A, C, B makes C the
// head, and removing a lone window empties the class.
void UnlinkFromClass(TWindow& window) {
    TWindow* before = &window;
    while (before->next != &window)
        before = before->next;
    before->next = window.next;
    TWindow*& head = window.windowClass->windows;
    if (head == &window)
        head = before == &window ? nullptr : window.next;
}

// Needs a window that has its top frame and is linked into its class. The frames are stopped
// first, while the window they belong to is still whole. The TWindow's own memory is left to the
// caller.
void TWindow_Destroy(TWindow& window) {
    TFrame_StopTree(*window.topFrame, StopMode::DestroyWithWindow);
    TBrowser_DropHostMsgsForWindow(*window.engine, &window);
    THistory_Clear(window.history);
    TWmlWindowState_Reset(window.wml);
    UnlinkFromClass(window);
    TMem_DisposeHandle(window.statusText);
    TMem_DisposeHandle(window.defaultStatusText);
}

TFrame* FindNamedFrame(TFrame& root, TAtom* name, bool includeRoot) {
    for (TFrame& frame : FrameTree{root}) {
        // Names are atoms, so equal names are equal pointers.
        if (frame.name == name && (includeRoot || &frame != &root))
            return &frame;
    }
    return nullptr;
}

TFrame& FramesetRootAbove(TFrame& frame) {
    // The search starts at the parent, so a frame that is itself a RootFrameset does not find
    // itself. Without such a frame above, the top frame is the answer.
    for (TFrame* above = frame.parent; above; above = above->parent) {
        if (above->flags.has(FrameFlag::RootFrameset))
            return *above;
    }
    return *frame.window->topFrame;
}

/// Never 0, for lengths are divided by it.
void SetFactor(int& factor, int numerator, int denominator) {
    // A zero or negative ratio leaves the old factor in place. The product is formed in 64 bits so
    // that two large ints cannot overflow. A ratio of 3 to 2 gives one and a half times
    // kUnitScale, and a tiny one that would round to 0 becomes 1.
    if (int64_t{numerator} * denominator > 0)
        factor = std::max(TNum_MulDiv(numerator, kUnitScale, denominator), 1);
}

}  // namespace

void TWindowClass_Init(TWindowClass& windowClass, TFrameClass& frameClass,
                       THistoryClass& historyClass, const TVisitedLimits& limits) {
    windowClass.frameClass = &frameClass;
    windowClass.historyClass = &historyClass;
    TVisitedStore_Init(windowClass.visited, limits);
}

void TWindowClass_InitScriptWindows(TWindowClass& windowClass, TFrameClass& frameClass,
                                    THistoryClass& historyClass, const TVisitedLimits& limits) {
    TWindowClass_Init(windowClass, frameClass, historyClass, limits);
    // The hook runs at the end of TWindow_Create, after the options have replaced viewSwitches, so
    // the ScriptCreated mark is not lost.
    windowClass.createHook = [](TWindow& window) {
        window.viewSwitches.set(ViewSwitch::ScriptCreated);
        return true;
    };
    windowClass.destroyHook = TScriptWindow_DetachSource;
}

void TWindowClass_Finalize(TWindowClass& windowClass) {
    // Clears the visited store only; windows still in the class are not freed here.
    TVisitedStore_Clear(windowClass.visited);
}

TWindow* TWindow_Create(TWindowClass& windowClass, TBrowser& engine, THostWindow* hostWindow,
                        THostContainer* container, THostPage* page, const TWindowOptions* overrides,
                        HostTables tables) {
    const THostFuncs& funcs = engine.hostFuncs[static_cast<size_t>(tables)];
    // The graphics functions are required. The sub-window functions may be missing, and code that
    // uses them checks for null.
    if (!funcs.gfx || !hostWindow || !container || !page)
        return nullptr;
    // The owner frees the memory on each early return. Until the window is linked, that is all the
    // cleaning up done here.
    Owned<TWindow> window{TMem_New<TWindow>()};
    if (!window)
        return nullptr;
    window->self = window.get();
    window->windowClass = &windowClass;
    window->engine = &engine;
    window->options = &engine.domOptions;
    window->gfx = funcs.gfx;
    window->subWindows = funcs.subWindows;
    window->hostWindow = hostWindow;
    window->sizeLimit = windowClass.sizeLimit;

    TWindowOptions options = OptionsFromSettings(engine);
    if (overrides)
        ApplyOverrides(options, *overrides, engine);
    // The switches and factors are in place before the top frame is created with this window.
    ApplyOptions(*window, options);

    if (!TWindow_CreateTopFrame(*window, container, page))
        return nullptr;
    THistory_Init(window->history, *windowClass.historyClass, *window);
    LinkIntoClass(*window);
    if (windowClass.createHook && !windowClass.createHook(*window)) {
        // The window is linked by now, so it must be taken apart in full before its owner frees
        // it. The destroy hook does not run for a window that its create hook refused.
        TWindow_Destroy(*window);
        return nullptr;
    }
    return window.release();
}

void TWindow_Free(TWindow* window) {
    if (!window)
        return;
    // The hook comes first because it may still need the frames: TScriptWindow_DetachSource stops
    // the tree from the top frame.
    if (const auto hook = window->windowClass->destroyHook)
        hook(*window);
    TWindow_Destroy(*window);
    TMem_Delete(window);
}

void TScriptWindow_DetachSource(TWindow& window) {
    if (!window.source)
        return;
    TFrame_StopTree(*window.topFrame, StopMode::Clear);
    // Both directions of the link are cut, so neither side keeps a pointer to the other. A second
    // call finds no source and returns.
    std::exchange(window.source, nullptr)->window = nullptr;
}

TFrame* TWindow_FindTargetFrame(TWindow& window, TFrame& frame, TAtom* name) {
    const std::string_view text = TAtom_View(name);
    // The reserved names are matched exactly, case included, so _TOP is looked up as an ordinary
    // frame name.
    if (text.empty() || text == "_self")
        return &frame;
    if (text == "_top")
        return window.topFrame;
    // Not simply the direct parent: the nearest RootFrameset above is taken, or else the top
    // frame.
    if (text == "_parent")
        return &FramesetRootAbove(frame);
    // Null is also the answer for a name that no frame has, so the caller cannot tell the two
    // apart.
    if (text == "_blank")
        return nullptr;

    // The frames nearest to the asking one win: first those below its frameset root, then this
    // window's whole tree, then the other windows of the class. The same name in another window is
    // therefore used only when this window has none.
    TFrame* found = FindNamedFrame(FramesetRootAbove(frame), name, false);
    for (TWindow* each = &window; !found; each = each->next) {
        found = FindNamedFrame(*each->topFrame, name, true);
        // The ring has no null end, so the walk stops at the window whose next is the starting
        // one, after one visit to each.
        if (each->next == &window)
            break;
    }
    return found;
}

void TWindow_SetZoomFactor(TWindow& window, int numerator, int denominator) {
    SetFactor(window.scales.zoom, numerator, denominator);
    // Derived from the stored factor and not from the arguments, so it stays right when SetFactor
    // ignored or raised the value.
    window.viewSwitches.set(ViewSwitch::Zoomed, window.scales.zoom != kUnitScale);
}

void TWindow_SetTextSizeFactor(TWindow& window, int numerator, int denominator) {
    SetFactor(window.scales.textSize, numerator, denominator);
    window.viewSwitches.set(ViewSwitch::TextScaled, window.scales.textSize != kUnitScale);
}

void TWindow_SetThirdFactor(TWindow& window, int numerator, int denominator) {
    SetFactor(window.thirdFactor, numerator, denominator);
}
