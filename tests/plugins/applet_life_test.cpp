// Applets that live on a page: they animate from threads of their own while the page scrolls,
// they are stopped and destroyed when the page is left, even when one of them never returns from
// its stop, and going back boots a new virtual machine for them.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/app/page_wnd.h"
#include "shell/frame/command_ids.h"
#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

namespace user = platform::testing;
using Clock = std::chrono::steady_clock;

// PulseApplet fills itself with its colour and sweeps a bar of another across it every 40 ms.
struct Pulse {
    platform::Color colour;
    platform::Color bar;
};
// The four colours differ from one another, which lets Where tell the applets apart. A pixel of
// one of them elsewhere on the page would stretch the bounds it finds.
constexpr Pulse kLeft{0xff0000, 0xffff00};
constexpr Pulse kRight{0x00ff00, 0x00ffff};
constexpr int kScrollStep = 12;
// Ten steps of 12 px scroll 120 px in all, less than the 140 px spacer above the applets in
// a.html, so neither applet leaves the view at the top.
constexpr int kScrollSteps = 10;
// At one bar step every 40 ms, 300 ms spans about seven steps, enough for two shots to differ.
constexpr int kStepMs = 300;
/// Well above what two small animations cost, well below a core kept busy.
constexpr double kMostOfACore = 0.75;
/// The plug-in waits 5 s for an applet that does not stop; the rest is the page's own load.
constexpr auto kLongestLeave = std::chrono::seconds{8};

// Matching both colours keeps the bounds at the applet's full size wherever the bar stands. With
// the fill colour alone, a bar at an edge would make the applet look narrower.
platform::Rect Where(const platform::Picture& shot, Pulse pulse) {
    return BoundsWhere(shot,
                       [pulse](platform::Color c) { return c == pulse.colour || c == pulse.bar; });
}

// Lists the area row by row, so two lists taken from the same area compare pixel for pixel.
std::vector<platform::Color> Pixels(const platform::Picture& shot, const platform::Rect& area) {
    std::vector<platform::Color> pixels;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            pixels.push_back(ColorAt(shot, x, y));
    }
    return pixels;
}

// Sums user and system time over all threads of this process, so the result can grow faster than
// the wall clock. Only the difference between two calls is of use.
double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // 2 s and 500000 µs give 2.5.
    const auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The condition never holds, so RunUntil ends only at its limit of `ms`; its result says nothing
// here and is dropped.
void RunFor(int ms) {
    (void)user::RunUntil([] { return false; }, ms);
}

class AppletLife : public AppletPageTest {
protected:
    // The plug-in and the served pages are in place before Start(); each test then opens a.html
    // itself.
    void SetUp() override {
        InstallPlugin();
        server.Serve(
            "/life/PulseApplet.class",
            HttpReply::Ok(ReadWholeFile(std::string{APPLET_CLASS_DIR} + "/PulseApplet.class"),
                          "application/octet-stream"));
        server.Serve("/life/report", HttpReply::Ok("ok", "text/plain"));
        // The space between the two tags keeps a gap between the applets, and the 2000 px block
        // below gives the page enough height to scroll.
        server.Serve("/life/a.html",
                     HttpReply::Ok("<body style='margin:4px'><div style='height:140px'></div>" +
                                   Tag("left", kLeft, false) + " " + Tag("right", kRight, true) +
                                   "<div style='height:2000px'></div>"));
        server.Serve("/life/b.html", HttpReply::Ok("<p>plain"));
        Start();
    }

    static std::string Hex(platform::Color colour) {
        // Six digits and the closing null take seven bytes, so a colour must not exceed 0xffffff.
        // The padding keeps leading zeros: 0x00ff00 becomes "00ff00".
        char text[8];
        std::snprintf(text, sizeof text, "%06x", colour);
        return text;
    }

    static std::string Tag(const std::string& name, Pulse pulse, bool hangs) {
        return "<applet code=PulseApplet width=96 height=60><param name=name value=" + name +
               "><param name=colour value=" + Hex(pulse.colour) +
               "><param name=bar value=" + Hex(pulse.bar) + ">" +
               (hangs ? "<param name=hang value=yes>" : "") + "</applet>";
    }

    /// What the applets have reported, in order.
    std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        for (const HttpRequest& request : server.Requests()) {
            // The method goes in front of the body, so a report sent in any way but POST does not
            // match in CountOfReport.
            if (request.target == "/life/report")
                reports.push_back(request.method + " " + request.body);
        }
        return reports;
    }

    // Counts whole, exact matches over everything the server has received since the test began, so
    // the counts add up across visits.
    int CountOfReport(const std::string& report) {
        const std::vector<std::string> reports = Reports();
        return static_cast<int>(std::count(reports.begin(), reports.end(), "POST " + report));
    }

    /// Until both applets show.
    void AwaitBoth() {
        EXPECT_TRUE(user::RunUntil([&] {
            // One shot serves both checks, so both applets must be visible at the same moment.
            const platform::Picture shot = Shot();
            return !Where(shot, kLeft).empty() && !Where(shot, kRight).empty();
        })) << "both applets drew";
    }

    /// Both applets' pixels change over a while.
    void ExpectBothAnimate(const char* when) {
        const platform::Picture before = Shot();
        RunFor(kStepMs);
        const platform::Picture after = Shot();
        for (const Pulse pulse : {kLeft, kRight}) {
            const platform::Rect area = Where(before, pulse);
            // Equal bounds are needed before the pixels are compared, or a move would pass for
            // animation. A failure here leaves only this helper, and the calling test goes on. An
            // applet missing from both shots gets past this line but fails the next, as two empty
            // lists are equal.
            ASSERT_EQ(Where(after, pulse), area) << when;
            EXPECT_NE(Pixels(before, area), Pixels(after, area))
                << when << ": " << Hex(pulse.colour);
        }
    }
};

TEST_F(AppletLife, TwoAppletsAnimateSideBySideWhileThePageScrollsAtLittleCostOfACore) {
    Open(server.Url("/life/a.html"));
    AwaitBoth();
    const platform::Picture first = Shot();
    const platform::Rect left = Where(first, kLeft), right = Where(first, kRight);
    EXPECT_EQ(left.size(), (platform::Size{96, 60}));
    EXPECT_EQ(right.size(), (platform::Size{96, 60}));
    EXPECT_EQ(left.y, right.y) << "side by side";
    // Strictly less: at least one column of the page lies between them.
    EXPECT_LT(left.x + left.width, right.x);

    const double cpuBefore = ProcessSeconds();
    const Clock::time_point start = Clock::now();
    for (int step = 1; step <= kScrollSteps; ++step) {
        // The position is absolute, not a distance from the last one: 12, 24, and so on up to 120.
        page().OnVScroll(platform::ScrollAction::Track, step * kScrollStep);
        ExpectBothAnimate("scrolled");
        ASSERT_EQ(ScrollY(), step * kScrollStep);
        EXPECT_EQ(Where(Shot(), kLeft).y, left.y - step * kScrollStep) << "moved with the page";
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // CPU seconds per second of wall time: 0.9 s used over 3 s gives 0.3. The test's own grabs and
    // pixel scans run in this process and count too.
    const double share = (ProcessSeconds() - cpuBefore) / wall;
    std::printf("share of a core while two applets animate and the page scrolls: %.3f\n", share);
    RecordProperty("core_share_percent", static_cast<int>(share * 100));
    EXPECT_LT(share, kMostOfACore);
}

TEST_F(AppletLife, LeavingStopsAndDestroysBothInTimeThoughOneHangsAndGoingBackBootsAgain) {
    Open(server.Url("/life/a.html"));
    AwaitBoth();
    ExpectBothAnimate("first visit");

    // Both clocks are read right before Open and right after it, so the figures cover leaving the
    // page and loading b.html, and none of the checks below.
    const Clock::time_point start = Clock::now();
    const double cpuBefore = ProcessSeconds();
    Open(server.Url("/life/b.html"));
    const auto leaving = Clock::now() - start;
    const double share =
        (ProcessSeconds() - cpuBefore) / std::chrono::duration<double>(leaving).count();
    std::printf("leaving took %lld ms at %.3f of a core\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(leaving).count()),
                share);
    EXPECT_LT(leaving, kLongestLeave);
    EXPECT_LT(share, kMostOfACore) << "the wait for the hung applet sleeps";
    // Checked without any further waiting: the instances must already be gone when Open returns.
    EXPECT_TRUE(JavaPlugin().instances.empty());
    EXPECT_EQ(JavaPlugin().info.module, nullptr) << "the plug-in and its machine are gone";
    // Exactly one of each, so a repeated stop or destroy fails as well as a missing one.
    EXPECT_EQ(CountOfReport("left stop"), 1);
    EXPECT_EQ(CountOfReport("left destroy"), 1);
    EXPECT_EQ(CountOfReport("right stop"), 1);
    EXPECT_EQ(CountOfReport("right destroy"), 0) << "its stop never returned";

    Command(Command_Back);
    ASSERT_TRUE(RunUntilShown(server.Url("/life/a.html")));
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_NE(JavaPlugin().info.module, nullptr) << "loaded again";
    AwaitBoth();
    ExpectBothAnimate("after going back");
    // One start from the first visit and one from this one, since the server's list still holds
    // the earlier requests.
    EXPECT_EQ(CountOfReport("left start"), 2);
    EXPECT_EQ(CountOfReport("right start"), 2);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
