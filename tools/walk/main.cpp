// Browses a site without a screen for a long while, as a reader would: it follows links below the
// first page's folder, now and then goes Back and Forward, and prints the resident set every so
// many pages. Run under the address sanitizer, it shows what a long session leaks at exit. With
// --browser it walks in the whole browser, offscreen, with its plug-ins: applet pages then run
// their applets, and the walk says how often the applet plug-in was loaded again.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>

#include "core/frame.h"
#include "net/url.h"
#include "page/parse_job.h"
#include "tools/headless/host.h"
#include "tools/walk/browser_host.h"

namespace {

constexpr std::string_view kUsage =
    "usage: walk [--size WxH] [--pages N] [--seed N] [--browser] URL\n"
    "Follows links that stay below URL's folder, new ones first. After every fifth link it goes\n"
    "Back twice and Forward once; a page without such links sends it Back. --browser walks in\n"
    "the whole browser with its plug-ins rather than in the engine alone.\n";
constexpr int kDefaultPages = 500;
constexpr int kReportEvery = 50;
constexpr int kHistoryWalkEvery = 5;

struct Command {
    HeadlessOptions options{.fakeClock = false, .recordDrawing = false};
    int pages = kDefaultPages;
    unsigned seed = 1;
    bool browser = false;
    std::string url;
};

std::optional<Command> ParseCommand(std::span<char*> args) {
    Command command;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--size" && hasValue) {
            TSize& size = command.options.size;
            if (std::sscanf(args[++i], "%5dx%5d", &size.width, &size.height) != 2 ||
                size.width <= 0 || size.height <= 0)
                return std::nullopt;
        } else if (arg == "--pages" && hasValue) {
            command.pages = std::atoi(args[++i]);
        } else if (arg == "--seed" && hasValue) {
            command.seed = static_cast<unsigned>(std::atoi(args[++i]));
        } else if (arg == "--browser") {
            command.browser = true;
        } else if (!arg.starts_with('-') && command.url.empty()) {
            command.url = arg;
        } else {
            return std::nullopt;
        }
    }
    return command.pages > 0 && !command.url.empty() ? std::optional{command} : std::nullopt;
}

long ResidentKilobytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream{"/proc/self/statm"} >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// The URL through the last '/' of its path.
std::string FolderOf(std::string_view url) {
    return std::string{url.substr(0, url.rfind('/', url.find_first_of("?#")) + 1)};
}

std::string WithoutFragment(std::string_view url) {
    return std::string{url.substr(0, url.find('#'))};
}

/// The targets of the frame's links that lie below `folder`, other than the page itself.
std::vector<std::string> LinksBelow(const TFrame& frame, std::string_view folder) {
    std::vector<std::string> links;
    const TParseJob* job = frame.parseJobs.current;
    if (!job || !job->tree.root)
        return links;
    const TUrl base = TFrame_GetUrl(frame);
    const std::string here = WithoutFragment(TAtom_View(base));
    for (const TDocNode* node = job->tree.root; node;
         node = TDocNode_Following(*node, job->tree.root)) {
        const TElementNode* element = node->asElement();
        if (!element || element->tag != TagId::A || !element->has(AttrId::Href))
            continue;
        ScopedAtom target;
        if (TUrl_Resolve(base, element->value(AttrId::Href), nullptr, target) != Status::Ok)
            continue;
        const std::string url = WithoutFragment(TAtom_View(target));
        if (url.starts_with(folder) && url != here)
            links.push_back(url);
    }
    return links;
}

template <typename Host>
class Walk {
public:
    template <typename HostOptions>
    Walk(const Command& command, const HostOptions& options)
        : host_{options}, random_{command.seed}, folder_{FolderOf(command.url)} {}

    bool Run(const Command& command) {
        window_ = host_.started() ? host_.OpenWindow() : nullptr;
        if (!window_)
            return Fail("cannot start the engine");
        if (!Open(command.url))
            return Fail("cannot open " + command.url);
        for (int followed = 1; loads_ < command.pages; ++followed) {
            if (!FollowALink())
                return false;
            if (followed % kHistoryWalkEvery == 0 && !WalkHistory())
                return false;
        }
        std::printf(
            "%d loads of %zu pages, %d of them Back or Forward, %d dead links; %ld KB "
            "resident\n",
            loads_, seen_.size(), historyMoves_, deadLinks_, ResidentKilobytes());
        if constexpr (requires { host_.applets(); }) {
            const AppletCount& applets = host_.applets();
            std::printf(
                "%d applet pages, %d of them with their applets running; the applet "
                "plug-in loaded %d times\n",
                applets.appletPages, applets.startedPages, applets.pluginLoads);
            for (const std::string& page : notStarted_)
                host_.errors.push_back("an applet page whose applet did not start: " + page);
        }
        host_.CloseWindow(*window_);
        return Fail({});
    }

    std::vector<std::string>& errors() { return host_.errors; }

private:
    TFrame& frame() { return *window_->window->topFrame; }

    bool Fail(std::string error) {
        if (!error.empty())
            host_.errors.push_back(std::move(error));
        return host_.errors.empty();
    }

    void Settle() {
        if (host_.RunUntilIdle())
            AdvanceOnPage();
        else
            host_.errors.push_back("no rest after " + Shown());
        seen_.insert(Shown());
        if (++loads_ % kReportEvery == 0)
            std::printf("%4d loads: %ld KB resident\n", loads_, ResidentKilobytes());
        std::fflush(stdout);
    }

    /// Lets the page's timers and applets run, and notes the page when its applets did not start.
    void AdvanceOnPage() {
        if constexpr (requires { host_.applets(); }) {
            const AppletCount before = host_.applets();
            host_.Advance(kMillisPerSecond);
            const AppletCount& after = host_.applets();
            if (after.appletPages > before.appletPages && after.startedPages == before.startedPages)
                notStarted_.insert(Shown());
        } else {
            host_.Advance(kMillisPerSecond);
        }
    }

    std::string Shown() { return WithoutFragment(TAtom_View(TFrame_GetUrl(frame()))); }

    bool Open(const std::string& url) {
        const ScopedAtom referrer{TAtom_Retain(TFrame_GetUrl(frame()))};
        const size_t errorsBefore = host_.errors.size();
        if (!TBrowser_OpenUrl(host_.engine(), window_->window, url, referrer.get()))
            return false;
        Settle();
        if (IsDeadLink(url, errorsBefore))
            return true;
        trail_.resize(place_ + (trail_.empty() ? 0 : 1));
        place_ = trail_.size();
        trail_.push_back(Shown());
        return host_.errors.empty();
    }

    /// A link to a page that cannot be loaded, as a site may have, leaves its reader where they
    /// were: that is no fault of the browser's. The load's error is then dropped.
    bool IsDeadLink(const std::string& url, size_t errorsBefore) {
        const std::string failed = "cannot load " + url + ": ";
        const bool onlyThatLoad =
            host_.errors.size() > errorsBefore &&
            std::all_of(host_.errors.begin() + static_cast<ptrdiff_t>(errorsBefore),
                        host_.errors.end(),
                        [&](const std::string& error) { return error.starts_with(failed); });
        if (!onlyThatLoad || trail_.empty() || Shown() != trail_[place_])
            return false;
        host_.errors.resize(errorsBefore);
        seen_.insert(url);
        ++deadLinks_;
        return true;
    }

    /// Back and Forward must lead to the pages that the walk saw there.
    bool Go(int steps) {
        const ptrdiff_t target = static_cast<ptrdiff_t>(place_) + steps;
        if (target < 0 || target >= static_cast<ptrdiff_t>(trail_.size()))
            return Fail("nowhere to go from " + Shown());
        const std::string from = Shown();
        TWindow_HistoryGo(host_.engine(), window_->window, steps);
        ++historyMoves_;
        Settle();
        place_ = static_cast<size_t>(target);
        if (Shown() != trail_[place_])
            return Fail("going " + std::to_string(steps) + " from " + from + " led to " + Shown() +
                        ", not " + trail_[place_]);
        return host_.errors.empty();
    }

    bool WalkHistory() { return Go(-1) && Go(-1) && Go(1); }

    /// A reader more often takes a link that is new to them.
    bool FollowALink() {
        std::vector<std::string> links = LinksBelow(frame(), folder_);
        std::vector<std::string> unseen;
        std::ranges::copy_if(links, std::back_inserter(unseen),
                             [&](const std::string& link) { return !seen_.contains(link); });
        if (!unseen.empty())
            links.swap(unseen);
        if (links.empty())
            return Go(-1);
        return Open(links[std::uniform_int_distribution<size_t>{0, links.size() - 1}(random_)]);
    }

    Host host_;
    std::minstd_rand random_;
    std::string folder_;
    decltype(std::declval<Host&>().OpenWindow()) window_ = nullptr;
    int loads_ = 0;
    int historyMoves_ = 0;
    int deadLinks_ = 0;
    std::set<std::string> seen_;
    std::set<std::string> notStarted_;  ///< applet pages on which an applet was not started
    /// The pages of the window's history as the walk made it, and where it stands in them.
    std::vector<std::string> trail_;
    size_t place_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Command> command = ParseCommand({argv + 1, argv + argc});
    if (!command) {
        std::cerr << kUsage;
        return EXIT_FAILURE;
    }
    const auto walk = [&](auto& walker) {
        const bool walked = walker.Run(*command);
        for (const std::string& error : walker.errors())
            std::cerr << "walk: " << error << '\n';
        return walked ? EXIT_SUCCESS : EXIT_FAILURE;
    };
    if (command->browser) {
        Walk<BrowserHost> walker{*command, command->options.size};
        return walk(walker);
    }
    Walk<HeadlessHost> walker{*command, command->options};
    return walk(walker);
}
