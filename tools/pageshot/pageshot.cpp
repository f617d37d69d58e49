// pageshot [--size WxH] URL OUT.png
//
// Loads a page in the real browser, offscreen and in a device root of its own, and saves a picture
// of the page area. URL may name a file. The exit status is 1 when the page cannot be loaded.
#include <cstdio>
#include <filesystem>

#include "base/port/system.h"
#include "base/scope.h"
#include "core/host/entry_points.h"
#include "core/host/message.h"
#include "platform/testing.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/command_line.h"
#include "shell/app/host.h"
#include "shell/app/splash.h"
#include "shell/frame/main_frame.h"

namespace user = platform::testing;

namespace {

constexpr int kLoadTimeoutMs = 60'000;
/// How long the timers and animations of a loaded page may put the picture off.
constexpr int kSettleTimeoutMs = 1000;
constexpr int kUsageError = 2;

struct Options {
    platform::Size size{480, 640};
    std::string url;
    std::string output;
};

std::optional<Options> ParseOptions(std::vector<std::string> arguments) {
    Options options;
    if (arguments.size() > 2 && arguments[0] == "--size") {
        auto& [width, height] = options.size;
        if (std::sscanf(arguments[1].c_str(), "%5dx%5d", &width, &height) != 2 || width <= 0 ||
            height <= 0)
            return std::nullopt;
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() != 2)
        return std::nullopt;
    options.url = arguments[0];
    options.output = arguments[1];
    return options;
}

/// Prints what the browser says, and declines what it asks.
void Dismiss(platform::Dialog& dialog) {
    if (dynamic_cast<CStartUpDlg*>(&dialog))
        return;
    std::fprintf(stderr, "[%s]\n%s", dialog.Text().c_str(), user::VisibleText(dialog).c_str());
    dialog.EndDialog(platform::kDialogCancel);
}

void FitScreenAround(const CPageWnd& page, platform::Size wanted) {
    const platform::Size screen = platform::Screen().ClientSize();
    platform::Screen().Resize({screen.width - page.Bounds().width + wanted.width,
                               screen.height - page.Bounds().height + wanted.height});
    user::Settle();
}

bool LoadAndSettle(const std::string& url) {
    CMainFrame& frame = Shell_GetMainFrame();
    TBrowser& engine = Shell_GetEngine();
    TWindow* window = frame.GetCurrentEngineWindow();
    const auto loaded = [&] {
        return window->activeLoads == 0 && TBrowser_GetHostMsgCount(engine) == 0 &&
               TBrowser_GetWindowLoadState(engine, window).isFinished();
    };
    TWindow_SetTextSize(engine, window, kFullScale, kFullScale);
    frame.Open(Shell_ParseCommandLine(Shell_JoinArguments({url})));
    if (!user::RunUntil(loaded, kLoadTimeoutMs))
        return false;
    const Tick start = TPlat_GetTickCount();
    const auto settled = [&] {
        return loaded() && (frame.IsEngineIdle() || TPlat_MillisSince(start) > kSettleTimeoutMs);
    };
    return user::RunUntil(settled, kLoadTimeoutMs) &&
           !Shell_GetBrowserHost().period.errorReported && TWindow_GetUrl(engine, window);
}

bool TakePicture(const Options& options) {
    user::UseOffscreen();
    user::WhenAnyDialogOpens(Dismiss);
    CBrowserApp app;
    const bool started = app.InitInstance({CommandLine::Kind::Url, ""});
    const ScopeExit exit{[&] { app.ExitInstance(); }};
    if (!started)
        return false;

    CPageWnd& page = app.mainFrame->GetCurrentWindow()->page;
    FitScreenAround(page, options.size);
    if (!LoadAndSettle(options.url)) {
        std::fprintf(stderr, "pageshot: cannot load %s\n", options.url.c_str());
        return false;
    }
    user::Settle();
    if (!page.Grab().SavePng(options.output)) {
        std::fprintf(stderr, "pageshot: cannot write %s\n", options.output.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions({argv + 1, argv + argc});
    if (!options) {
        std::fputs("usage: pageshot [--size WxH] URL OUT.png\n", stderr);
        return kUsageError;
    }
    std::string root = std::filesystem::temp_directory_path() / "pageshot-XXXXXX";
    if (!mkdtemp(root.data())) {
        std::perror("pageshot: cannot make a temporary folder");
        return EXIT_FAILURE;
    }
    setenv("BRIMLARK_HOME", root.c_str(), 1);
    const bool taken = TakePicture(*options);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return taken ? EXIT_SUCCESS : EXIT_FAILURE;
}
