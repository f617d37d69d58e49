// Pages that have broken small browsers: each must end, quickly, and keep all its text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_site.h"
#include "tests/support/repeated_text.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

// The name is only for failure messages; the page itself carries what is expected of it, as the
// test below reads the letters to look for from the markup.
struct HostilePage {
    const char* name;
    std::string html;
};

// Each page must end in the text END. A letter from A to D is looked for only if it directly
// follows a tag somewhere in the markup, so the C of an alt text is not asked for.
const HostilePage kPages[] = {
    {"huge spans",
     "<table><tr><td rowspan=32767 colspan=32767>A</td><td>B</td></tr>"
     "<tr><td colspan=32767>C</td></tr></table><p>END"},
    {"columns past the cells",
     "<table><colgroup span=32767 width=9></colgroup><col span=1000 width=5>"
     "<tr><td>A</td></tr></table><p>END"},
    {"frame in the body",
     "<body><frameset cols=50%,*><frame src=a.html></frameset>"
     "<frame src=b.html><p>A B C END</body>"},
    {"huge sizes",
     "<table width=2000000000 height=2000000000><tr>"
     "<td width=2000000000>A</td><td width=99999999%>B</td></tr></table>"
     "<img width=2000000000 height=2000000000 alt=C>"
     "<div style='margin-left:2000000000px'>D</div><p>END"},
    {"thirty nested tables",
     Repeat("<table border=1><tr><td>A", 30) + Repeat("</td></tr></table>", 30) + "<p>END"},
    {"empty sized tables",
     "<table width=300 height=400></table>"
     "<table width=50%><tr></tr></table><p>A B C END"},
    {"parts outside tables",
     "<tr><td>A</td></tr><td>B</td><caption>C</caption>"
     "<thead><tr><td>D</td></tr></thead><col><p>END"},
    {"a thousand nested marquees",
     Repeat("<marquee>", 1000) + "A" + Repeat("</marquee>", 1000) + "<p>END"},
    {"display table parts in blocks",
     "<div style='display:table-row'>A</div><span style='display:table-cell'>B</span>"
     "<table><tr style='display:block'><td>C</td></tr></table><p>END"},
};

/// The letters of the page, from its text dump, in order.
std::string LettersOf(const TFrame& frame) {
    // Spaces and line ends are dropped, so the result does not depend on how the text was broken
    // into lines or cells.
    std::string letters;
    for (char c : DumpText(frame)) {
        if (c != ' ' && c != '\n')
            letters += c;
    }
    return letters;
}

TEST(HostilePages, EndAndKeepTheirText) {
    for (const HostilePage& page : kPages) {
        TestPage shown{page.html};
        const std::string letters = LettersOf(shown.frame());
        // END comes last in each markup, so finding it at the end of the dump shows that the page
        // was read to its end and that nothing was moved behind it.
        EXPECT_TRUE(letters.ends_with("END")) << page.name << ": " << letters;
        for (char letter : std::string_view{"ABCD"}) {
            if (page.html.find(std::string{'>'} + letter) != std::string::npos) {
                // Only the presence of the letter counts, not its place, since parts outside their
                // table may end up elsewhere.
                EXPECT_NE(letters.find(letter), std::string::npos) << page.name << ": " << letter;
            }
        }
    }
}

// Returns the texts in the order of painting. A text can be painted with a clip that does not
// touch it, so only those whose rectangle meets their clip count as seen.
std::vector<std::string> SeenTexts(TestPage& page) {
    std::vector<std::string> seen;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::Text && TRect_Intersect(op.rect, op.clip))
            seen.push_back(op.text);
    }
    return seen;
}

// Blocks that clip to nothing are passed over whole; what other clips let through still shows.
TEST(HostilePages, NestedClipsHideOnlyWhatTheyCover) {
    // The block of zero width holds six plain ones, hence seven closing tags; "hidden" lies deep
    // inside, under blocks that do not clip by themselves. The link then sits in six clipping
    // blocks, none with a width of its own to cut it off.
    const std::string html =
        "<body style='margin:0'><div style='width:0;overflow:hidden'>" + Repeat("<div>", 6) +
        "hidden" + Repeat("</div>", 7) + Repeat("<div style='overflow:hidden'>", 6) +
        "<a id=deep href=deep.html>deep</a>" + Repeat("</div>", 6) + "<p>after";
    TestPage page{html};
    page.site.Add("deep.html", "deep");
    // The match is exact and in order, so "hidden" fails it just as a lost "deep" would.
    EXPECT_THAT(SeenTexts(page), testing::ElementsAre("deep", "after"));
    page.Click("deep");
    EXPECT_EQ(page.url(), MemorySite::UrlOf("deep.html"));
}

TEST(HostilePages, TextInNestedMarqueesIsPaintedAndFound) {
    TestPage page{"<body style='margin:0'>" + Repeat("<marquee behavior=alternate width=200>", 8) +
                  "<a id=deep href=deep.html>deep text</a>" + Repeat("</marquee>", 8)};
    page.site.Add("deep.html", "deep");
    // Time moves on before the page is painted and tapped, so that the text is looked for after
    // the marquees have had a chance to move it.
    page.Advance(1000);
    page.Run();
    EXPECT_THAT(SeenTexts(page), testing::Contains("deep text"));
    // The link is found by its id, as its place depends on how far the eight marquees have moved;
    // the tap must still reach it through all of them.
    page.Click("deep");
    EXPECT_EQ(page.url(), MemorySite::UrlOf("deep.html"));
}

}  // namespace
