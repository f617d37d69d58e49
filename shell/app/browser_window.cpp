/*
 * Opens, closes and lays out the browser's windows. The main frame holds the windows and their
 * tabs in the same order, so one index serves both, and a window is added to or taken from the two
 * together. Opening or closing one can change the layout of the rest, since the tab strip takes up
 * room only while there is more than one window.
 */
#include "shell/app/browser_window.h"

#include "core/host/entry_points.h"
#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/frame/main_frame.h"

namespace {

constexpr int kTabStripHeight = 30;

// By TextSize. The menu's two smallest sizes are smaller than these.
constexpr int kInitialTextScales[] = {75, 85, 95, 115, 125};

void ApplyViewSettings(TBrowser& engine, CBrowserWindow& window, const CBrowserPref& pref) {
    // The size comes from the preferences and goes on to index the five scales, so a value outside
    // the range is replaced by Medium.
    const bool listed = pref.textSize >= TextSize::Smallest && pref.textSize <= TextSize::Largest;
    window.textSize = listed ? pref.textSize : TextSize::Medium;
    window.zoom = pref.zoomPercentage;
    TWindow_SetWrapContent(engine, window.engineWindow, pref.fitIntoPane);
    TWindow_SetZoom(engine, window.engineWindow, window.zoom, kFullScale);
    TWindow_SetTextSize(engine, window.engineWindow,
                        kInitialTextScales[static_cast<size_t>(window.textSize)], kFullScale);
    TWindow_Reformat(engine, window.engineWindow);
}

}  // namespace

CPageWnd* CBrowserWindow::GetPageWnd() {
    return engineWindow->focusFrame ? page.FindByPage(*engineWindow->focusFrame) : nullptr;
}

CBrowserWindow* CBrowserHost::NewWindow() {
    CMainFrame& frame = Shell_GetMainFrame();
    if (frame.windows.size() >= kMaxBrowserWindows)
        return nullptr;
    auto made = std::make_unique<CBrowserWindow>(frame.view());
    CBrowserWindow& window = *made;
    window.page.Resize(frame.view().ClientSize());
    window.engineWindow = TBrowser_CreateWindowOfClass(*engine_, &window, &window.container,
                                                       &window.page, HostTables::Main);
    if (!window.engineWindow)
        return nullptr;

    const int index = static_cast<int>(frame.windows.size());
    frame.windows.push_back(std::move(made));
    frame.tabs().Insert(index, "");
    frame.SelectWindow(index);
    // The new page is not laid out again here, as ApplyViewSettings reformats its window next; the
    // other pages are, because a second window makes the tab strip appear.
    Layout(&window.page);
    ApplyViewSettings(*engine_, window, Shell_GetPref());
    frame.buttonBar().UpdateButtons();
    window.page.SetFocus();
    return &window;
}

void CBrowserHost::CloseWindow(size_t index) {
    CMainFrame& frame = Shell_GetMainFrame();
    // CloseWindowOfPage relies on this: a window it does not find gives an index equal to the
    // size, which ends here.
    if (index >= frame.windows.size())
        return;
    {
        // Though off the lists, the window lives to the end of this block, so the engine closes it
        // while its container and page still exist.
        const auto window = std::move(frame.windows[index]);
        frame.windows.erase(frame.windows.begin() + static_cast<ptrdiff_t>(index));
        frame.tabs().Remove(static_cast<int>(index));
        TBrowser_CloseWindow(*engine_, window->engineWindow);
    }
    if (frame.IsClosing() || frame.windows.empty())
        return;
    // Selects the window that moved into the freed place, or the first if the last was closed:
    // closing index 2 of 3 gives 2 % 2 = 0.
    frame.SelectWindow(static_cast<int>(index % frame.windows.size()));
    frame.SyncWindowWithTab();
    Layout();
}

void CBrowserHost::CloseWindowOfPage(const THostWindow* window) {
    const auto& windows = Shell_GetMainFrame().windows;
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [&](const auto& listed) { return listed.get() == window; });
    CloseWindow(static_cast<size_t>(found - windows.begin()));
}

void CBrowserHost::Layout(const CPageWnd* created) {
    CMainFrame& frame = Shell_GetMainFrame();
    const bool tabbed = frame.windows.size() > 1;
    const int top = tabbed ? kTabStripHeight : 0;
    const platform::Size view = frame.view().ClientSize();
    // With two windows and a view 480 high, each page gets 450 below the strip; a view lower than
    // the strip gives 0, not a negative height.
    const platform::Size size{view.width, std::max(0, view.height - top)};
    frame.tabs().SetBounds({0, 0, view.width, kTabStripHeight});
    frame.tabs().Show(tabbed);
    for (const auto& window : frame.windows) {
        window->container.SetBounds(platform::Rect::At({0, top}, size));
        window->page.Resize(size);
        window->page.LayoutFrameset(&window->page == created ? Relayout::No : Relayout::Yes);
    }
}
