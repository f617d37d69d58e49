// Style sheets that import others: what is asked for, and what is never asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/test_page.h"

namespace {

bool Requested(const TestPage& page, std::string_view name) {
    const std::vector<std::string> names = page.site.requestedNames();
    return std::ranges::find(names, name) != names.end();
}

TEST(StyleImports, AnImportCannotBreakIntoTheRequestLine) {
    TestPage page;
    page.site.Add("a.css", "p{color:red}");
    page.Load("<style>@import \"a.css?q\r\nHost: elsewhere\";</style><p>text");
    EXPECT_TRUE(Requested(page, "a.css?qHost:%20elsewhere"))
        << testing::PrintToString(page.site.requestedNames());
}

TEST(StyleImports, ACycleOfImportsAsksForEachSheetOnce) {
    TestPage page;
    page.site.Add("a.css", "@import 'b.css'; p{color:red}");
    page.site.Add("b.css", "@import 'a.css'; @import 'b.css';");
    page.Load("<link rel=stylesheet href=a.css><p>text");
    EXPECT_EQ(std::ranges::count(page.site.requestedNames(), "a.css"), 1);
    EXPECT_EQ(std::ranges::count(page.site.requestedNames(), "b.css"), 1);
}

TEST(StyleImports, AnEndlessChainOfImportsStops) {
    TestPage page;
    for (int i = 0; i < 40; ++i)
        page.site.Add("s" + std::to_string(i) + ".css",
                      "@import 's" + std::to_string(i + 1) + ".css';");
    page.Load("<link rel=stylesheet href=s0.css><p>text");
    EXPECT_TRUE(Requested(page, "s1.css"));
    EXPECT_FALSE(Requested(page, "s39.css"));
}

TEST(StyleImports, ARefusedImportLeavesTheRestOfTheSheet) {
    TestPage page;
    page.site.Add("b.css", "p{color:rgb(0,0,255)}");
    page.Load("<style>@import 'nosuch:x'; @import 'b.css'; p{font-size:20px}</style><p id=p>text");
    EXPECT_TRUE(Requested(page, "b.css"));
}

}  // namespace
