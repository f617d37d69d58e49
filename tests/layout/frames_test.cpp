// Framesets, frames and inline frames load their pages; what is beyond the limits is left out.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

bool Has(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The inline page is named only in a.html, which is itself a frame, so its text shows that loading
// goes on inside frames. One dump of the top frame covers the text of all the frames below it.
TEST(Frames, NestedFramesetsAndAnInlineFrameLoad) {
    TestPage page;
    page.site.Add("a.html", "<p>left page<iframe src=d.html width=100 height=40></iframe>");
    page.site.Add("b.html", "<p>upper page");
    page.site.Add("c.html", "<p>lower page");
    page.site.Add("d.html", "<p>inline page");
    page.Load(
        "<frameset cols=50%,*><frame src=a.html name=a>"
        "<frameset rows=50%,*><frame src=b.html><frame src=c.html></frameset></frameset>");
    const std::string text = DumpText(page.frame());
    for (const char* shown : {"left page", "upper page", "lower page", "inline page"})
        EXPECT_TRUE(Has(text, shown)) << shown << " in\n" << text;
}

// The inner frameset has a single cell, which c.html takes, so a.html has nowhere to go. The frame
// after the inner frameset must still get the second column; if the surplus frame used up that
// cell, "second page" would be missing.
TEST(Frames, AFrameBeyondTheCellsLeavesTheOthersLoading) {
    TestPage page;
    page.site.Add("a.html", "<p>first page");
    page.site.Add("b.html", "<p>second page");
    page.site.Add("c.html", "<p>third page");
    page.Load(
        "<frameset cols=50%,*><frameset rows=*><frame src=c.html><frame src=a.html>"
        "</frameset><frame src=b.html></frameset>");
    const std::string text = DumpText(page.frame());
    EXPECT_TRUE(Has(text, "third page")) << text;
    EXPECT_TRUE(Has(text, "second page")) << text;
    EXPECT_FALSE(Has(text, "first page")) << text;
}

TEST(Frames, InlineFramesBeyondTheLimitLeaveThePageWhole) {
    TestPage page;
    std::string html;
    // Forty is more than a page may hold. Only the first and the last frame are checked, so the
    // test does not depend on the exact limit.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "f" + std::to_string(i) + ".html";
        page.site.Add(name, "<p>frame " + std::to_string(i));
        html += "<iframe src=" + name + " width=80 height=20></iframe>";
    }
    page.Load(html + "<p>after the frames");
    const std::string text = DumpText(page.frame());
    EXPECT_TRUE(Has(text, "frame 0")) << text;
    EXPECT_TRUE(Has(text, "after the frames")) << text;
    // No other frame's text contains "frame 39", just as "frame 0" matches the first frame alone
    // and not "frame 10".
    EXPECT_FALSE(Has(text, "frame 39")) << text;
}

}  // namespace
