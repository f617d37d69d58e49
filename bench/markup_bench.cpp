// How the cost of reading a page grows with the page.
#include <string>

#include "bench/bench.h"
#include "markup/html/html_parser.h"
#include "page/reading/source_input.h"
#include "tests/support/test_page.h"

namespace {

/// `sections` repetitions of a piece of an ordinary page: text, links, a list, a table and a form.
std::string PageOf(int sections) {
    // Paragraphs, list items, rows and cells are left open here, so the parser must also supply
    // the ends that the markup leaves out.
    constexpr std::string_view kSection =
        "<h2>News &amp; views</h2><p>Some <b>bold</b> and <i>italic</i> text with a "
        "<a href='page.html?a=1&b=2'>link</a>, an entity &eacute; and &#x3042;.<p>Another "
        "paragraph<ul><li>one<li>two<li>three</ul><table border=1><tr><td>a<td>b<tr><td>c<td>d"
        "</table><form action=go><input name=q value='x'><select name=s><option>1<option>2"
        "</select></form><!-- a comment -->\n";
    std::string page = "<html><head><title>Bench</title></head><body>";
    for (int section = 0; section < sections; ++section)
        page += kSection;
    return page;
}

// Times the parser alone: the whole text is in the scanner before the first run, so no run waits
// for input.
void Parse(const std::string& html) {
    TDocTree tree;
    if (!TDocTree_Init(tree))
        return;
    {
        THtmlParser parser{tree};
        (void)parser.scanner.input.append(html);
        // Set before the first run, so that the end of the text counts as the end of the page and
        // not as a gap before more input.
        parser.scanner.inputEnded = true;
        // A run may stop at its token limit with the page unfinished; Paused asks for another, and
        // any other result ends the loop.
        while (THtmlParser_Run(parser, kTokensPerRun) == ParseResult::Paused) {
        }
    }
}

void Load(const std::string& html) {
    // The page is also destroyed here, so its teardown is part of the measured time.
    TestPage page{html};
}

}  // namespace

BENCH(markup) {
    constexpr int kSections = 1000;
    constexpr int kGrowth = 4;
    constexpr int kParseRuns = 5;
    constexpr size_t kBytesPerKb = 1024;
    // 4,000 sections against 1,000; the opening tags come once in each, so the longer text is just
    // under four times the shorter.
    const std::string page = PageOf(kSections), fourTimes = PageOf(kGrowth * kSections);
    bench::Value("parse a page of " + std::to_string(page.size() / kBytesPerKb) + " KB",
                 bench::Time([&] { Parse(page); }, kParseRuns));
    bench::Growth(
        "parse a page four times as long", [&] { Parse(fourTimes); }, [&] { Parse(page); });
    bench::Value("load and lay out that page", bench::Time([&] { Load(page); }));
    bench::Growth(
        "load and lay out one four times as long", [&] { Load(fourTimes); }, [&] { Load(page); });
}
