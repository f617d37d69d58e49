#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/charset/charset.h"
#include "layout/canvas/handles.h"
#include "net/resource/resource_handle.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/lists.h"
#include "shell/frame/button_bar.h"

class CBrowserWindow;
class CCruiseBar;
class CMainFrame;
class CPageWnd;
struct CommandLine;
struct TWindow;

/// The area below the bars, in which the tab strip and the browser windows lie.
class CBrimlark3View : public platform::Window {
public:
    explicit CBrimlark3View(platform::Window& frame) : Window{frame} {}

private:
    void OnSize(platform::Size size) override;
};

/// The strip above the browser windows that brings one of them to the front; shown while there
/// are two.
class CWindowTabCtrl : public platform::TabStrip {
public:
    CWindowTabCtrl(platform::Window& view, CMainFrame& frame);

private:
    void OnChildNotify(int index);

    CMainFrame& frame_;
};

/// The program's one frame: the bars, the browser windows, and the timers that drive the engine.
/// Whatever concerns the current window does nothing while there is none.
class CMainFrame : public platform::FrameWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

    void ShowInitialBands();
    /// Makes an empty browser window and starts the engine's timer.
    void CreateFirstWindow();
    /// Hangs up, stops the timers and closes the browser windows.
    void DestroyWindow();
    bool IsClosing() const { return closing_; }

    platform::Window& view() { return view_; }
    platform::TabStrip& tabs() { return tabs_; }
    CButtonBar& buttonBar() { return buttonBar_; }

    // The browser windows.

    CBrowserWindow* GetCurrentWindow() const;
    TWindow* GetCurrentEngineWindow() const;
    void SelectWindow(int index);
    /// Shows the current window's address and soft keys.
    void SyncWindowWithTab();
    void SetWindowTabText(const THostPage* page, std::string_view text);
    void FocusPage();
    void ApplyDisplaySettings();
    /// Reads the current page again in the character set, or in the one it names itself.
    void SetCharset(Charset charset);

    // Driving the engine.

    /// The engine has new work, so the next tick should not wait.
    void WakeUp();
    bool IsEngineIdle() const { return engineIdle_; }
    /// Keeps the documents moving while a request's dialog holds the tick.
    void StartTimer2();
    void StopTimer2() { documentTimer_.Stop(); }
    /// The busy state ends only when no window is loading.
    void SetBusy(bool busy);
    bool IsBusy() const { return busyTimer_.IsRunning(); }
    void ShowConnectionState();

    // Opening pages, and the location bar; see location_bar.cpp.

    /// The one road by which the shell opens a URL, which is 8-bit text.
    void OpenUrl(TWindow* window, std::string_view url);
    /// In the current window, which gets the focus.
    void OpenAddress(std::string_view address);
    void OpenStartPage();
    void Open(const CommandLine& commandLine);
    /// The command line of a second start.
    void OnCopyData(std::string_view line);

    std::string GetLocationText() const { return location_.Text(); }
    bool IsTypingLocation() const { return Focused() == &location_; }
    void RestoreLocationText();
    void HideUrlCompletion();
    /// Both of the above, as before any dialog or command.
    void ResetLocationBar();

    // Input.

    void OnEscape();
    void OnPageContextMenu(CPageWnd& page, platform::Point point);
    /// Dragging moves the page instead of selecting.
    bool IsInScrollMode() const { return scrollMode_; }

    // Auto-Cruise; see shell/cruise.

    void OnCruiseSetting();
    void OnToggleCruiseBar();
    void OnShowCruiseBar();
    void OnHideCruiseBar();
    void OnPreviousCruisePage();
    void OnNextCruisePage();
    platform::CommandState OnUpdateCruisePage(bool next) const;
    /// Opens the archive of the page chosen in the bar's list.
    void OnCruiseListSelect();
    void StartAutoCruise();
    CCruiseBar& cruiseBar() { return *cruiseBar_; }

    /// In the order of their tabs. The browser host adds and removes them.
    std::vector<std::unique_ptr<CBrowserWindow>> windows;
    bool refreshButtonBarAfterLoad = false;
    /// Auto-Cruise drives the engine itself, so the timers must not.
    bool autoCruiseRunning = false;

private:
    void CreateCommandBar();
    void CreateLocationBar();
    void CreateSearchBar();
    void AddNavigationCommands();
    void AddEditCommands();
    void AddViewCommands();
    void AddContextCommands();
    /// See list_window.cpp.
    void AddListCommands();
    /// See cruise_bar.cpp.
    void AddCruiseCommands();

    bool OnKeyDown(const platform::Event& event) override;
    void ArmTickTimer(int delayMs);
    void OnTickTimer();
    void ArmDocumentTimer(int delayMs);
    void StartBusyAnimation();
    void EndBusyAnimation();

    /// Hides the input panel first.
    void ShowBand(platform::Window& band, bool shown);

    bool OnBoxKey(const platform::Event& event, platform::ComboBox& box);
    /// False when no completion is shown.
    bool StepThroughCompletion(int step);
    void OnUrlJump();
    void OnGo();
    void OnLocationDropDown();
    void OnLocationEditChange();
    void OnLocationSetFocus();
    void OnLocationKillFocus();
    void OnCompletionSelChange();
    void OnCompletionKillFocus();
    void OnToggleLocationBar();
    void OnOpenFile();

    void OnSearchDropDown();
    void OnPageSearch();
    void ShowPageSearchBand();
    void HidePageSearchBand();
    void OnFindNext();
    void OnFindPrevious();
    void OnCloseSearch();
    void Find(bool forward);

    platform::ToolBar commandBar_;

    platform::Window locationBand_{static_cast<Window&>(*this)};
    platform::ComboBox location_{locationBand_, platform::ComboStyle::Editable};
    platform::ToolBar jumpBar_;
    platform::ToolBar securityBar_;

    platform::Window searchBand_{static_cast<Window&>(*this)};
    platform::ComboBox search_{searchBand_, platform::ComboStyle::Editable};
    platform::ToolBar findBar_;

    CBrimlark3View view_{*this};
    CWindowTabCtrl tabs_{view_, *this};
    CButtonBar buttonBar_{*this};
    platform::ListBox completion_{*this};

    platform::Timer tickTimer_;
    platform::Timer documentTimer_;
    platform::Timer busyTimer_;

    /// What the open context menu is about. The page may go away beneath the menu.
    struct ContextTarget {
        std::string link;
        ScopedAtom page;  ///< the page that the link is on
        ScopedResourceHandle image;
    } context_;

    std::unique_ptr<CCruiseBar> cruiseBar_;

    int currentIndex_ = -1;
    bool scrollMode_ = false;
    bool engineIdle_ = false;
    bool closing_ = false;
};
