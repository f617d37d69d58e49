/*
 * Brings the browser up and down and gives the rest of the shell access to its parts. InitInstance
 * loads the settings, shows the main frame, starts the engine through the host, applies the
 * settings to it and opens a page; ExitInstance closes the windows, ends the engine and saves the
 * settings. The constructor stores the object in theApp, which the Shell_Get functions follow, so
 * they need a live object, and some of them a frame or host already made.
 */
#include "shell/app/app.h"

#include <cstdio>

#include "core/plugin/plugin_host.h"
#include "net/dns/dns.h"
#include "shell/app/command_line.h"
#include "shell/app/default_browser.h"
#include "shell/app/host.h"
#include "shell/app/installation.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/net/dial_up.h"
#include "shell/requests/page_dialogs.h"

namespace {

CBrowserApp* theApp = nullptr;

void Shell_SetPluginsEnabled(TBrowser& engine, bool enable) {
    TPluginHost_SetAllDisabled(TBrowser_GetPluginHost(engine), !enable);
}

}  // namespace

CBrowserApp::CBrowserApp() : registry{platform::Registry::DefaultPath()} {
    theApp = this;
}

CBrowserApp::~CBrowserApp() {
    theApp = nullptr;
}

bool CBrowserApp::InitInstance(const CommandLine& commandLine) {
    Shell_Install(registry);
    LoadSettings();
    mainFrame = std::make_unique<CMainFrame>();
    AddCommands();
    mainFrame->ShowInitialBands();
    mainFrame->Show();

    // The frame has to exist by now, as the engine's wake-up callback and the host's windows go
    // through Shell_GetMainFrame.
    host = std::make_unique<CContentBrowserHost>();
    // On failure the frame and the host stay in place, so ExitInstance can still run through both.
    if (!host->Initialize())
        return false;
    if (pref.isDefaultBrowser)
        Shell_RegisterDefaultBrowser(registry, true);
    // These settings need a running engine, which is why LoadSettings does not apply them.
    ApplySettings();
    SaveSettings();
    OpenFirstPage(commandLine);
    memoryWatcher.Start(pref.memoryLimitMb);
    return true;
}

void CBrowserApp::OpenFirstPage(const CommandLine& commandLine) {
    mainFrame->CreateFirstWindow();
    if (commandLine.kind == CommandLine::Kind::Nothing)
        mainFrame->OpenStartPage();
    else
        mainFrame->Open(commandLine);
}

void CBrowserApp::ExitInstance() {
    mainFrame->DestroyWindow();
    // Terminate writes the stores and shuts the engine down, so it comes before the host that owns
    // the engine is destroyed.
    host->Terminate();
    host.reset();
    mainFrame.reset();
    SaveSettings();
}

void CBrowserApp::LoadSettings() {
    pref.Load(registry);
    Shell_FindNameServers(pref);
    TDns_UsePlatformResolver(pref.usePlatformResolver);
}

void CBrowserApp::ApplySettings() {
    pref.ApplyTo(host->GetEngine());
    Shell_SetPluginsEnabled(host->GetEngine(), pref.usePlugin);
}

void CBrowserApp::SaveSettings() {
    pref.Save(registry);
    if (!registry.Save())
        std::fprintf(stderr, "brimlark: cannot write %s\n", registry.DefaultPath().c_str());
}

void CBrowserApp::AddCommands() {
    mainFrame->commands.Add(Command_Disconnect, [this] { OnDisconnect(); });
    mainFrame->commands.Add(Command_BrowserSetting, [this] { OnBrowserSetting(); });
    // The second function ties the command's state to whether there is a current window.
    mainFrame->commands.Add(
        Command_Properties, [this] { OnProperties(); },
        [this] { return platform::CommandState{mainFrame->GetCurrentWindow() != nullptr}; });
    mainFrame->commands.Add(Command_About, [this] { OnAbout(); });
}

void CBrowserApp::OnProperties() {
    mainFrame->ResetLocationBar();
    CPagePropertiesDlg{}.DoModal();
}

void CBrowserApp::OnAbout() {
    CProductAboutDlg{}.DoModal();
}

void CBrowserApp::OnDisconnect() {
    // With no connection, or when hanging up fails, no message appears and the connection display
    // is not refreshed.
    if (!Shell_IsConnected() || !Shell_DialUpHangUp())
        return;
    Shell_MessageBox("Disconnected from\nthe network. ", "Disconnected", kInformationBox);
    mainFrame->ShowConnectionState();
}

CBrowserApp& Shell_GetApp() {
    return *theApp;
}

CBrowserPref& Shell_GetPref() {
    return theApp->pref;
}

CMainFrame& Shell_GetMainFrame() {
    return *theApp->mainFrame;
}

CBrowserHost& Shell_GetBrowserHost() {
    return *theApp->host;
}

TBrowser& Shell_GetEngine() {
    return theApp->host->GetEngine();
}
