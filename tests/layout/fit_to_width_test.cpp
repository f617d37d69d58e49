// In a window that fits pages to its width, nothing is wider than the window.
#include <gtest/gtest.h>

#include <string>

#include "core/view.h"
#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"

namespace {

TEST(FitToWidth, RemovesTheHorizontalScrollBarUnderWideTables) {
    const std::string pages[] = {
        ReadFixture("tables.html"),
        "<table width=600 border=1><tr><td>one</td><td>two</td></tr></table>",
        "<table><tr><td nowrap>a line of text that will not wrap in its cell at all</td>"
        "<td>averyveryverylongwordthatcannotbreakanywhere</td></tr></table>",
    };
    for (const std::string& html : pages) {
        // Each page is loaded both ways. Without fitting it must come out wider than 240, which
        // proves that the page is a real trial for the setting; with fitting it must not.
        for (const bool fits : {false, true}) {
            TestPage page{HeadlessOptions{.size = {240, 320}}};
            // Set before the load, so that the first layout already follows it.
            page.host.Set(Setting::FitToWidth, fits);
            page.Load(html);
            EXPECT_EQ(page.view().contentWidth <= 240, fits)
                << page.view().contentWidth << " wide, " << (fits ? "fitting" : "not fitting")
                << ":\n"
                << html;
        }
    }
}

}  // namespace
