#include "tools/walk/browser_host.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/port/system.h"
#include "core/host/entry_points.h"
#include "core/host/message.h"
#include "core/plugin/plugin_host.h"
#include "core/window.h"
#include "platform/testing.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/command_line.h"
#include "shell/app/host.h"
#include "shell/app/page_wnd.h"
#include "shell/app/splash.h"
#include "shell/frame/main_frame.h"

namespace user = platform::testing;

namespace {

constexpr int kLoadTimeoutMs = 60'000;
constexpr std::string_view kJavaType = "application/x-java";

void FitScreenAround(const CPageWnd& page, TSize wanted) {
    const platform::Size screen = platform::Screen().ClientSize();
    platform::Screen().Resize({screen.width - page.Bounds().width + wanted.width,
                               screen.height - page.Bounds().height + wanted.height});
    user::Settle();
}

}  // namespace

BrowserHost::BrowserHost(TSize size) {
    root_ = std::filesystem::temp_directory_path() / "walk-XXXXXX";
    if (!mkdtemp(root_.data())) {
        root_.clear();
        return;
    }
    setenv("BRIMLARK_HOME", root_.c_str(), 1);
    user::UseOffscreen();
    user::WhenAnyDialogOpens([this](platform::Dialog& dialog) {
        if (dynamic_cast<CStartUpDlg*>(&dialog))
            return;
        errors.push_back("[" + dialog.Text() + "] " + user::VisibleText(dialog));
        dialog.EndDialog(platform::kDialogCancel);
    });
    app_ = std::make_unique<CBrowserApp>();
    started_ = app_->InitInstance({CommandLine::Kind::Url, ""});
    if (!started_)
        return;
    FitScreenAround(app_->mainFrame->GetCurrentWindow()->page, size);
    window_.window = app_->mainFrame->GetCurrentEngineWindow();
}

BrowserHost::~BrowserHost() {
    if (started_)
        app_->ExitInstance();
    app_.reset();
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

TBrowser& BrowserHost::engine() {
    return Shell_GetEngine();
}

BrowserWindow* BrowserHost::OpenWindow() {
    return window_.window ? &window_ : nullptr;
}

bool BrowserHost::RunUntilIdle() {
    TWindow* window = window_.window;
    const auto loaded = [&] {
        return window->activeLoads == 0 && TBrowser_GetHostMsgCount(engine()) == 0 &&
               TBrowser_GetWindowLoadState(engine(), window).isFinished();
    };
    const bool done = user::RunUntil(loaded, kLoadTimeoutMs);
    CountApplets();
    return done;
}

void BrowserHost::Advance(Millis duration) {
    (void)user::RunUntil([] { return false; }, duration);
    CountApplets();
    CountAppletPage();
}

// Leaving an applet page unloads the plug-in after its last instance, so that the next applet
// page loads it, and boots its virtual machine, again.
void BrowserHost::CountApplets() {
    const TPluginRecord* java =
        TPluginHost_FindPlugin(TBrowser_GetPluginHost(engine()), kJavaType, "");
    const bool loaded = java && java->info.module;
    if (loaded && !pluginLoaded_)
        applets_.pluginLoads++;
    pluginLoaded_ = loaded;
}

// The plug-in has taken an applet when it has given its instance data, and runs it once its window
// has come and a timer drives the virtual machine. The machine is one for all applets, so one
// instance's timer drives it for the others of the page as well.
void BrowserHost::CountAppletPage() {
    const TPluginRecord* java =
        TPluginHost_FindPlugin(TBrowser_GetPluginHost(engine()), kJavaType, "");
    if (!java || java->instances.empty())
        return;
    applets_.appletPages++;
    const bool allTaken = std::ranges::all_of(
        java->instances, [](const TPluginInstance* instance) { return instance->npp.pdata; });
    const bool driven = std::ranges::any_of(
        java->instances, [](const TPluginInstance* instance) { return instance->timer; });
    if (allTaken && driven)
        applets_.startedPages++;
}
