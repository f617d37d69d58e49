// The engine as a host drives it: start, one page over a real socket, tear-down.
#include <gmock/gmock.h>

#include "core/host/entry_points.h"
#include "tests/support/hex.h"
#include "tests/support/http_test_server.h"
#include "tools/headless/box_dump.h"
#include "tools/headless/host.h"

namespace {

using testing::HasSubstr;

// Whole runs of a host are made here, from start to tear-down, and the memory in use must
// afterwards be what it was before. The first test makes one plain run and checks its text. The
// others make a clean run to count its allocations, then repeat it once for each of them with that
// one failing. The helpers own the host, so all it holds must be given back by the time they
// return.
constexpr std::string_view kPage = "<title>Greeting</title><p>Hello, <a href=next.html>world</a>";

/// One whole run of a host; false when it could not start or open its window.
bool LoadOnce(const std::string& url, std::string* text = nullptr) {
    // The host is a local object, so each way out of this function tears it down. The text is
    // therefore copied out before the return.
    HeadlessHost host;
    HeadlessWindow* window = host.started() ? host.OpenWindow() : nullptr;
    if (!window)
        return false;
    if (!TBrowser_OpenUrl(host.engine(), window->window, url))
        return false;
    host.RunUntilIdle();
    if (text)
        *text = DumpText(*window->window->topFrame);
    return true;
}

TEST(StartUp, LoadsAPageFromTheNetworkAndGivesBackAllItsMemory) {
    HttpTestServer server;
    server.Serve("/a.html", HttpReply::Ok(kPage));
    // Taken when the server is set up but no host exists yet, so that only what the run leaves
    // behind makes a difference.
    const size_t before = TMem_BytesInUse();
    std::string text;
    ASSERT_TRUE(LoadOnce(server.Url("/a.html"), &text));
    EXPECT_EQ(text, "Hello, world\n");
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(TMem_BytesInUse(), before);
}

TEST(StartUp, SurvivesAnyOneAllocationFailing) {
    HttpTestServer server;
    server.Serve("/a.html", HttpReply::Ok(kPage));
    const std::string url = server.Url("/a.html");
    const size_t before = TMem_BytesInUse();
    // The counter keeps growing, so a run's share is a difference: from 100 before to 350 after
    // would be 250 allocations, and n would go from 1 to 250.
    const uint64_t start = TMem_AllocationCount();
    ASSERT_TRUE(LoadOnce(url));
    const uint64_t allocations = TMem_AllocationCount() - start;
    // With a count of zero the loop below would not run at all and the test would pass without
    // trying anything.
    ASSERT_GT(allocations, 0u);
    for (uint64_t n = 1; n <= allocations; ++n) {
        TMem_FailAllocation(n);
        // The result is ignored on purpose: with an allocation missing, the run may fail or get
        // by, and only the memory it leaves behind counts.
        LoadOnce(url);
        // Switched off before the check and the next round, since a run that ended early may not
        // have reached allocation n.
        TMem_FailAllocation(0);
        ASSERT_EQ(TMem_BytesInUse(), before) << "after failing allocation " << n;
    }
}

/// Framesets, a second page, and Back to the frameset.
bool BrowseFramesAndGoBack(const HttpTestServer& server) {
    HeadlessHost host;
    HeadlessWindow* window = host.started() ? host.OpenWindow() : nullptr;
    if (!window)
        return false;
    // Each page is loaded to the end before the next is opened, so that the frameset is a complete
    // entry in the history when Back returns to it.
    for (const char* path : {"/frames.html", "/b.html"}) {
        if (!TBrowser_OpenUrl(host.engine(), window->window, server.Url(path)))
            return false;
        host.RunUntilIdle();
    }
    TWindow_HistoryGo(host.engine(), window->window, -1);
    host.RunUntilIdle();
    return true;
}

TEST(StartUp, SurvivesAnyOneAllocationFailingAmongFramesAndHistory) {
    HttpTestServer server;
    server.Serve("/frames.html",
                 HttpReply::Ok("<frameset rows=40%,*><frame src=a.html><frame src=b.html>"
                               "</frameset>"));
    server.Serve("/a.html", HttpReply::Ok(kPage));
    server.Serve("/b.html", HttpReply::Ok("<form><input value=text></form><p>second"));
    const size_t before = TMem_BytesInUse();
    const uint64_t start = TMem_AllocationCount();
    ASSERT_TRUE(BrowseFramesAndGoBack(server));
    const uint64_t allocations = TMem_AllocationCount() - start;
    for (uint64_t n = 1; n <= allocations; ++n) {
        TMem_FailAllocation(n);
        BrowseFramesAndGoBack(server);
        TMem_FailAllocation(0);
        // Stops at the first leak, because the later rounds compare with the same starting value
        // and would fail as well.
        ASSERT_EQ(TMem_BytesInUse(), before) << "after failing allocation " << n;
    }
}

/// Two pixels each, black and white.
const std::string kGif =
    FromHex("47494638396102000100800000000000ffffff2c0000000002000100000202440a003b");
const std::string kPng = FromHex(
    "89504e470d0a1a0a0000000d49484452000000020000000108020000007b40e8dd0000000f4944415408d763"
    "6060f8cff09f0100060101ffa28f11d90000000049454e44ae426082");

/// A page that uses a little of everything: sheets, images, forms, timers, inline frames, scripts.
bool LoadARichPage(const HttpTestServer& server, std::string* boxes = nullptr) {
    HeadlessHost host;
    HeadlessWindow* window = host.started() ? host.OpenWindow() : nullptr;
    if (!window || !TBrowser_OpenUrl(host.engine(), window->window, server.Url("/rich.html")))
        return false;
    host.RunUntilIdle();
    // Being idle does not move the clock; the blinking text and the marquee need time to pass
    // before their timers do any work.
    host.Advance(kMillisPerSecond);
    if (boxes)
        *boxes = DumpBoxes(*window->window->topFrame);
    return true;
}

TEST(StartUp, SurvivesAnyOneAllocationFailingOnARichPage) {
    HttpTestServer server;
    // The parts depend on each other: a.css is reached both by the link and through b.css, and the
    // inline script writes a variable that a.js must have set before.
    server.Serve("/rich.html",
                 HttpReply::Ok("<title>Rich</title><link rel=stylesheet href=a.css>"
                               "<style>@import 'b.css'; p{color:green}</style>"
                               "<script src=a.js></script>"
                               "<body onload=\"document.forms[0].q.value += ' loaded'\">"
                               "<p>Text <b>bold</b> <blink>blink</blink> <img src=no.gif alt=x>"
                               "<img src=a.gif width=4><img src=a.png>"
                               "<script>document.write('<i>' + greeting + '</i>')</script>"
                               "<marquee>news</marquee><iframe src=a.html width=80 height=40>"
                               "</iframe><form><input name=q value=v><select name=s><option>1"
                               "<option selected>2</select><textarea>t</textarea></form>"
                               "<p><a href=#end>end</a><script>for (var i = 0; i < 2; i++)"
                               " switch (i) { case 1: document.title = 'T' + [i].length; }"
                               "</script>"));
    server.Serve("/a.css", HttpReply::Ok("p{margin:3px}", "text/css"));
    server.Serve("/b.css", HttpReply::Ok("@import 'a.css'; b{color:red}", "text/css"));
    server.Serve("/a.js",
                 HttpReply::Ok("var greeting = 'hi' + [1, 2].join();", "application/x-javascript"));
    server.Serve("/a.gif", HttpReply::Ok(kGif, "image/gif"));
    server.Serve("/a.png", HttpReply::Ok(kPng, "image/png"));
    server.Serve("/a.html", HttpReply::Ok(kPage));
    const size_t before = TMem_BytesInUse();
    const uint64_t start = TMem_AllocationCount();
    std::string boxes;
    ASSERT_TRUE(LoadARichPage(server, &boxes));
    // Both images are 2x1 pixels. The GIF has only a width of 4, so its height doubles to 2; the
    // PNG keeps its size and starts at 121 + 4 = 125. Their bottoms meet, at 27 + 2 and 28 + 1.
    EXPECT_THAT(boxes, HasSubstr("image 121,27 4x2\n        image 125,28 2x1\n"));
    // This text is in a.html only, so it shows that the inline frame was loaded and laid out.
    EXPECT_THAT(boxes, HasSubstr("\"Hello, \""));
    // Joining [1, 2] gives "1,2", which a.js puts after "hi"; the text gets here only if both
    // scripts ran in order.
    EXPECT_THAT(boxes, HasSubstr("\"hi1,2\""));
    const uint64_t allocations = TMem_AllocationCount() - start;
    for (uint64_t n = 1; n <= allocations; ++n) {
        TMem_FailAllocation(n);
        LoadARichPage(server);
        TMem_FailAllocation(0);
        ASSERT_EQ(TMem_BytesInUse(), before) << "after failing allocation " << n;
    }
}

}  // namespace
