// How much a style sheet of rules that match nothing slows down a large page.
#include <string>

#include "bench/bench.h"
#include "tests/support/test_page.h"

namespace {

constexpr int kSections = 1000;
constexpr int kIdleRules = 5000;

std::string LargeBody() {
    std::string body;
    for (int i = 0; i < kSections; ++i) {
        const std::string n = std::to_string(i);
        body += "<div class='section s" + n + "'><h3 id=h" + n + ">Section " + n + "</h3>";
        body += "<p class='lead'>Some <b>bold</b> and <a href='#h" + n + "'>a link</a> in ";
        body += "<span class='note'>a note</span>.</p><ul><li>one<li>two<li><em>three</em></ul>";
        body += "<table><tr><td class=cell>a<td>b</tr></table></div>";
    }
    return body;
}

// Rules of every common shape, each with a name that no element has.
std::string IdleSheet() {
    std::string sheet;
    for (int i = 0; i < kIdleRules; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 5) {
        case 0: sheet += ".idle" + n + " { color: red }\n"; break;
        case 1: sheet += "#idle" + n + " { margin: 1px }\n"; break;
        case 2: sheet += "div.idle" + n + " p span { font-weight: bold }\n"; break;
        case 3: sheet += ".idle" + n + " > li, .idle" + n + " td { padding: 2px }\n"; break;
        case 4: sheet += "idle" + n + " em { color: blue }\n"; break;
        }
    }
    return sheet;
}

double LoadTime(TestPage& page, const std::string& html) {
    static int loads = 0;
    return bench::Time([&] { page.Load(html, "page" + std::to_string(++loads) + ".html"); });
}

std::string Page(const std::string& sheet, const std::string& body) {
    return "<html><head><style>" + sheet + "</style></head><body>" + body + "</body></html>";
}

}  // namespace

// The first load pays for what every page needs once.
BENCH(style) {
    const std::string body = LargeBody();
    TestPage page;
    const std::string plainPage = Page("", body);
    LoadTime(page, plainPage);
    const double plain = LoadTime(page, plainPage);
    const double idle = LoadTime(page, Page(IdleSheet(), body));
    bench::Ratio("large page with 5,000 rules that match nothing", idle, plain, 2);
}
