// Back and Forward over whole pages and over single frameset cells.
#include <gtest/gtest.h>

#include <string>

#include "core/frame.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

std::string LongPage(std::string_view word) {
    std::string html = "<p>" + std::string{word} + " <a id=next href=second.html>on</a><input>";
    for (int i = 0; i < 60; ++i)
        html += "<p>line " + std::to_string(i);
    return html;
}

// Between the cells lie borders of 6 pixels: the stars share 400 - 100 - 2 x 6.
TEST(Frameset, SharesTheWidthBetweenFixedAndStarColumns) {
    TestPage page{{.size = {400, 320}}};
    for (const char* name : {"a.html", "b.html", "c.html"})
        page.site.Add(name, "<p>cell");
    page.Load(
        "<frameset cols=100,*,2*><frame name=a src=a.html><frame name=b src=b.html>"
        "<frame name=c src=c.html></frameset>");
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
    const TPoint scrolled = TFrame_GetScrollPosition(main);
    ASSERT_GT(scrolled.y, 0);

    page.Click("next", &main);
    ASSERT_EQ(page.url(&page.frame("main")), MemorySite::UrlOf("second.html"));
    page.site.requests.clear();
    page.Go(-1);

    TFrame& back = page.frame("main");
    EXPECT_EQ(page.url(&back), MemorySite::UrlOf("first.html"));
    EXPECT_EQ(page.site.requestedNames(), std::vector<std::string>{"first.html"});
    EXPECT_EQ(TFrame_GetScrollPosition(back).y, scrolled.y);
    EXPECT_EQ(page.control(0, &back).text, "typed words");
    EXPECT_EQ(page.url(&page.frame("left")), MemorySite::UrlOf("left.html"));
}

}  // namespace
