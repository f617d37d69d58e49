// The MNG player in the whole browser.

#include "platform/window.h"
#include "shell/app/page_wnd.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

class MngPlayer : public BrowserTest {};

/// Whether two pictures show the same pixels.
bool Same(const platform::Picture& a, const platform::Picture& b) {
    // The sizes must agree before the loops run, because they read both pictures at the
    // coordinates of the first.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.size().height; ++y) {
        for (int x = 0; x < a.size().width; ++x) {
            if (a.ColorAt({x, y}) != b.ColorAt({x, y}))
                return false;
        }
    }
    return true;
}

TEST_F(MngPlayer, PlaysTheAnimationInAPage) {
    Start();
    server.Serve("/frames.mng", HttpReply::Ok(ReadFixture("frames.mng"), "video/x-mng"));
    server.Serve("/p.html", HttpReply::Ok("<embed src=frames.mng width=13 height=9>"));
    Open(server.Url("/p.html"));
    platform::Picture first;
    // A freshly made picture of the same size and format stands for a page with nothing drawn yet,
    // so the wait ends at the first grab that differs from it.
    ASSERT_TRUE(platform::testing::RunUntil([&] {
        first = page().Grab();
        return !Same(first, platform::Picture{first.size(), first.format()});
    }));
    EXPECT_TRUE(first.SavePng(testing::TempDir() + "mng_first.png"));
    platform::Picture later;
    // One changed pixel is enough to show that the animation runs. A failure here does not end the
    // test, so the last grab is still saved for comparison.
    EXPECT_TRUE(platform::testing::RunUntil([&] {
        later = page().Grab();
        return !Same(first, later);
    }));
    EXPECT_TRUE(later.SavePng(testing::TempDir() + "mng_later.png"));
}

}  // namespace
