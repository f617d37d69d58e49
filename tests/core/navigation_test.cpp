// Loads that stop, are refused or bring nothing leave the page usable; closing a window settles
// every question that it left open.
#include <gtest/gtest.h>

#include "core/browser.h"
#include "core/host/message_queue.h"
#include "core/window.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

// Most tests here start a load from this page, cut it short in one way or another, and then click
// the second link to prove that the window still reacts. The shared ending needs the start page to
// be shown still and next.html to be on the site. The other tests cover questions left open by a
// closed window, unload after a stop, an unknown scheme and the scroll position after a reload.
constexpr std::string_view kStartPage =
    "<p><a id=away href=away.html>away</a> <a id=next href=next.html>next</a>";

/// Clicks "next" on the start page, which must still be shown and react.
void ExpectTheNextLinkLoads(TestPage& page) {
    // A fatal assertion leaves only this helper, which is enough here: the link is not clicked on
    // a wrong page.
    ASSERT_EQ(page.url(), MemorySite::UrlOf("index.html"));
    EXPECT_EQ(page.window().activeLoads, 0) << "the window still looks busy";
    page.Click("next");
    EXPECT_EQ(page.url(), MemorySite::UrlOf("next.html"));
    EXPECT_EQ(DumpText(page.frame()), "next page\n");
}

TEST(Navigation, TheNextLinkLoadsAfterAStoppedLoad) {
    TestPage page;
    page.site.Add("next.html", "<p>next page");
    page.site.Add("away.html", "<p>far away").stallAt = 0;
    page.Load(kStartPage);
    TWindow_PointerDown(page.engine(), &page.frame(), 5, 5);
    TBrowser_SendInput(page.engine(), &page.window(),
                       {.code = InputCode::PointerUp, .frame = &page.frame(), .x = 5, .y = 5});
    page.host.RunUntil([&] { return page.site.requests.size() == 1; });
    TWindow_Stop(page.engine(), &page.window());
    // The loop runs once more after the stop, so that whatever the stop left to do is done before
    // the next click.
    page.Run();
    ExpectTheNextLinkLoads(page);
}

TEST(Navigation, TheNextLinkLoadsAfterARefusedLoad) {
    TestPage page;
    page.site.Add("next.html", "<p>next page");
    page.site.Add("away.html", "<p>far away");
    page.Load(kStartPage);
    bool refused = false;
    page.host.onMessage = [&](THostMsg& msg) {
        // Only the first load request is refused. For others the callback returns false, which
        // leaves them to the host, so the later load of next.html goes through.
        if (msg.kind != HostMsg_LoadRequest || refused)
            return false;
        refused = true;
        return TBrowser_ReplyHostMsg(page.engine(), msg, {.accepted = false});
    };
    // The record is emptied so that the check below sees only what the click on "away" asked for.
    page.site.requests.clear();
    page.Click("away");
    EXPECT_TRUE(refused);
    EXPECT_TRUE(page.site.requests.empty());
    ExpectTheNextLinkLoads(page);
}

TEST(Navigation, TheNextLinkLoadsAfterAnUnansweredLoadRequest) {
    TestPage page;
    page.site.Add("next.html", "<p>next page");
    page.Load(kStartPage);
    bool dropped = false;
    // The first load request returns true and sets the flag; the next one finds it set and returns
    // false. Messages of other kinds stop at the comparison and leave the flag alone.
    page.host.onMessage = [&](THostMsg& msg) {
        // Freed without an answer.
        return msg.kind == HostMsg_LoadRequest && !std::exchange(dropped, true);
    };
    page.Click("away");
    EXPECT_TRUE(dropped);
    ExpectTheNextLinkLoads(page);
}

TEST(Navigation, TheNextLinkLoadsAfterNoContent) {
    TestPage page;
    page.site.Add("next.html", "<p>next page");
    // Status 204 means that the reply has no content, so the old page has to stay, as its text
    // below shows.
    page.site.Add("away.html", "").status = 204;
    page.Load(kStartPage);
    page.Click("away");
    EXPECT_EQ(DumpText(page.frame()), "away next\n");
    ExpectTheNextLinkLoads(page);
}

TEST(Navigation, TheNextLinkLoadsAfterContentThatNothingShows) {
    TestPage page;
    page.site.Add("next.html", "<p>next page");
    page.site.Add("away.html", "PK", "application/zip");
    page.Load(kStartPage);
    page.Click("away");
    EXPECT_EQ(page.host.errors.back(),
              "content of this type cannot be shown: " + MemorySite::UrlOf("away.html"));
    ExpectTheNextLinkLoads(page);
}

int abandoned = 0;

// The message is tied to a window, which lets a close pick out its own questions from the queue
// that all windows of the engine share.
THostMsg CountedQuestion(TWindow& window) {
    constexpr auto kQuestion = static_cast<THostMsgKind>(HostMsg_FirstCustom);
    THostMsg msg = THostMsg_About(window, kQuestion);
    msg.abandon = [](THostMsg&) { ++abandoned; };
    return msg;
}

TEST(Navigation, ClosingAWindowAbandonsEachOfItsQuestionsOnce) {
    TestPage page{"<p>first window"};
    HeadlessWindow* second = page.host.OpenWindow();
    ASSERT_NE(second, nullptr);
    TWindow& window = *second->window;
    abandoned = 0;
    for (int i = 0; i < 3; ++i) {
        THostMsg msg = CountedQuestion(window);
        ASSERT_TRUE(TBrowser_PostHostMsg(page.engine(), msg));
    }
    // A question about the first window waits in the same queue and must outlive the close of the
    // second.
    THostMsg other = CountedQuestion(page.window());
    ASSERT_TRUE(TBrowser_PostHostMsg(page.engine(), other));
    // The closing window also has two close requests and a load pending. The count of 1 after the
    // close shows that nothing of its own stays queued, neither these nor the three questions.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(TBrowser_PostCloseWindow(page.engine(), nullptr, window, CloseReason::User));
    ASSERT_TRUE(TBrowser_OpenUrl(page.engine(), &window, MemorySite::UrlOf("index.html")));

    page.host.CloseWindow(*second);
    EXPECT_EQ(abandoned, 3);
    ASSERT_EQ(TBrowser_GetHostMsgCount(page.engine()), 1);
    THostMsg left;
    ASSERT_TRUE(TBrowser_TakeHostMsg(page.engine(), 0, left));
    EXPECT_EQ(left.window, &page.window());
    THostMsg_Free(left);
    EXPECT_EQ(abandoned, 4);
    // A message that was freed can be freed again: its abandon callback ran the first time, so the
    // count stays at 4.
    THostMsg_Free(left);
    EXPECT_EQ(abandoned, 4);
}

}  // namespace

namespace {

TEST(Navigation, APageThatWasStoppedStillHearsUnloadWhenLeft) {
    TestPage page;
    page.site.Add("next.html", "<p>next page");
    page.Load("<body onunload=\"alert('bye')\"><p><a id=next href=next.html>next</a>");
    // The page is already loaded when the stop arrives, so the stop must not cost it its unload
    // handler. The list with a single "bye" shows that the handler ran exactly once.
    TWindow_Stop(page.engine(), &page.window());
    page.Run();
    page.Click("next");
    EXPECT_EQ(page.url(), MemorySite::UrlOf("next.html"));
    EXPECT_EQ(page.alerts(), std::vector<std::string>{"bye"});
}

}  // namespace

namespace {

TEST(Navigation, AnAddressOfAnUnknownSchemeIsReportedAndLoadsNothing) {
    TestPage page{"<p>staying"};
    page.host.errors.clear();
    EXPECT_FALSE(TBrowser_OpenUrl(page.engine(), &page.window(), "nosuch:place"));
    // The call has already failed; the loop runs to show that no load or second error follows
    // later.
    page.Run();
    EXPECT_EQ(page.host.errors, std::vector<std::string>{"unknown URL scheme: nosuch:place"});
    EXPECT_EQ(page.url(), MemorySite::UrlOf("index.html"));
    EXPECT_EQ(page.window().activeLoads, 0);
}

TEST(Navigation, AReloadKeepsTheScrollPosition) {
    TestPage page;
    std::string html;
    for (int i = 0; i < 80; ++i)
        html += "<p>line " + std::to_string(i);
    page.Load(html);
    TFrame_ScrollTo(page.frame(), 0, 300);
    // Makes sure that the 80 paragraphs are tall enough for this offset. On a shorter page the
    // scroll would be cut back and the last check would mean little.
    ASSERT_EQ(page.view().scrollY, 300);
    page.site.requests.clear();
    EXPECT_TRUE(TWindow_Reload(page.engine(), &page.window(), true));
    page.Run();
    // The request proves that the page was really fetched again, so the offset was carried over to
    // the new load and not just left untouched.
    EXPECT_EQ(page.site.requestedNames(), std::vector<std::string>{"index.html"});
    EXPECT_EQ(page.view().scrollY, 300);
}

}  // namespace
