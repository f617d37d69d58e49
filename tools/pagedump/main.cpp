// Loads a page without a screen and prints its tree, style, boxes or text.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "tools/headless/box_dump.h"
#include "tools/headless/host.h"
#include "tools/headless/style_dump.h"
#include "tools/headless/tree_dump.h"

namespace {

// Parses the command line into a Command, loads its URL in a headless engine and writes the view
// chosen from kDumps to standard output. Failures collect in the host's error list; main prints
// them and derives the exit status from them once the dump is done. A load error alone therefore
// does not suppress the dump, though the exit status still reports it.
constexpr std::string_view kUsage =
    "usage: pagedump [--size WxH] --tree|--style|--boxes|--text URL\n";
constexpr int kMaxSide = 32767;

struct Dump {
    std::string_view option;
    void (*write)(TFrame&, std::ostream&);
};

constexpr Dump kDumps[] = {
    {"--tree", [](TFrame& frame, std::ostream& out) { out << DumpTree(frame); }},
    {"--style", [](TFrame& frame, std::ostream& out) { out << DumpStyle(frame); }},
    {"--boxes", [](TFrame& frame, std::ostream& out) { out << DumpBoxes(frame); }},
    {"--text", [](TFrame& frame, std::ostream& out) { WriteText(frame, out); }},
};

struct Command {
    HeadlessOptions options{.fakeClock = false, .recordDrawing = false};
    const Dump* dump = nullptr;
    std::string url;
};

// The trailing %c catches whatever follows the height: 800x600 fills two fields and passes,
// 800x600p fills three and fails. At most five digits are read per side, which keeps the numbers
// within an int; 7x123456 fails because its sixth digit lands in excess.
bool ParseSize(const char* text, TSize& size) {
    char excess = 0;
    return std::sscanf(text, "%5dx%5d%c", &size.width, &size.height, &excess) == 2 &&
           std::min(size.width, size.height) > 0 && std::max(size.width, size.height) <= kMaxSide;
}

/// What has no scheme is the path of a file.
std::string AsUrl(std::string_view text) {
    if (!TUrl_Parse(text).scheme.empty())
        return std::string{text};
    return "file://" + std::filesystem::absolute(text).lexically_normal().string();
}

std::optional<Command> ParseCommand(std::span<char*> args) {
    Command command;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const Dump* dump = std::ranges::find(kDumps, arg, &Dump::option);
        // A second dump option fails this test and, as it starts with a dash, ends in the last
        // branch as a usage error.
        if (dump != std::end(kDumps) && !command.dump) {
            command.dump = dump;
        } else if (arg == "--size") {
            if (++i == args.size() || !ParseSize(args[i], command.options.size))
                return std::nullopt;
        } else if (!arg.empty() && !arg.starts_with('-') && command.url.empty()) {
            command.url = AsUrl(arg);
        } else {
            return std::nullopt;
        }
    }
    return command.dump && !command.url.empty() ? std::optional{command} : std::nullopt;
}

void LoadAndDump(HeadlessHost& host, const Command& command) {
    const HeadlessWindow* window = host.started() ? host.OpenWindow() : nullptr;
    if (!window)
        return host.errors.push_back("cannot start the engine");
    const bool asked = TBrowser_OpenUrl(host.engine(), window->window, command.url);
    // A page that did not come to rest gets no extra second for its timers, but is still dumped.
    if (host.RunUntilIdle())
        host.Advance(kMillisPerSecond);
    // Added only when nothing else was recorded, so an error already reported stands alone.
    if (!asked && host.errors.empty())
        host.errors.push_back("not a URL: " + command.url);
    // The page may have closed its own window in favour of another.
    command.dump->write(*host.windows().front().window->topFrame, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Command> command = ParseCommand({argv + 1, argv + argc});
    if (!command) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    HeadlessHost host{command->options};
    host.onDialog = [](const std::string& dialog) { std::cout << dialog << std::endl; };
    LoadAndDump(host, *command);
    for (const std::string& error : host.errors)
        std::cerr << "pagedump: " << error << '\n';
    return host.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
