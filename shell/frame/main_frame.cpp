/*
 * Builds the program's frame from its bars and commands, keeps track of the current browser
 * window, and drives the engine from timers. Each engine tick returns the delay until the next,
 * and the timer is armed anew from it; a second timer does the same for the documents alone. While
 * Auto-Cruise runs, both keep firing but leave the engine alone. The window functions share
 * currentIndex_, where -1 stands for no window. A third timer turns the busy picture on the jump
 * button.
 */
#include "shell/frame/main_frame.h"

#include "base/port/system.h"
#include "core/host/entry_points.h"
#include "platform/form.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/host.h"
#include "shell/cruise/cruise_bar.h"
#include "shell/frame/artwork.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/menus.h"
#include "shell/host_tables/glyph_cache.h"
#include "shell/net/dial_up.h"

using platform::KeyOf;

namespace {

/// The engine is ticked at least this often.
constexpr Millis kLongestTickDelay = 100;
/// Between two steps of measuring glyph widths, so that input and the engine come between them.
constexpr Millis kIdleMeasuringDelay = 10;
constexpr int kBusyFrameMs = 100;

}  // namespace

void CBrimlark3View::OnSize(platform::Size) {
    const CBrowserApp& app = Shell_GetApp();
    // The view can be resized while the frame is still being put together, or while it has no
    // windows. There is nothing to lay out until both exist.
    if (app.mainFrame && !app.mainFrame->windows.empty())
        app.host->Layout();
}

CMainFrame::CMainFrame()
    : FrameWindow{kProductTitle},
      commandBar_{*this, commands, {kCommandBarImageCount, Shell_DrawCommandBarImage}},
      jumpBar_{locationBand_, commands, {kJumpBarImageCount, Shell_DrawJumpBarImage}},
      securityBar_{locationBand_, commands, {Shell_DrawSecurityImage()}},
      findBar_{searchBand_, commands, {kFindBarImageCount, Shell_DrawFindBarImage}} {
    SetIcon(Shell_DrawProgramIcon());
    CreateCommandBar();
    CreateLocationBar();
    CreateSearchBar();
    AddNavigationCommands();
    AddEditCommands();
    AddViewCommands();
    AddContextCommands();
    AddListCommands();
    AddCruiseCommands();
    accelerators = {
        {KeyOf('O'), true, Command_OpenFile}, {KeyOf('Q'), true, Command_Exit},
        {KeyOf('X'), true, Command_Cut},      {KeyOf('C'), true, Command_Copy},
        {KeyOf('V'), true, Command_Paste},    {platform::Key::F1, false, Command_Help},
    };

    // cruiseBar_ starts out null and is dereferenced here, so the calls above must have created it
    // by now. The view takes the room that the bars leave.
    platform::Form{*this, platform::Spacing::Bands}
        .Add(commandBar_)
        .Add(locationBand_)
        .Add(searchBand_)
        .Add(*cruiseBar_)
        .Fill(view_)
        .Add(buttonBar_);
}

// Defined here rather than in the header, where CBrowserWindow and CCruiseBar are only declared:
// the unique_ptr members need the complete types to delete them.
CMainFrame::~CMainFrame() = default;

CWindowTabCtrl::CWindowTabCtrl(platform::Window& view, CMainFrame& frame)
    : TabStrip{view}, frame_{frame} {
    Show(false);
    onSelect = [this](int index) { OnChildNotify(index); };
}

void CWindowTabCtrl::OnChildNotify(int index) {
    // The window must be selected first, because SyncWindowWithTab() takes the address and the
    // page to focus from the current window.
    frame_.SelectWindow(index);
    frame_.SyncWindowWithTab();
}

void CMainFrame::CreateCommandBar() {
    commandBar_.AddMenu("File", Shell_FileMenu());
    commandBar_.AddMenu("Tool", Shell_ToolMenu());
    commandBar_.AddButton(Command_Back, Image_Back, "Back");
    commandBar_.AddButton(Command_Forward, Image_Forward, "Forward");
    commandBar_.AddButton(Command_RefreshOrStop, Image_Refresh, "Refresh/Stop");
    commandBar_.AddButton(Command_Disconnect, Image_Disconnected, "Disconnect");
    commandBar_.AddButton(Command_OpenList, Image_Open, "Open");
    commandBar_.AddButton(Command_AddBookmark, Image_Add, "Add");
    commandBar_.AddButton(Command_ScrollMode, Image_ScrollModeOff, "Scroll Mode On/Off");
}

// Only the location band follows a saved setting; the search band starts hidden.
void CMainFrame::ShowInitialBands() {
    ShowBand(locationBand_, Shell_GetPref().locationBar);
}

// The input panel would cover the bars that move below the band.
void CMainFrame::ShowBand(platform::Window& band, bool shown) {
    TPlat_ShowSoftKeyboard(false);
    band.Show(shown);
}

void CMainFrame::CreateFirstWindow() {
    Shell_GetBrowserHost().NewWindow();
    ArmTickTimer(1);
}

void CMainFrame::DestroyWindow() {
    closing_ = true;
    if (Shell_GetPref().disconnectAtExit)
        Shell_DialUpHangUp();
    EndBusyAnimation();
    Shell_GetApp().memoryWatcher.Stop();
    tickTimer_.Stop();
    // From here on GetCurrentWindow() gives null, so nothing that runs during the closing takes a
    // window on its way out for the current one.
    currentIndex_ = -1;
    // CloseWindow() has to remove the window from the list, or this loop would not end. Index 0
    // stays valid as the rest move up.
    while (!windows.empty())
        Shell_GetBrowserHost().CloseWindow(0);
    Destroy();
}

CBrowserWindow* CMainFrame::GetCurrentWindow() const {
    return currentIndex_ >= 0 && currentIndex_ < std::ssize(windows) ? windows[currentIndex_].get()
                                                                     : nullptr;
}

TWindow* CMainFrame::GetCurrentEngineWindow() const {
    const CBrowserWindow* window = GetCurrentWindow();
    return window ? window->engineWindow : nullptr;
}

void CMainFrame::SelectWindow(int index) {
    // The index is stored unchecked. GetCurrentWindow() turns one that is out of range into null,
    // and the loop below then hides all the containers.
    currentIndex_ = index;
    tabs_.Select(index);
    // Not merely covered, or Tab would reach the controls of the page behind.
    for (const auto& window : windows)
        window->container.Show(window.get() == GetCurrentWindow());
}

void CMainFrame::SyncWindowWithTab() {
    RestoreLocationText();
    buttonBar_.UpdateButtons();
    FocusPage();
}

void CMainFrame::SetWindowTabText(const THostPage* page, std::string_view text) {
    for (int index = 0; index < std::ssize(windows); ++index) {
        // The page is compared by address with each window's own `page`. One that is no window's
        // own page changes no tab.
        if (&windows[index]->page == page)
            tabs_.SetTabText(index, text);
    }
}

void CMainFrame::FocusPage() {
    if (CBrowserWindow* window = GetCurrentWindow())
        window->page.SetFocus();
}

// Keys that the pages and their controls leave alone end up here.
bool CMainFrame::OnKeyDown(const platform::Event& event) {
    // Escape works even without a window; other keys are then reported as not handled.
    if (event.key == platform::Key::Escape) {
        OnEscape();
        return true;
    }
    CBrowserWindow* window = GetCurrentWindow();
    return window && Shell_GetBrowserHost().HandleKey(*window, event);
}

void CMainFrame::OnEscape() {
    TPlat_ShowSoftKeyboard(false);
    ResetLocationBar();
    SetFocus();
}

void CMainFrame::ArmTickTimer(int delayMs) {
    tickTimer_.Start(delayMs, [this] { OnTickTimer(); });
}

void CMainFrame::OnTickTimer() {
    // The timer stays off for the length of the tick. A dialog opened from inside it runs its own
    // message loop, and a timer still going could start a second tick within the first.
    tickTimer_.Stop();
    const Millis delay = autoCruiseRunning ? kTickIdle : Shell_GetBrowserHost().Tick();
    engineIdle_ = delay == kTickIdle;
    commandBar_.Refresh();
    securityBar_.Refresh();
    // While the engine has nothing to do, the glyph widths that no page has needed are measured.
    const bool measuring = engineIdle_ && !autoCruiseRunning && TGlyphCache_Build();
    // With widths still to measure the next tick comes after 10 ms. Otherwise the engine's wish is
    // capped: 250 becomes 100, while 20 stays 20.
    ArmTickTimer(measuring ? kIdleMeasuringDelay : std::min(delay, kLongestTickDelay));
}

void CMainFrame::WakeUp() {
    engineIdle_ = false;
    // A stopped timer means that no window has been made yet, that the frame is closing, or that a
    // tick is under way, which arms the timer itself when it ends. None of these should be cut
    // short by a new start.
    if (tickTimer_.IsRunning() && !autoCruiseRunning)
        ArmTickTimer(kTickNow);
}

void CMainFrame::StartTimer2() {
    ArmDocumentTimer(kTickNow);
}

// The callback arms the timer again each time, so it goes on until StopTimer2(). An idle result
// becomes 100 ms; any other delay is taken as it is, without the cap that OnTickTimer() applies.
void CMainFrame::ArmDocumentTimer(int delayMs) {
    documentTimer_.Start(delayMs, [this] {
        const Millis delay = autoCruiseRunning ? kTickIdle : Shell_GetBrowserHost().TickWindows();
        ArmDocumentTimer(delay == kTickIdle ? kLongestTickDelay : delay);
    });
}

void CMainFrame::SetBusy(bool busy) {
    if (busy)
        StartBusyAnimation();
    else if (TBrowser_CountLoadingWindows(Shell_GetEngine()) == 0)
        EndBusyAnimation();
}

void CMainFrame::StartBusyAnimation() {
    // A second window that begins to load must not throw the running animation back to its first
    // picture.
    if (IsBusy())
        return;
    commandBar_.SetButtonImage(Command_RefreshOrStop, Image_Stop);
    jumpBar_.SetButtonImage(Command_UrlJump, Image_FirstBusy);
    ShowConnectionState();
    busyTimer_.Start(kBusyFrameMs, [this] {
        // The button's own image serves as the frame counter. After the last picture it goes back
        // to Image_FirstBusyLoop, so those ahead of that one are shown only once per start.
        const int image = jumpBar_.ButtonImage(Command_UrlJump);
        jumpBar_.SetButtonImage(Command_UrlJump,
                                image == Image_LastBusy ? Image_FirstBusyLoop : image + 1);
    });
}

void CMainFrame::EndBusyAnimation() {
    busyTimer_.Stop();
    commandBar_.SetButtonImage(Command_RefreshOrStop, Image_Refresh);
    jumpBar_.SetButtonImage(Command_UrlJump, Image_Jump);
    ShowConnectionState();
}

void CMainFrame::ShowConnectionState() {
    commandBar_.SetButtonImage(Command_Disconnect,
                               Shell_IsConnected() ? Image_Connected : Image_Disconnected);
}
