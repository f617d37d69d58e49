#pragma once

#include <memory>

#include "platform/registry.h"
#include "shell/app/memory_watcher.h"
#include "shell/app/pref.h"

class CBrowserHost;
class CMainFrame;
struct CommandLine;

inline constexpr std::string_view kProductTitle = "Brimlark v3.0";

/// The browser as a whole: its settings, its main frame and the host of its engine. One exists at a
/// time, within a platform::Application.
class CBrowserApp {
public:
    CBrowserApp();
    ~CBrowserApp();

    /// Shows the main frame, starts the engine and opens the first page.
    [[nodiscard]] bool InitInstance(const CommandLine& commandLine);
    /// Closes the windows, and saves the stores and the settings. Follows any InitInstance.
    void ExitInstance();

    void LoadSettings();
    void ApplySettings();
    void SaveSettings();

    platform::Registry registry;
    CBrowserPref pref;
    CMemoryWatcher memoryWatcher;
    std::unique_ptr<CMainFrame> mainFrame;
    std::unique_ptr<CBrowserHost> host;

private:
    void AddCommands();
    void OnDisconnect();
    void OnProperties();
    void OnAbout();
    /// Runs the settings sheet; see shell/settings.
    void OnBrowserSetting();
    void OpenFirstPage(const CommandLine& commandLine);
};

// Good from InitInstance to ExitInstance.
CBrowserApp& Shell_GetApp();
CBrowserPref& Shell_GetPref();
CMainFrame& Shell_GetMainFrame();
CBrowserHost& Shell_GetBrowserHost();
TBrowser& Shell_GetEngine();
