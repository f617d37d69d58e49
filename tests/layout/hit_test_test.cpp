// A tap goes to what is seen on top at that place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/view.h"
#include "layout/paint/hit_test.h"
#include "tests/support/test_page.h"

namespace {

// The links lie below the first block of 500 pixels: "under" covers 0 to 100 across and 505 to 545
// down, "over" 20 to 120 and 510 to 550, and "auto" starts at 60,512. The block at the end gives
// the page more height to scroll through.
constexpr const char* kOverlapping =
    "<body style='margin:0'><div style='height:500px'>top of the page</div>"
    "<a href=under.html style='position:absolute;left:0;top:505px;width:100px;height:40px;"
    "z-index:1;display:block'>under under</a>"
    "<a href=over.html style='position:absolute;left:20px;top:510px;width:100px;height:40px;"
    "z-index:2;display:block'>over over</a>"
    "<a href=auto.html style='position:absolute;left:60px;top:512px;display:block'>auto</a>"
    "<div style='height:500px'></div>";

// Letters are 5 pixels wide, so "over over" ends at x = 65. At 62 its text and "auto" overlap and
// the z-index decides; at 75 only "auto" has text, and it is followed although the block of "over"
// runs on to 120.
TEST(HitTest, ATapOnOverlappingPositionedLinksFollowsTheTopOne) {
    const struct {
        int x, y;
        const char* followed;
    } cases[] = {
        {5, 507, "under.html"},
        {30, 512, "over.html"},
        {62, 516, "over.html"},  // an explicit z-index of zero or more is in front of "auto"
        {75, 516, "auto.html"},
    };
    for (const auto& tap : cases) {
        for (const int scroll : {0, 450}) {
            // Following a link leaves the page, so each tap needs a new one. The targets can be
            // added after the page is loaded, since they are fetched only when a link is followed.
            TestPage page{kOverlapping};
            page.site.Add("under.html", "under");
            page.site.Add("over.html", "over");
            page.site.Add("auto.html", "auto");
            TView_ScrollTo(page.view(), 0, scroll);
            page.Run();
            // The cases give places on the page, while Click takes places in the window, so the
            // scroll position is taken off: 507 becomes 57 when scrolled by 450.
            page.Click(tap.x, tap.y - page.view().scrollY);
            EXPECT_EQ(page.url(), MemorySite::UrlOf(tap.followed))
                << tap.x << "," << tap.y << " scrolled by " << scroll;
        }
    }
}

TEST(HitTest, ATapFindsTheTextOfARelativelyMovedBlock) {
    TestPage page{
        "<body style='margin:0'><div style='position:relative;left:100px;top:50px'>"
        "<a href=moved.html>moved</a></div><p><a href=still.html>still</a>"};
    page.site.Add("moved.html", "moved");
    // The offset puts the link's text at 100,50, so this is inside its first letter, 2 pixels
    // across and 5 down.
    page.Click(102, 55);
    EXPECT_EQ(page.url(), MemorySite::UrlOf("moved.html"));
}

// After scrolling by 300 the text must still be painted at y = 0 of the window, and a tap at y = 5
// must find it there. Painting and hit testing are checked apart, since either could apply the
// scroll position by mistake.
TEST(HitTest, AFixedElementStaysInPlaceWhileThePageScrolls) {
    TestPage page{
        "<body style='margin:0'><div style='height:1000px'>page</div>"
        "<a href=fixed.html style='position:fixed;top:0;left:100px'>fixed</a>"};
    page.site.Add("fixed.html", "fixed");
    TView_ScrollTo(page.view(), 0, 300);
    page.Run();
    std::vector<std::string> drawn;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::Text)
            drawn.push_back(op.ToString());
    }
    EXPECT_THAT(drawn, testing::Contains(testing::StartsWith("text 100,0 ")));
    page.Click(102, 5);
    EXPECT_EQ(page.url(), MemorySite::UrlOf("fixed.html"));
}

// The widths shrink inwards, so the narrowest clip in force tells how many blocks count: the
// fourth is 140 wide, and the fifth, of 120, must have no effect.
TEST(HitTest, OnlyTheFourOutermostOfNestedClippingBlocksClip) {
    std::string html = "<body style='margin:0'>";
    for (const int width : {200, 180, 160, 140, 120})
        html += "<div style='overflow:hidden;width:" + std::to_string(width) + "px'>";
    TestPage page{html + "averyveryveryveryveryveryveryveryverylongword"};
    int texts = 0;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::Text) {
            ++texts;
            EXPECT_EQ(op.clip.width, 140) << op.ToString();
        }
    }
    // Without this count, a page that paints no text would pass.
    EXPECT_EQ(texts, 1);
}

// Boxes do not scroll, so what "scroll" and "auto" clip cannot be reached; they clip all the same,
// and what they hide does not widen the page.
TEST(HitTest, EveryOverflowButVisibleClipsTheBlockToItsWidth) {
    constexpr int kWidth = 100;
    // Sixty letters take 300 pixels, far more than the block. The word must be wider than the
    // window too, because the last check tells from the page's width whether it was clipped.
    const std::string word(60, 'w');
    const struct {
        std::string_view overflow;
        bool clips;
    } cases[] = {{"visible", false}, {"hidden", true}, {"scroll", true}, {"auto", true}};
    for (const auto [overflow, clips] : cases) {
        TestPage page{"<body style='margin:0'><div style='overflow:" + std::string{overflow} +
                      ";width:" + std::to_string(kWidth) + "px'>" + word};
        int texts = 0;
        for (const DrawOp& op : page.Paint()) {
            if (op.kind == DrawOp::Kind::Text) {
                ++texts;
                // Checked in both directions: "visible" must not get a clip of the block's width,
                // and the others must.
                EXPECT_EQ(op.clip.width == kWidth, clips) << overflow << ": " << op.ToString();
            }
        }
        EXPECT_EQ(texts, 1) << overflow;
        EXPECT_EQ(page.view().contentWidth > TView_GetVisibleContentRect(page.view()).width, !clips)
            << overflow;
    }
}

// "aaaa bbbb" is 45 wide and follows the left edge of 2, which leaves no room for "cccc" in 60.
// Lines are 10 high and the border adds 2 above and below, hence a height of 14, starting at -2 on
// the first line and at 8 on the second.
TEST(HitTest, AnInlineBorderOverSeveralLinesIsOpenWhereItContinues) {
    TestPage page{
        "<body style='margin:0'><div style='width:60px'>"
        "<span style='border:2px solid #ff0000'>aaaa bbbb cccc</span></div>"};
    std::vector<std::string> borders;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::Border)
            borders.push_back(op.ToString());
    }
    // Top and bottom along each line; the left edge where it starts, the right where it ends.
    EXPECT_EQ(borders,
              (std::vector<std::string>{"border 2,-2 45x14 #ff0000", "border 0,-2 2x14 #ff0000",
                                        "border 0,8 20x14 #ff0000", "border 20,8 2x14 #ff0000"}));
}

TEST(HitTest, ASelectionInsideARunIsPaintedAsThreePieces) {
    TestPage page{"<body style='margin:0'>abcdef"};
    // Selections are offsets into the text of the whole layout, so the place of the first letter
    // is looked up, and the cases count from it.
    const int32_t start = THitTest_TextOffsetAt(page.layout(), 0, 5);
    const struct {
        int from, to;
        std::vector<std::string> texts;
    } selections[] = {
        {1, 3, {"a", "bc", "def"}},
        {0, 6, {"abcdef"}},
        {2, 2, {"abcdef"}},
        {4, 1, {"a", "bcd", "ef"}},
    };
    for (const auto& [from, to, texts] : selections) {
        // The end is not included: 1 to 3 selects "bc". A selection from 4 back to 1 gives the
        // same pieces as one from 1 to 4, and an empty one leaves the run whole.
        page.layout().selection = {start + from, start + to};
        std::vector<std::string> painted;
        for (const DrawOp& op : page.Paint()) {
            if (op.kind == DrawOp::Kind::Text)
                painted.push_back(op.text);
        }
        EXPECT_EQ(painted, texts) << from << " to " << to;
    }
}

// The border box starts at the offset, 10,20, and measures 50 + 2 * 2 by 10 + 2 * 2. The
// background begins inside the border, at 12,22, with the size of the content.
TEST(HitTest, ARelativelyMovedBlockIsPaintedWhereItIsFound) {
    TestPage page{
        "<body style='margin:0'><div style='position:relative;left:10px;top:20px;"
        "background:#ff0000;border:2px solid #00ff00;width:50px'>R</div>"};
    std::vector<std::string> drawn;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind != DrawOp::Kind::Text)
            drawn.push_back(op.ToString());
    }
    EXPECT_THAT(drawn, testing::Contains("fill 12,22 50x10 #ff0000"));
    EXPECT_THAT(drawn, testing::Contains(testing::StartsWith("border 10,20 54x14")));
}

}  // namespace
