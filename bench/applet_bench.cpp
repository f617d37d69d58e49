// A page with one small applet in the browser's window, beside the same page without the applet:
// how soon the applet has painted, and how much memory the plug-in holds once its virtual machine
// has booted. Both are whole processes of the browser, with its plug-in as it is installed.
//
// The page comes from a loopback server. The applet asks that server for "painted" once it has
// drawn, which marks its first paint; the page without it ends the browser at its first screen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_device.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kBrowser = std::string{PROGRAM_DIR} + "/brimlark";
constexpr const char* kText = "<p>A page of a few words, and a small applet after them.</p>";
constexpr const char* kApplet = "<applet code=FirstPaint width=80 height=40></applet>";
constexpr const char* kUncached = "Cache-Control: no-store\r\n";
/// The applet's first paint may take at most this many times as long as the page's first screen.
constexpr double kMostFirstPaintVsPage = 2;
/// Runs of each, by turns, so that a change in the machine's load falls on both.
constexpr int kRounds = 5;
constexpr auto kPatience = std::chrono::seconds{30};
constexpr auto kLook = std::chrono::milliseconds{1};
constexpr double kKilobytesPerMegabyte = 1024;

struct Run {
    double millis = -1;
    double peakMegabytes = -1;
};

std::string Environment(const char* name, const char* value) {
    return std::string{name} + "=" + value;
}

/// The browser's environment: no display unless one is chosen, the small screen unless another
/// is, and the bench's own device root.
std::vector<std::string> BrowserEnvironment(const TempDevice& device, bool endsAtFirstScreen) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        if (!text.starts_with("BRIMLARK_HOME=") && !text.starts_with("BRIMLARK_EXIT_AT_FIRST"))
            variables.emplace_back(text);
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        variables.push_back(Environment("QT_QPA_PLATFORM", "offscreen"));
    if (!std::getenv("BRIMLARK_SCREEN"))
        variables.push_back(Environment("BRIMLARK_SCREEN", "240x320"));
    variables.push_back(Environment("BRIMLARK_HOME", device.root.c_str()));
    if (endsAtFirstScreen)
        variables.push_back(Environment("BRIMLARK_EXIT_AT_FIRST_SCREEN", "1"));
    return variables;
}

std::optional<pid_t> StartBrowser(const std::string& url, std::vector<std::string> variables) {
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = kBrowser, address = url;
    char* arguments[] = {program.data(), address.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? std::nullopt : std::optional{child};
}

/// Waits for the child and answers its peak resident set in megabytes, or -1 when it failed.
double Reap(pid_t child) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return -1;
    const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const bool stopped = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return ended || stopped ? usage.ru_maxrss / kKilobytesPerMegabyte : -1;
}

/// The page without the applet, until the browser has shown its first screen and ended.
Run PlainPage(const TempDevice& device, const std::string& url) {
    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> child = StartBrowser(url, BrowserEnvironment(device, true));
    if (!child)
        return {};
    Run run;
    run.peakMegabytes = Reap(*child);
    if (run.peakMegabytes >= 0)
        run.millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return run;
}

/// The page with the applet, until the applet has painted; then the browser is ended.
Run AppletPage(const TempDevice& device, const std::string& url,
               std::atomic<Clock::time_point>& painted) {
    painted = Clock::time_point{};
    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> child = StartBrowser(url, BrowserEnvironment(device, false));
    if (!child)
        return {};
    while (painted.load() == Clock::time_point{} && Clock::now() - start < kPatience)
        std::this_thread::sleep_for(kLook);
    const Clock::time_point paintedAt = painted.load();
    kill(*child, SIGTERM);
    Run run;
    run.peakMegabytes = Reap(*child);
    if (paintedAt != Clock::time_point{} && run.peakMegabytes >= 0)
        run.millis = std::chrono::duration<double, std::milli>(paintedAt - start).count();
    return run;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

BENCH(applets) {
    const TempDevice device;
    HttpTestServer server;
    std::atomic<Clock::time_point> painted{};
    server.Serve("/FirstPaint.class",
                 HttpReply::Ok(ReadFile(std::string{BENCH_APPLET_CLASSES} + "/FirstPaint.class"),
                               "application/octet-stream"));
    server.Serve("/painted", [&painted](const HttpRequest&) {
        painted = Clock::now();
        return HttpReply::Ok("ok", "text/plain");
    });
    // Each start fetches its page, as a page seen for the first time.
    server.Serve("/plain.html", HttpReply::Ok(kText, "text/html", kUncached));
    server.Serve("/applet.html",
                 HttpReply::Ok(std::string{kText} + kApplet, "text/html", kUncached));
    // The first start installs the browser into its device root; it is not what is measured.
    (void)PlainPage(device, server.Url("/plain.html"));
    (void)AppletPage(device, server.Url("/applet.html"), painted);
    Run plain{std::numeric_limits<double>::max(), -1};
    Run applet{std::numeric_limits<double>::max(), -1};
    bool failed = false;
    for (int round = 0; round < kRounds; ++round) {
        const Run withApplet = AppletPage(device, server.Url("/applet.html"), painted);
        const Run without = PlainPage(device, server.Url("/plain.html"));
        failed |= withApplet.millis < 0 || without.millis < 0;
        applet.millis = std::min(applet.millis, withApplet.millis);
        plain.millis = std::min(plain.millis, without.millis);
        applet.peakMegabytes = std::max(applet.peakMegabytes, withApplet.peakMegabytes);
        plain.peakMegabytes = std::max(plain.peakMegabytes, without.peakMegabytes);
    }
    bench::Ratio("window, a page with one small applet: first paint vs the same page without it",
                 failed ? -1 : applet.millis, failed ? -1 : plain.millis, kMostFirstPaintVsPage);
    bench::Value("window, the plug-in's resident memory after boot (peak over the page without it)",
                 failed ? -1 : applet.peakMegabytes - plain.peakMegabytes, "MB");
}
