// Pages made of random markup: each ends, keeps its last paragraph, and comes out the same
// whether it arrives whole or in pieces.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

// Builds pages from seeded random numbers and checks each one whole and in pieces. PageMaker nests
// elements drawn from these tables and ends the page with a marker paragraph. The test looks for
// that marker at the end of the text at two widths, then loads the same markup in small chunks and
// compares the box dumps.
constexpr const char* kWords[] = {"a",      "bb",       "longerword", "supercalifragilistic",
                                  "日本語", "（括弧）", "。",         "ok"};
constexpr const char* kTags[] = {"div",    "p",      "ul",      "ol",   "li",  "table",    "tr",
                                 "td",     "th",     "span",    "b",    "a",   "form",     "select",
                                 "option", "button", "center",  "pre",  "h1",  "dl",       "dd",
                                 "hr",     "br",     "object",  "font", "col", "fieldset", "nobr",
                                 "img",    "input",  "caption", "thead"};
constexpr const char* kStyles[] = {"float:left",
                                   "float:right",
                                   "position:relative;left:5px",
                                   "position:absolute;top:3px",
                                   "display:none",
                                   "display:block",
                                   "clear:both",
                                   "width:50%",
                                   "width:30px",
                                   "height:20px",
                                   "overflow:hidden",
                                   "white-space:pre",
                                   "white-space:nowrap",
                                   "margin:-10px",
                                   "padding:5px",
                                   "border:3px solid red",
                                   "text-align:center",
                                   "text-indent:-20px",
                                   "font-size:30px",
                                   "z-index:3",
                                   "list-style-position:inside"};
constexpr const char* kAttributes[] = {
    "width=2000000000", "colspan=3", "rowspan=0", "rowspan=40000",    "align=right", "border=1",
    "cellpadding=99",   "nowrap",    "width=77%", "src=gradient.png", "type=image",  "start=-5"};

class PageMaker {
public:
    explicit PageMaker(unsigned seed) : random_(seed) {}

    std::string make() {
        std::string page =
            "<html><head><meta http-equiv='Content-Type' "
            "content='text/html; charset=utf-8'></head><body>";
        addContent(page, 0);
        // No entry of kWords contains this marker, so text that ends with it shows that the last
        // paragraph was kept.
        return page + "<p>ENDMARK</p>";
    }

private:
    template <size_t N>
    const char* pick(const char* const (&choices)[N]) {
        // The distribution includes both of its bounds, so the upper one is N - 1, the last valid
        // index.
        return choices[std::uniform_int_distribution<size_t>{0, N - 1}(random_)];
    }
    // Both ends are included: upTo(4) gives 0 to 4, so 1 + upTo(4) gives 1 to 5.
    int upTo(int most) { return std::uniform_int_distribution<int>{0, most}(random_); }

    void addContent(std::string& page, int depth) {
        constexpr int kDeepest = 8;
        for (int count = 1 + upTo(4); count > 0; --count) {
            // Below the limit, one item in three is text. Past it every item is, which ends the
            // recursion: elements open at depths 0 to 8, and a call at depth 9 writes only words.
            if (depth > kDeepest || upTo(2) == 0) {
                for (int words = 1 + upTo(5); words > 0; --words)
                    page += std::string{pick(kWords)} + ' ';
                continue;
            }
            const std::string tag = pick(kTags);
            page += '<' + tag;
            for (int attributes = upTo(2); attributes > 0; --attributes)
                page += std::string{" "} + pick(kAttributes);
            page += " style='";
            for (int styles = upTo(2); styles > 0; --styles)
                page += std::string{pick(kStyles)} + ';';
            page += "'>";
            addContent(page, depth + 1);
            // Each tag gets an end tag, even br and img, which take none in HTML, and nothing
            // keeps a td inside a table, so the parser meets misplaced markup too.
            page += "</" + tag + '>';
        }
    }

    // Every choice draws from this one generator, so adding, dropping or reordering a draw, or
    // changing a table's length, changes the pages that the seeds give.
    std::mt19937 random_;
};

// Drops spaces and newlines, so that a marker broken across lines, as in "END\nMARK", still reads
// as ENDMARK at width 1.
std::string Letters(const std::string& text) {
    std::string letters;
    for (char c : text) {
        if (c != ' ' && c != '\n')
            letters += c;
    }
    return letters;
}

TEST(RandomPages, EndKeepTheirLastParagraphAndComeOutTheSameInPieces) {
    constexpr unsigned kPages = 40;
    for (unsigned seed = 1; seed <= kPages; ++seed) {
        const std::string html = PageMaker{seed}.make();
        std::string whole;
        // Each width overwrites the dump, so 240 has to stay last: its boxes are the ones compared
        // with the page that comes in pieces.
        for (const int width : {1, 240}) {
            TestPage page{html, HeadlessOptions{.size = {width, 320}}};
            EXPECT_TRUE(Letters(DumpText(page.frame())).ends_with("ENDMARK"))
                << "page " << seed << " at width " << width << ":\n"
                << html;
            whole = DumpBoxes(page.frame());
        }
        TestPage page;
        page.host.Set(Setting::LayoutTimeSlice, 1);
        // Pieces of 13 bytes can end inside a tag or in the middle of a three-byte character.
        page.site.Add("index.html", html, "text/html").chunkSize = 13;
        page.Open("index.html");
        EXPECT_EQ(DumpBoxes(page.frame()), whole) << "page " << seed << ":\n" << html;
    }
}

}  // namespace
