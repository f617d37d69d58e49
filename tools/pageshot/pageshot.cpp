// pageshot [--size WxH] [--text-size SIZE] [--encoding CHARSET] URL OUT.png
//
// Loads a page in the real browser, offscreen and in a device root of its own, and saves a picture
// of the page area. URL may name a file. The exit status is 1 when the page cannot be loaded.
//
// SIZE and CHARSET are items of the Tool menu's "Text Size" and "Encoding" sub-menus ("largest",
// "iso-8859-1"), in any case, and are chosen from that menu as a user would: the text size before
// the page is opened, the encoding once it has loaded, which reads it again. Without --text-size
// the text is drawn at full scale rather than at the menu's "Medium".
#include <algorithm>
#include <cctype>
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
#include "shell/frame/menus.h"

namespace user = platform::testing;

namespace {

constexpr int kLoadTimeoutMs = 60'000;
/// How long the timers and animations of a loaded page may put the picture off.
constexpr int kSettleTimeoutMs = 1000;
constexpr int kUsageError = 2;
constexpr std::string_view kUsage =
    "usage: pageshot [--size WxH] [--text-size SIZE] [--encoding CHARSET] URL OUT.png\n";
constexpr std::string_view kToolMenu = "Tool";
constexpr std::string_view kTextSizeMenu = "Text Size";
constexpr std::string_view kEncodingMenu = "Encoding";

struct Options {
    platform::Size size{480, 640};
    /// Items of the Tool menu, as it spells them; empty when not chosen.
    std::string textSize;
    std::string encoding;
    std::string url;
    std::string output;
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    return std::ranges::equal(a, b, {}, lower, lower);
}

/// The item of the Tool menu's sub-menu that `name` spells in any case.
std::optional<std::string> ToolMenuItem(std::string_view subMenu, std::string_view name) {
    for (const platform::MenuItem& menu : Shell_ToolMenu()) {
        if (menu.text != subMenu)
            continue;
        for (const platform::MenuItem& item : menu.items) {
            if (!item.text.empty() && SameIgnoringCase(item.text, name))
                return item.text;
        }
    }
    return std::nullopt;
}

std::optional<Options> ParseOptions(std::vector<std::string> arguments) {
    Options options;
    while (arguments.size() > 2 && arguments[0].starts_with("--")) {
        const std::string& option = arguments[0];
        const std::string& value = arguments[1];
        if (option == "--size") {
            auto& [width, height] = options.size;
            if (std::sscanf(value.c_str(), "%5dx%5d", &width, &height) != 2 || width <= 0 ||
                height <= 0)
                return std::nullopt;
        } else if (option == "--text-size" || option == "--encoding") {
            const bool isTextSize = option == "--text-size";
            const auto item = ToolMenuItem(isTextSize ? kTextSizeMenu : kEncodingMenu, value);
            if (!item) {
                std::fprintf(stderr, "pageshot: the %s menu has no item %s\n",
                             std::string{isTextSize ? kTextSizeMenu : kEncodingMenu}.c_str(),
                             value.c_str());
                return std::nullopt;
            }
            (isTextSize ? options.textSize : options.encoding) = *item;
        } else {
            return std::nullopt;
        }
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

bool ChooseFromToolMenu(std::string_view item) {
    if (user::ChooseFromMenu(kToolMenu, item))
        return true;
    std::fprintf(stderr, "pageshot: cannot choose %s from the %s menu\n", std::string{item}.c_str(),
                 std::string{kToolMenu}.c_str());
    return false;
}

/// Waits for the window's page, and then a while for its timers.
bool Settled(TWindow* window) {
    CMainFrame& frame = Shell_GetMainFrame();
    TBrowser& engine = Shell_GetEngine();
    const auto loaded = [&] {
        return window->activeLoads == 0 && TBrowser_GetHostMsgCount(engine) == 0 &&
               TBrowser_GetWindowLoadState(engine, window).isFinished();
    };
    if (!user::RunUntil(loaded, kLoadTimeoutMs))
        return false;
    const Tick start = TPlat_GetTickCount();
    const auto settled = [&] {
        return loaded() && (frame.IsEngineIdle() || TPlat_MillisSince(start) > kSettleTimeoutMs);
    };
    return user::RunUntil(settled, kLoadTimeoutMs) &&
           !Shell_GetBrowserHost().period.errorReported && TWindow_GetUrl(engine, window);
}

bool LoadAndSettle(const Options& options) {
    CMainFrame& frame = Shell_GetMainFrame();
    TWindow* window = frame.GetCurrentEngineWindow();
    if (options.textSize.empty())
        TWindow_SetTextSize(Shell_GetEngine(), window, kFullScale, kFullScale);
    else if (!ChooseFromToolMenu(options.textSize))
        return false;
    frame.Open(Shell_ParseCommandLine(Shell_JoinArguments({options.url})));
    if (!Settled(window))
        return false;
    return options.encoding.empty() || (ChooseFromToolMenu(options.encoding) && Settled(window));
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
    if (!LoadAndSettle(options)) {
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
        std::fputs(kUsage.data(), stderr);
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
