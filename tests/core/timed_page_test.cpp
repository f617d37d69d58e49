// What pages do as time passes, on a fake clock: refresh, blink, marquee; and where a fragment
// scrolls.
#include <gtest/gtest.h>

#include "core/document.h"
#include "core/frame.h"
#include "tests/support/test_page.h"

namespace {

/// Where text that holds `text` is drawn in the view, or nothing.
std::optional<TRect> TextAt(TestPage& page, std::string_view text) {
    // The first match in drawing order wins, and the result is the place of the whole piece of
    // text, not of the words searched for.
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::Text && op.text.find(text) != std::string::npos)
            return op.rect;
    }
    return std::nullopt;
}

TEST(TimedPage, MetaRefreshLoadsItsTargetWhenItsTimeIsUp) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    page.Load("<meta http-equiv=refresh content=\"2; url=next.html\"><p>waiting");
    // The refresh is due at 2000 ms: the clock stops at 1990, just short of it, and then at 2010,
    // just past it.
    page.Advance(1990);
    EXPECT_EQ(page.url(), MemorySite::UrlOf("index.html"));
    page.Advance(20);
    EXPECT_EQ(page.url(), MemorySite::UrlOf("next.html"));
}

TEST(TimedPage, AHugeRefreshDelayWaitsRatherThanFiringAtOnce) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    // In milliseconds this is 4,294,968,000, which is 704 more than 32 bits can count. A delay
    // that wrapped around would fire after 704 ms, well within the ten seconds below.
    page.Load("<meta http-equiv=refresh content=\"4294968; url=next.html\"><p>waiting");
    page.Advance(10 * kMillisPerSecond);
    EXPECT_EQ(page.url(), MemorySite::UrlOf("index.html"));
}

TEST(TimedPage, BlinkingTextHidesAndShowsInTurn) {
    TestPage page{"<p><blink>flash</blink> steady"};
    ASSERT_TRUE(TextAt(page, "flash"));
    EXPECT_FALSE(page.document().flags.has(DocumentFlag::BlinkPhase));
    page.Advance(1500);
    EXPECT_TRUE(page.document().flags.has(DocumentFlag::BlinkPhase));
    // The clock is now at 2300 ms. The phase was set at 1500 and is clear again here, so the text
    // has been hidden and shown once.
    page.Advance(800);
    EXPECT_FALSE(page.document().flags.has(DocumentFlag::BlinkPhase));
    EXPECT_TRUE(TextAt(page, "steady"));
}

TEST(TimedPage, AMarqueeMovesItsText) {
    TestPage page{"<marquee>moving</marquee>"};
    // It comes in from the right.
    EXPECT_FALSE(TextAt(page, "moving"));
    page.Advance(kMillisPerSecond);
    const std::optional<TRect> before = TextAt(page, "moving");
    ASSERT_TRUE(before);
    page.Advance(kMillisPerSecond / 2);
    const std::optional<TRect> after = TextAt(page, "moving");
    ASSERT_TRUE(after);
    // A smaller x means that the text moved to the left.
    EXPECT_LT(after->x, before->x);
}

TEST(TimedPage, TextInMarqueesInsideEachOtherShows) {
    TestPage page{
        "<marquee behavior=alternate><marquee behavior=alternate>deep</marquee></marquee>"};
    page.Advance(kMillisPerSecond);
    EXPECT_TRUE(TextAt(page, "deep"));
}

TEST(TimedPage, AMarqueeThatWaitsToBeSeenStartsWhenTheOneAroundItBringsItIntoView) {
    TestPage page;
    // Set before the load, so that it already holds when the marquees are created.
    page.host.Set(Setting::MarqueeStartsInView, true);
    page.Load("<marquee behavior=alternate><marquee behavior=alternate>deep</marquee></marquee>");
    page.Advance(kMillisPerSecond);
    EXPECT_TRUE(TextAt(page, "deep"));
}

TEST(TimedPage, AMarqueeRepaintsOnlyWhereItCanShowSomething) {
    TestPage page{"<marquee width=100>shown</marquee><marquee style=\"width:0\">hidden</marquee>"};
    // The first marquee's row ends where the second's begins, under the page's margin of 2.
    constexpr int kSecondRowTop = 2 + 10;
    constexpr int kFocusFrameReach = 3;
    // Drops what the load itself repainted, leaving only what the marquees cause.
    page.page().invalidated.clear();
    page.Advance(kMillisPerSecond);
    const std::vector<TRect>& repainted = page.page().invalidated;
    // Without this check an empty list would pass the loop below.
    EXPECT_FALSE(repainted.empty());
    // The limit is 12 + 3 = 15, while the hidden marquee's row starts at 12, so repainting the
    // whole of a row as tall as the first, down to 22, would fail.
    for (const TRect& rect : repainted)
        EXPECT_LE(rect.bottom(), kSecondRowTop + kFocusFrameReach) << rect.y << "+" << rect.height;
}

TEST(TimedPage, AFragmentScrollsToItsAnchor) {
    TestPage page;
    // The tall block after the anchor is needed too: without enough page below it, the view could
    // not scroll far enough to bring the anchor to its top.
    page.site.Add("long.html",
                  "<div style=\"height:500px\"></div><p><a name=there>there</a>"
                  "<div style=\"height:1000px\"></div>");
    page.Open("long.html#there");
    // Under the page's margin of 2 and the paragraph's of 10.
    EXPECT_EQ(page.view().scrollY, 500 + 2 + 10);
    EXPECT_EQ(TextAt(page, "there")->y, 0);
}

}  // namespace
