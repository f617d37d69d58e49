#include "shell/app/start_up.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/application.h"
#include "platform/single_instance.h"
#include "port/device_paths.h"
#include "shell/app/app.h"
#include "shell/app/command_line.h"
#include "shell/frame/main_frame.h"

namespace {

constexpr int kHandOverAttempts = 3;
constexpr std::chrono::seconds kHandOverPause{1};

/// True when a running browser took the line. One that is just starting or ending gets some time.
bool HandOver(std::optional<platform::SingleInstance>& instance, const std::string& line) {
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        if (instance.emplace(device::Root()).IsFirst())
            return false;
        if (instance->HandOver(line))
            return true;
        std::this_thread::sleep_for(kHandOverPause);
    }
    return false;
}

}  // namespace

int Shell_WinMain(const std::vector<std::string>& arguments) {
    const std::string line = Shell_JoinArguments(arguments);
    std::optional<platform::Application> display;
    std::optional<platform::SingleInstance> instance;
    if (HandOver(instance, line))
        return EXIT_SUCCESS;

    display.emplace();
    CBrowserApp app;
    const bool started = app.InitInstance(Shell_ParseCommandLine(line));
    if (started) {
        instance->Listen([](const std::string& text) { Shell_GetMainFrame().OnCopyData(text); });
        platform::RunEventLoop();
        instance->Listen([](const std::string&) {});
    }
    app.ExitInstance();
    return started ? EXIT_SUCCESS : EXIT_FAILURE;
}
