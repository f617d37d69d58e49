// Style sheets that import others: what is asked for, and what is never asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/test_page.h"

namespace {

// The tests load pages whose style sheets hold import rules and then look at the names that the
// site was asked for, not at the resulting style. This helper searches that record, so it tells
// whether a sheet was requested, not whether it was used.
bool Requested(const TestPage& page, std::string_view name) {
    const std::vector<std::string> names = page.site.requestedNames();
    return std::ranges::find(names, name) != names.end();
}

// A string that a line end cuts off is dropped with the rule that holds it (CSS 2, 4.2).
TEST(StyleImports, AnImportCannotBreakIntoTheRequestLine) {
    TestPage page;
    page.site.Add("a.css", "p{color:red}");
    // The line end sits inside the quoted name. Passed on as it is, it would end the request line
    // and turn the rest into a header of its own.
    page.Load("<style>@import \"a.css?q\r\nHost: elsewhere\";</style><p>text");
    for (const std::string& name : page.site.requestedNames())
        EXPECT_EQ(name.find("elsewhere"), std::string::npos) << name;
}

TEST(StyleImports, OnlyTheImportsThatOpenASheetForTheScreenAreAskedFor) {
    // An import counts when only @charset, comment marks or other imports come before it and its
    // media list, if it has one, names plain screen. The end of the sheet closes an open string,
    // hence the first case.
    const struct {
        const char* sheet;
        bool asked;  ///< for i.css
    } cases[] = {
        {"@import 'i.css", true},
        {"@charset \"x\"; <!-- @import url( i.css ) screen, print; -->", true},
        {"@import url(i.css) print; @import 'i.css' screen and (color);", false},
        {"@media screen { @import 'i.css'; }", false},
        {"p { color: red } @import 'i.css';", false},
        {"p { content: \"@import 'i.css';\" }", false},
        {"/* @import 'i.css'; */", false},
        {"@import url(i.css x); @import url(i.css\"); @import\"i.css\";", false},
    };
    for (const auto [sheet, asked] : cases) {
        // A new page for each case keeps the requests of one out of the next.
        TestPage page;
        page.site.Add("i.css", "p{color:red}");
        page.Load(std::string{"<style>"} + sheet + "</style><p>text");
        EXPECT_EQ(Requested(page, "i.css"), asked) << sheet;
    }
}

TEST(StyleImports, ACycleOfImportsAsksForEachSheetOnce) {
    TestPage page;
    page.site.Add("a.css", "@import 'b.css'; p{color:red}");
    page.site.Add("b.css", "@import 'a.css'; @import 'b.css';");
    page.Load("<link rel=stylesheet href=a.css><p>text");
    // A count of exactly 1 rules out both a repeated request and a sheet that was never asked for.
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
    // Sheet s39 exists, so only a limit on the depth can keep it from being requested. The test
    // leaves open where between s1 and s39 that limit lies.
    EXPECT_FALSE(Requested(page, "s39.css"));
}

TEST(StyleImports, ARefusedImportLeavesTheRestOfTheSheet) {
    TestPage page;
    page.site.Add("b.css", "p{color:rgb(0,0,255)}");
    page.Load("<style>@import 'nosuch:x'; @import 'b.css'; p{font-size:20px}</style><p id=p>text");
    // The request shows that reading went on past the import with the unknown scheme.
    EXPECT_TRUE(Requested(page, "b.css"));
}

}  // namespace
