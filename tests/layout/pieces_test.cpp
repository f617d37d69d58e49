// A page that arrives in pieces is laid out as it comes, and ends as if it had come at once.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

std::string AllFixtures() {
    std::string page;
    for (const char* name : {"mix.html", "tables.html", "floats.html", "lists.html", "forms.html"})
        page += ReadFixture(name);
    return page;
}

std::string LaidOutAtOnce(const std::string& html) {
    TestPage page{html};
    return DumpBoxes(page.frame());
}

TEST(Pieces, ShowTheStartBeforeTheEndAndEndAsIfWhole) {
    const std::string html = AllFixtures();
    const std::string whole = LaidOutAtOnce(html);
    for (const size_t chunk : {7, 61, 500}) {
        TestPage page;
        page.host.Set(Setting::LayoutTimeSlice, 100);
        page.site.Add("index.html", html, "text/html").chunkSize = chunk;
        page.StartOpening("index.html");
        bool shownEarly = false;
        ASSERT_TRUE(page.host.RunUntil([&] {
            if (!page.frame().shown || page.layout().flags.has(LayoutFlag::DocumentComplete))
                return page.layout().flags.has(LayoutFlag::Complete);
            shownEarly |= DumpText(page.frame()).find("Heading one") != std::string::npos &&
                          !page.Paint().empty();
            return false;
        }));
        page.Run();
        EXPECT_TRUE(shownEarly) << "in pieces of " << chunk;
        EXPECT_EQ(DumpBoxes(page.frame()), whole) << "in pieces of " << chunk;
    }
}

}  // namespace
