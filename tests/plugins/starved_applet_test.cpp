// An applet page whose virtual machine runs out of memory at one allocation of its set-up, its
// boot or the applet's first moments, each in turn: the applet says so, or the page shows why it
// did not start, and the browser goes on and boots the machine afresh on the next page.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "libjava/kernel/vm/memory/allocation_failure.h"
#include "platform/testing.h"
#include "tests/plugins/applet_page_fixture.h"

namespace {

namespace user = platform::testing;

// How many allocations set-up, boot and the applet's first moments take, as counted with the
// variable at 0; the sweep goes a little beyond so that growth of the library is still covered.
constexpr uint64_t kAllocationsCounted = 3'400;
// Every allocation in turn takes too long for a test run; a run by hand sets the stride to 1.
constexpr const char* kStrideVariable = "BRIMLARK_TEST_ALLOCATION_STRIDE";
constexpr uint64_t kDefaultStride = 197;
// A run whose applet neither reports nor shows an error within this time has stalled.
constexpr int kRunMillis = 5'000;
// The applet frame's grey, which shows while the applet has not covered it.
constexpr platform::Color kFrame = 0x9c9a9c;

uint64_t Stride() {
    const char* value = std::getenv(kStrideVariable);
    const uint64_t stride = value ? std::strtoull(value, nullptr, 10) : 0;
    return stride > 0 ? stride : kDefaultStride;
}

class StarvedApplet : public AppletPageTest {
protected:
    void SetUp() override {
        InstallPlugin();
        ServeAppletClass("/StarvedApplet.class", "StarvedApplet");
        ServeAppletClass("/StarvedApplet$1.class", "StarvedApplet$1");
        server.Serve("/plain.html", HttpReply::Ok("<p>plain"));
        Start();
    }
    void TearDown() override { unsetenv(kFailAllocationVariable); }

    /// Opens the applet's page with the `failing` allocation armed and answers what came of it:
    /// the applet's report, "refused" when the machine or its applet manager did not come up
    /// and the plug-in refused the applet, "frame" when the applet frame still shows why the
    /// applet is not there, or "stalled" when the page shows nothing of it and the plug-in
    /// still waits for an applet that will never come.
    std::string Run(uint64_t failing) {
        const std::string run = std::to_string(failing);
        setenv(kFailAllocationVariable, run.c_str(), 1);
        const std::string report = "/report/" + run, page = "/starved" + run + ".html";
        server.Serve(report, HttpReply::Ok("ok", "text/plain"));
        server.Serve(page, HttpReply::Ok("<applet code=StarvedApplet width=40 height=40>"
                                         "<param name=report value=" +
                                         server.Url(report) + "></applet>"));
        Open(server.Url(page));
        std::string outcome;
        const auto refused = [this] {
            const auto& instances = JavaPlugin().instances;
            return instances.empty() || !instances[0]->npp.pdata;
        };
        const bool ended = user::RunUntil(
            [&] {
                for (const HttpRequest& request : server.Requests()) {
                    if (request.target == report)
                        outcome = request.body;
                }
                return !outcome.empty() || refused();
            },
            kRunMillis);
        if (outcome.empty())
            outcome = ended ? "refused" : BoundsOf(Shot(), kFrame).empty() ? "stalled" : "frame";
        Open(server.Url("/plain.html"));
        EXPECT_EQ(JavaPlugin().info.module, nullptr) << failing << ": the plug-in was unloaded";
        return outcome;
    }
};

// What the applet, or the browser for it, may say when memory ran out, by the first line.
bool Expected(std::string_view outcome) {
    // A class whose initialiser ran out of memory on another thread stays unusable, as Java's
    // rules for a failed initialiser say.
    constexpr std::string_view kOutcomes[] = {
        "ok", "OutOfMemoryError", "raised java.lang.NoClassDefFoundError", "refused", "frame",
    };
    const std::string_view firstLine = outcome.substr(0, outcome.find_first_of("\r\n"));
    return std::find(std::begin(kOutcomes), std::end(kOutcomes), firstLine) != std::end(kOutcomes);
}

TEST_F(StarvedApplet, SaysSoOrFailsToStartWhereverMemoryRunsOutAndTheNextPageBootsAfresh) {
    std::map<std::string, int> outcomes;
    for (uint64_t failing = 1; failing <= kAllocationsCounted; failing += Stride()) {
        const std::string outcome = Run(failing);
        outcomes[outcome.substr(0, outcome.find_first_of("\r\n"))]++;
        EXPECT_TRUE(Expected(outcome)) << failing << ": " << outcome;
    }
    for (const auto& [outcome, count] : outcomes)
        std::printf("%s: %d\n", outcome.c_str(), count);
    // The failure is gone with its machine: counting alone, the applet works.
    EXPECT_EQ(Run(0), "ok");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
