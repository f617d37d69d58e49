// Whatever the width of the window, a page keeps all its text and items, and its layout ends.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

/// The quoted text of every box, without its spaces, and the number of items and cells.
std::string ContentOf(const TFrame& frame) {
    const std::string boxes = DumpBoxes(frame);
    // Group 1 is a text and group 2 an item's kind at the start of a dump line. Quoted text is
    // consumed whole, so a word such as "image" inside it isn't counted.
    static const std::regex kQuoted{"\"([^\"]*)\"|\\n *(control|image|cell|marker|iframe) "};
    std::string content;
    int items = 0;
    for (std::sregex_iterator it{boxes.begin(), boxes.end(), kQuoted}, end; it != end; ++it) {
        if ((*it)[2].matched) {
            ++items;
            continue;
        }
        for (char c : (*it)[1].str()) {
            // Where a line wraps decides which spaces remain, so they can't be compared between
            // widths.
            if (c != ' ')
                content += c;
        }
    }
    return content + " items " + std::to_string(items);
}

class AnyWidth : public testing::TestWithParam<const char*> {};

TEST_P(AnyWidth, KeepsAllContent) {
    for (const bool breakInWords : {false, true}) {
        TestPage page{HeadlessOptions{.size = {1000, 320}}};
        page.host.Set(ExtraSetting::WordWrap, !breakInWords);
        page.Load(ReadFixture(GetParam()));
        const std::string wide = ContentOf(page.frame());
        // Guards the reference itself: had the wide page lost its end, equal results would mean
        // little.
        ASSERT_NE(wide.find("END"), std::string::npos) << wide;
        // Every width up to 100, then steps of 9, which land exactly on 1000.
        for (int width = 1; width <= 1000; width += width < 100 ? 1 : 9) {
            page.page().Resize({width, 320});
            page.Run();
            ASSERT_EQ(ContentOf(page.frame()), wide)
                << "at width " << width << (breakInWords ? ", breaking in words" : "");
        }
    }
}

TEST_P(AnyWidth, ResizingEndsAsIfLoadedAtThatWidth) {
    const std::string html = ReadFixture(GetParam());
    TestPage resized{html, HeadlessOptions{.size = {1000, 320}}};
    // One page goes through all the widths, narrower and wider in turn, so anything left over from
    // an earlier layout shows up. It meets 240 twice, coming from different widths.
    for (const int width : {240, 37, 480, 1, 320, 240}) {
        resized.page().Resize({width, 320});
        resized.Run();
        TestPage fresh{html, HeadlessOptions{.size = {width, 320}}};
        // Unlike the test above, this compares the places and sizes of the boxes too.
        EXPECT_EQ(DumpBoxes(resized.frame()), DumpBoxes(fresh.frame())) << "at width " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AnyWidth,
                         testing::Values("mix.html", "tables.html", "floats.html", "lists.html",
                                         "forms.html", "japanese.html"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names can't contain a dot, so "mix.html" becomes "mix".
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
