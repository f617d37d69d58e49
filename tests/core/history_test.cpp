// Back and Forward over whole pages and over single frameset cells.
#include <gtest/gtest.h>

#include <string>

#include "core/frame.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

// Sixty lines make the page taller than its window, so that there is something to scroll. The link
// and the field come first, where tests can reach them.
std::string LongPage(std::string_view word) {
    std::string html = "<p>" + std::string{word} + " <a id=next href=second.html>on</a><input>";
    for (int i = 0; i < 60; ++i)
        html += "<p>line " + std::to_string(i);
    return html;
}

// Between the cells lie borders of 6 pixels, which a page cannot change: the stars share
// 400 - 100 - 2 x 6.
TEST(Frameset, SharesTheWidthBetweenFixedAndStarColumns) {
    TestPage page{{.size = {400, 320}}};
    for (const char* name : {"a.html", "b.html", "c.html"})
        page.site.Add(name, "<p>cell");
    page.Load(
        "<frameset cols=100,*,2*><frame name=a src=a.html><frame name=b src=b.html>"
        "<frame name=c src=c.html></frameset>");
    // The stars share 288 pixels in three parts of 96. So b starts at 100 + 6 = 106 with 96, and c
    // at 106 + 96 + 6 = 208 with 192.
    const struct {
        const char* name;
        int left, width;
    } cells[] = {{"a", 0, 100}, {"b", 106, 96}, {"c", 208, 192}};
    for (auto [name, left, width] : cells) {
        const TRect bounds = page.page(&page.frame(name)).bounds;
        EXPECT_EQ(bounds.x, left) << name;
        EXPECT_EQ(bounds.width, width) << name;
    }
}

TEST(History, BackReloadsOnlyTheNavigatedCellWithItsScrollAndFormText) {
    TestPage page;
    page.site.Add("left.html", "<p>left side");
    page.site.Add("first.html", LongPage("first"));
    page.site.Add("second.html", "<p>second page");
    page.Load(
        "<frameset cols=50%,*><frame name=left src=left.html><frame name=main src=first.html>"
        "</frameset>");
    TFrame& main = page.frame("main");
    page.control(0, &main).text = "typed words";
    TFrame_ScrollTo(main, 0, 120);
    // Reads the position back instead of trusting 120, since a scroll may be limited by the page's
    // length. The check after it makes sure that there is a position to restore at all.
    const TPoint scrolled = TFrame_GetScrollPosition(main);
    ASSERT_GT(scrolled.y, 0);

    page.Click("next", &main);
    ASSERT_EQ(page.url(&page.frame("main")), MemorySite::UrlOf("second.html"));
    // Forgets the requests made so far, so that the list below holds just what going back asked
    // for: the navigated cell, not its neighbour.
    page.site.requests.clear();
    page.Go(-1);

    // Looks the frame up again by name rather than using the earlier reference across the
    // navigation.
    TFrame& back = page.frame("main");
    EXPECT_EQ(page.url(&back), MemorySite::UrlOf("first.html"));
    EXPECT_EQ(page.site.requestedNames(), std::vector<std::string>{"first.html"});
    EXPECT_EQ(TFrame_GetScrollPosition(back).y, scrolled.y);
    EXPECT_EQ(page.control(0, &back).text, "typed words");
    EXPECT_EQ(page.url(&page.frame("left")), MemorySite::UrlOf("left.html"));
}

}  // namespace

namespace {

/// Pages p0.html ... that each link to the next.
TestPage& Visit(TestPage& page, int count) {
    // Opens the pages one after another, so the history ends with `count` entries, if its length
    // allows, and the last page is shown.
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i) + ".html";
        page.site.Add(name, "<p>page " + std::to_string(i));
        page.Open(name);
    }
    return page;
}

// Cuts off the part of the URL that all pages of the site share, leaving the file name.
std::string Shown(TestPage& page) {
    return page.url().substr(MemorySite::UrlOf("").size());
}

TEST(History, GoesAsFarAsThereAreEntriesAndNoFurther) {
    TestPage page;
    Visit(page, 3);
    // Each move starts where the one before it ended. A move that is too long stops at the last
    // entry in its direction: -5 from p2 shows p0, and 9 from p1 shows p2.
    const struct {
        int steps;
        const char* shown;
    } moves[] = {{0, "p2.html"}, {-5, "p0.html"}, {-1, "p0.html"}, {1, "p1.html"},
                 {9, "p2.html"}, {1, "p2.html"},  {-2, "p0.html"}};
    for (auto [steps, shown] : moves) {
        page.Go(steps);
        EXPECT_EQ(Shown(page), shown) << "after go(" << steps << ")";
        EXPECT_FALSE(page.window().history.moving);
    }
}

// With room for one entry, only the shown page is kept.
TEST(History, KeepsTheNewestEntriesUpToItsLength) {
    // Five visits with room for three keep p2, p3 and p4, so going back by 9 stops at p2.
    const struct {
        int length;
        int visits;
        int back;  ///< How far back the page then tries to go.
        const char* oldest;
    } cases[] = {{3, 5, -9, "p2.html"}, {1, 3, -1, "p2.html"}};
    for (auto [length, visits, back, oldest] : cases) {
        TestPage page;
        // The length must be set before the visits, as these are what fills the history.
        page.host.Set(Setting::HistoryLength, length);
        Visit(page, visits);
        EXPECT_EQ(page.window().history.count, length) << "length " << length;
        page.Go(back);
        EXPECT_EQ(Shown(page), oldest) << "length " << length;
    }
}

TEST(History, ANewPageAfterGoingBackDropsTheNewerEntries) {
    TestPage page;
    Visit(page, 3);
    // Back at p0, with p1 and p2 ahead. Opening another page replaces both, which leaves two
    // entries and nothing to go forward to.
    page.Go(-2);
    page.site.Add("other.html", "<p>other");
    page.Open("other.html");
    EXPECT_EQ(page.window().history.count, 2);
    page.Go(1);
    EXPECT_EQ(Shown(page), "other.html");
    page.Go(-1);
    EXPECT_EQ(Shown(page), "p0.html");
}

TEST(History, AReloadOfTheSamePageRecordsNothing) {
    TestPage page;
    Visit(page, 2);
    // This page is already shown, so the history stays at two entries rather than gaining a third.
    page.Open("p1.html");
    EXPECT_EQ(page.window().history.count, 2);
}

TEST(History, AMoveTheHostRefusesOrForgetsChangesNothingAndBackStillWorks) {
    for (const bool answer : {false, true}) {
        TestPage page;
        Visit(page, 2);
        bool asked = false;
        // Steps in at the first question about a move only; `asked` lets every later one through
        // to the usual handling. With `answer` false it claims the message and never replies,
        // otherwise it replies with a refusal.
        page.host.onMessage = [&](THostMsg& msg) {
            if (msg.kind != HostMsg_ConfirmHistoryMove || std::exchange(asked, true))
                return false;
            // Refused, or freed without an answer.
            return !answer || TBrowser_ReplyHostMsg(page.engine(), msg, {.accepted = false});
        };
        page.Go(-1);
        EXPECT_TRUE(asked);
        EXPECT_EQ(Shown(page), "p1.html");
        // A flag left set here would block the second attempt below, since a move is refused while
        // another is under way.
        EXPECT_FALSE(page.window().history.moving);
        page.Go(-1);
        EXPECT_EQ(Shown(page), "p0.html");
    }
}

TEST(History, ASecondMoveWhileTheFirstAwaitsItsAnswerIsRefused) {
    TestPage page;
    Visit(page, 3);
    THistory& history = page.window().history;
    // Called directly, without running the engine in between, so that the first move is still
    // waiting when the second is asked for.
    ASSERT_TRUE(THistory_Go(history, -1));
    EXPECT_FALSE(THistory_Go(history, -2));
    page.Run();
    // One step back from p2, so the first move was carried out; the refused one would have shown
    // p0.
    EXPECT_EQ(Shown(page), "p1.html");
}

TEST(History, FormsComeBackAsTheyWereButForPasswords) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    page.Load(
        "<form><input id=t><input type=password id=p><input type=checkbox id=c>"
        "<select id=s><option>one<option>two</select></form>");
    page.control(0).text = "some text";
    // The one value that must not return: the history restores this field empty while the others
    // get their state back.
    page.control(1).text = "secret";
    page.Click("c");
    ASSERT_TRUE(page.control(2).checked);
    page.control(3).Select(1);
    page.Open("next.html");
    page.Go(-1);
    ASSERT_EQ(Shown(page), "index.html");
    EXPECT_EQ(page.control(0).text, "some text");
    EXPECT_EQ(page.control(1).text, "");
    EXPECT_TRUE(page.control(2).checked);
    // A list of this kind starts with its first option selected, so restoring must also clear that
    // one, not merely select the second.
    EXPECT_FALSE(page.control(3).options[0].selected);
    EXPECT_TRUE(page.control(3).options[1].selected);
}

}  // namespace
