// The main frame's navigation, edit, view and context-menu commands.
#include "base/port/system.h"
#include "core/document/resources.h"
#include "core/frame.h"
#include "core/host/entry_points.h"
#include "dom/focus/link_info.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/file_url.h"
#include "shell/app/host.h"
#include "shell/app/paths.h"
#include "shell/frame/artwork.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/menus.h"
#include "shell/host_tables/conversion.h"
#include "shell/requests/page_dialogs.h"

using platform::CommandState;
using platform::TextField;

namespace {

// `size` is what a window remembers and what the check mark compares; `scale` only goes to the
// engine, together with kFullScale. Command_TextSmall, for example, stores TextSize::Small and
// sends 75.
constexpr struct {
    Command command;
    TextSize size;
    int scale;
} kTextSizes[] = {
    {Command_TextLargest, TextSize::Largest, 125},  {Command_TextLarge, TextSize::Large, 115},
    {Command_TextMedium, TextSize::Medium, 95},     {Command_TextSmall, TextSize::Small, 75},
    {Command_TextSmallest, TextSize::Smallest, 70},
};

constexpr struct {
    Command command;
    int percent;
} kZooms[] = {
    {Command_Zoom100, 100}, {Command_Zoom75, 75}, {Command_Zoom50, 50}, {Command_Zoom25, 25}};

constexpr struct {
    Command command;
    Charset charset;
} kCharsets[] = {
    {Command_CharsetAutomatic, Charset::Unknown},
    {Command_CharsetShiftJis, Charset::ShiftJis},
    {Command_CharsetEucJp, Charset::EucJp},
    {Command_CharsetLatin1, Charset::Latin1},
};

using WindowAction = std::function<void(CBrowserWindow&)>;
using WindowState = std::function<CommandState(const CBrowserWindow&)>;

/// A command that acts on the current window, and is disabled while there is none.
void AddWindowCommand(CMainFrame& frame, Command id, const WindowAction& act,
                      const WindowState& state = {}) {
    // `act` and `state` are captured by copy because the references may be to temporaries that end
    // with this call. The action dereferences the current window unchecked and relies on the
    // command being disabled without one. With no window, `state` is not called at all; with no
    // `state`, having a window is enough to enable the command.
    frame.commands.Add(
        id, [&frame, act] { act(*frame.GetCurrentWindow()); },
        [&frame, state] {
            const CBrowserWindow* window = frame.GetCurrentWindow();
            return window && state ? state(*window) : CommandState{.enabled = window != nullptr};
        });
}

/// A command that flips one of the view switches, which is on when the command is checked.
void AddViewSwitch(CMainFrame& frame, Command id, void (*set)(TBrowser&, TWindow*, bool),
                   const WindowState& state) {
    // The new value is the opposite of the check mark, so `state` must not be empty and must read
    // the same switch that `set` writes. If images are shown, checked is true and `set` receives
    // false. The reformat comes last so that the layout uses the new value.
    const auto toggle = [&frame, set, state](CBrowserWindow& window) {
        frame.ResetLocationBar();
        set(Shell_GetEngine(), window.engineWindow, !state(window).checked);
        TWindow_Reformat(Shell_GetEngine(), window.engineWindow);
    };
    AddWindowCommand(frame, id, toggle, state);
}

// The content switches are negative: a set bit turns something off. Callers negate the result to
// get a check mark.
bool Lacks(const CBrowserWindow& window, ContentSwitch off) {
    return window.engineWindow->contentSwitches.has(off);
}

// A null selection leaves the clipboard as it was. The text is converted with the charset of the
// frame that holds the selection, which may differ from that of other frames in the window.
void CopyPageSelection(TWindow* window) {
    if (const ScopedStr text = TWindow_CopySelection(Shell_GetEngine(), window, "\n"))
        platform::SetClipboardText(Shell_MultiByteToWide(
            TStrHandle_View(text), Shell_GetTextCharset(window->selectionFrame)));
}

// Gives an empty handle unless the image has a URL, a known type and a document entry with a
// handle. Otherwise the caller owns a duplicate of its own, separate from the document's entry.
ScopedResourceHandle RetainImage(TFrame& frame, const TLinkInfo& info) {
    const TDocResourceEntry* entry =
        info.imageUrl && MimeType_IsKnown(info.imageType)
            ? TDocument_FindResource(frame.document, DocResourceKind::Image, info.imageUrl.get())
            : nullptr;
    return ScopedResourceHandle{
        entry && entry->handle ? TResourceHandle_Duplicate(*entry->handle, {}) : nullptr};
}

}  // namespace

void CMainFrame::AddNavigationCommands() {
    // The same step count drives the action and its state: Back moves by -1 and is enabled only if
    // there is a history entry at -1.
    for (const auto& [id, steps] : {std::pair{Command_Back, -1}, {Command_Forward, 1}}) {
        AddWindowCommand(
            *this, id,
            [steps = steps](auto& window) {
                TWindow_HistoryGo(Shell_GetEngine(), window.engineWindow, steps);
            },
            [steps = steps](auto& window) {
                return CommandState{TWindow_GetHistoryEntry(Shell_GetEngine(), window.engineWindow,
                                                            steps) != nullptr};
            });
    }
    // One command serves both purposes, and the choice is made when it runs, not when the button
    // was last drawn.
    AddWindowCommand(*this, Command_RefreshOrStop, [this](auto& window) {
        if (IsBusy())
            TWindow_Stop(Shell_GetEngine(), window.engineWindow);
        else
            TWindow_Reload(Shell_GetEngine(), window.engineWindow, true);
    });
    AddWindowCommand(
        *this, Command_Security,
        [this](auto& window) {
            ResetLocationBar();
            if (TCertList* chain = TWindow_GetCertificates(Shell_GetEngine(), window.engineWindow))
                Shell_ShowCertificate(*chain);
        },
        [](auto& window) {
            return CommandState{TWindow_IsSecure(Shell_GetEngine(), window.engineWindow)};
        });
    // The last window can't be closed from here: with one window, size() > 1 is false and the
    // command is disabled.
    AddWindowCommand(
        *this, Command_CloseWindow,
        [](auto& window) { TWindow_FireHostEvent(Shell_GetEngine(), window.engineWindow); },
        [this](auto&) { return CommandState{windows.size() > 1}; });
    // Added directly, not through AddWindowCommand, so it doesn't depend on a current window. A
    // null result from NewWindow leaves the start page unopened.
    commands.Add(
        Command_NewWindow,
        [this] {
            if (Shell_GetBrowserHost().NewWindow())
                OpenStartPage();
        },
        [this] { return CommandState{windows.size() < kMaxBrowserWindows}; });
    commands.Add(Command_Home, [this] { OpenStartPage(); });
    commands.Add(Command_OpenFile, [this] { OnOpenFile(); });
    commands.Add(Command_Help,
                 [this] { OpenAddress(Shell_FileUrlOf(Shell_ProgramFile("bl3_main.htm"))); });
    commands.Add(Command_Exit, platform::Quit);
    commands.Add(Command_ScrollMode, [this] {
        scrollMode_ = !scrollMode_;
        commandBar_.SetButtonImage(Command_ScrollMode,
                                   scrollMode_ ? Image_ScrollModeOn : Image_ScrollModeOff);
    });
}

// They work on the text field that has the focus, and otherwise on the page.
void CMainFrame::AddEditCommands() {
    // This is the function, not its result: each call asks again which field has the focus. Cut
    // and Paste dereference the answer unchecked, so their states must keep them disabled when
    // there is no field.
    constexpr auto field = TextField::FocusedField;
    commands.Add(
        Command_Cut, [] { field()->Cut(); },
        [] { return CommandState{field() && field()->HasSelection()}; });
    commands.Add(
        Command_Paste, [] { field()->Paste(); }, [] { return CommandState{field() != nullptr}; });
    // A focused field takes precedence even when it has nothing selected. Copy is then disabled,
    // although the page may have a selection of its own.
    AddWindowCommand(
        *this, Command_Copy,
        [](auto& window) { field() ? field()->Copy() : CopyPageSelection(window.engineWindow); },
        [](auto& window) {
            return CommandState{field()
                                    ? field()->HasSelection()
                                    : TWindow_HasSelection(Shell_GetEngine(), window.engineWindow)};
        });
    // Only an empty focused field disables this; without a field the page can be selected whatever
    // it contains.
    AddWindowCommand(
        *this, Command_SelectAll,
        [](auto& window) {
            field() ? field()->SelectAll()
                    : TWindow_SelectAll(Shell_GetEngine(), window.engineWindow);
        },
        [](auto&) { return CommandState{!field() || !field()->Text().empty()}; });
}

void CMainFrame::AddViewCommands() {
    // The lambdas keep a reference to the row. That holds because the tables have static storage;
    // a local table would leave the references dangling.
    for (const auto& row : kTextSizes) {
        AddWindowCommand(
            *this, row.command,
            [&row](CBrowserWindow& window) {
                window.textSize = row.size;
                TWindow_SetTextSize(Shell_GetEngine(), window.engineWindow, row.scale, kFullScale);
                TWindow_Reformat(Shell_GetEngine(), window.engineWindow);
            },
            [&row](auto& window) { return CommandState{.checked = window.textSize == row.size}; });
    }
    for (const auto& row : kZooms) {
        AddWindowCommand(
            *this, row.command,
            [&row](CBrowserWindow& window) {
                // The exchange stores the new zoom and returns the old one. Choosing 75 at 75
                // returns here and saves a reformat; choosing 50 at 75 stores 50 and goes on.
                if (std::exchange(window.zoom, row.percent) == row.percent)
                    return;
                TWindow_SetZoom(Shell_GetEngine(), window.engineWindow, row.percent, kFullScale);
                TWindow_Reformat(Shell_GetEngine(), window.engineWindow);
            },
            [&row](auto& window) { return CommandState{.checked = window.zoom == row.percent}; });
    }
    // The check mark comes from the engine's forced charset, not from a field of the window, so
    // there is no second copy to keep in step. Automatic is checked while that charset is Unknown.
    for (const auto& row : kCharsets) {
        AddWindowCommand(
            *this, row.command, [this, &row](auto&) { SetCharset(row.charset); },
            [&row](auto& window) {
                return CommandState{.checked =
                                        TWindow_GetForcedCharset(
                                            Shell_GetEngine(), window.engineWindow) == row.charset};
            });
    }
    AddViewSwitch(*this, Command_WrapContent, TWindow_SetWrapContent, [](auto& window) {
        return CommandState{.checked =
                                window.engineWindow->viewSwitches.has(ViewSwitch::FitToWidth)};
    });
    AddViewSwitch(*this, Command_ShowImages, TWindow_SetShowImages, [](auto& window) {
        return CommandState{.checked = !Lacks(window, ContentSwitch::NoImages)};
    });
    // With images off the command is disabled, but its check mark still shows the animation
    // setting itself.
    AddViewSwitch(*this, Command_EnableAnimations, TWindow_SetAnimateImages, [](auto& window) {
        return CommandState{.enabled = !Lacks(window, ContentSwitch::NoImages),
                            .checked = !Lacks(window, ContentSwitch::NoAnimation)};
    });
}

// Needs a current window. The command that calls it is disabled without one.
void CMainFrame::SetCharset(Charset charset) {
    TWindow_Reparse(Shell_GetEngine(), GetCurrentEngineWindow(), {charset});
}

// Applies the preferences to all windows, not just the current one. The switches are set first so
// that one reformat per window covers them all. Text size and zoom belong to each window and are
// left alone.
void CMainFrame::ApplyDisplaySettings() {
    TBrowser& engine = Shell_GetEngine();
    const CBrowserPref& pref = Shell_GetPref();
    for (const auto& window : windows) {
        TWindow_SetSwitchBit3(engine, window->engineWindow, pref.displayTable);
        TWindow_SetCssInhibitFlags(engine, window->engineWindow, pref.StyleSwitches());
        TWindow_SetSwitchBit4(engine, window->engineWindow, pref.wordWrap);
        TWindow_SetSwitchBits9And10(engine, window->engineWindow, pref.ScriptSwitches());
        TWindow_SetSwitchBit12(engine, window->engineWindow, pref.FocusesFirstVisible());
        TWindow_Reformat(engine, window->engineWindow);
    }
}

// These commands work on context_, which OnPageContextMenu fills just before it shows the menu and
// empties afterwards. Save Image dereferences the image unchecked and relies on its state; Open in
// New Window needs a link and room for another window.
void CMainFrame::AddContextCommands() {
    commands.Add(
        Command_OpenInNewWindow,
        [this] {
            if (const CBrowserWindow* window = Shell_GetBrowserHost().NewWindow())
                TBrowser_OpenUrl(Shell_GetEngine(), window->engineWindow, context_.link,
                                 context_.page.get());
        },
        [this] {
            return CommandState{!context_.link.empty() && windows.size() < kMaxBrowserWindows};
        });
    commands.Add(
        Command_SaveImage, [this] { Shell_SaveImage(*context_.image.get()); },
        [this] { return CommandState{context_.image.get() != nullptr}; });
}

void CMainFrame::OnPageContextMenu(CPageWnd& page, platform::Point point) {
    ResetLocationBar();
    TPlat_ShowSoftKeyboard(false);
    TLinkInfo info;
    // Without a result here no menu appears, and context_ is not touched.
    if (!TWindow_MoveFocus(Shell_GetEngine(), page.frame, point.x, point.y, info))
        return;
    // On plain page area the page's own URL stands in for the link, so that Open in New Window has
    // something to open. An image without a link doesn't get this substitute.
    if (!info.url && !info.imageUrl)
        info.url = TFrame_GetContentUrl(Shell_GetEngine(), page.frame);
    // Must be filled before the menu is shown, because the command states read it.
    context_ = {std::string{TAtom_View(info.url)},
                TFrame_GetContentUrl(Shell_GetEngine(), page.frame),
                RetainImage(*page.frame, info)};
    platform::TrackPopupMenu(page, point, Shell_PageContextMenu(), commands);
    // The chosen command has to run before TrackPopupMenu returns, since this drops the link, the
    // page URL and the image handle.
    context_ = {};
}
