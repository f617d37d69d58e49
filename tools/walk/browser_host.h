// The whole browser, offscreen, as a host for the walk: its windows, its plug-ins (the applet
// plug-in among them, found beside the program) and its message boxes, each of which the walk
// counts as an error. It keeps count of the applet plug-in's loads, so that a long walk shows that
// the plug-in's virtual machine boots again on each applet page after the last one unloaded it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/geometry/rect.h"
#include "base/status.h"

class CBrowserApp;
struct TBrowser;
struct TWindow;

struct BrowserWindow {
    TWindow* window = nullptr;
};

/// What the applet plug-in did over a walk.
struct AppletCount {
    /// Pages that held applets, and of those the ones whose applets were all taken by the plug-in.
    int appletPages = 0;
    int startedPages = 0;
    /// Times the plug-in was loaded (and its virtual machine booted) afresh.
    int pluginLoads = 0;
};

class BrowserHost {
public:
    /// Starts the browser in a fresh device root with the page area `size`.
    explicit BrowserHost(TSize size);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    bool started() const { return started_; }
    TBrowser& engine();
    /// The main frame's window; the browser has it from its start.
    BrowserWindow* OpenWindow();
    void CloseWindow(BrowserWindow&) {}
    /// Waits until the window's loads have finished; false when that took too long.
    bool RunUntilIdle();
    /// Delivers events for this long, as the page's timers and applets want.
    void Advance(Millis duration);
    const AppletCount& applets() const { return applets_; }

    std::vector<std::string> errors;  ///< a line for each message box that the browser showed

private:
    void CountApplets();
    void CountAppletPage();

    std::string root_;
    std::unique_ptr<CBrowserApp> app_;
    bool started_ = false;
    bool pluginLoaded_ = false;
    BrowserWindow window_;
    AppletCount applets_;
};
