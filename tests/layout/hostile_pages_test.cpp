// Pages that have broken small browsers: each must end, quickly, and keep all its text.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

struct HostilePage {
    const char* name;
    std::string html;
};

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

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
    {"display table parts in blocks",
     "<div style='display:table-row'>A</div><span style='display:table-cell'>B</span>"
     "<table><tr style='display:block'><td>C</td></tr></table><p>END"},
};

/// The letters of the page, from its text dump, in order.
std::string LettersOf(const TFrame& frame) {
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
        EXPECT_TRUE(letters.ends_with("END")) << page.name << ": " << letters;
        for (char letter : std::string_view{"ABCD"}) {
            if (page.html.find(std::string{'>'} + letter) != std::string::npos) {
                EXPECT_NE(letters.find(letter), std::string::npos) << page.name << ": " << letter;
            }
        }
    }
}

}  // namespace
