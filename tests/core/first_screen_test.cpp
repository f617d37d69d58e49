// How a new page first comes into its window: one paint of a ready screenful, its images after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/frame.h"
#include "core/frames/first_screen.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"

namespace {

/// Elements that show nothing come first, so that the builder's first runs of nodes, which each
/// end a tick, leave the window empty; then enough paragraphs to fill it.
std::string PageBuiltInPieces(std::string_view top = {}) {
    constexpr int kEmptyElements = 300;
    constexpr int kParagraphs = 60;
    std::string html{top};
    for (int i = 0; i < kEmptyElements; ++i)
        html += "<span></span>";
    for (int i = 0; i < kParagraphs; ++i)
        html += "<p>paragraph " + std::to_string(i) + "\n";
    return html;
}

/// Whether the pixels of the 40 x 30 picture are drawn, rather than an icon in its place.
bool HasPicture(const std::vector<DrawOp>& ops) {
    return std::any_of(ops.begin(), ops.end(), [](const DrawOp& op) {
        return op.kind == DrawOp::Kind::Image && op.rect.width == 40 && op.rect.height == 30;
    });
}

/// Steps the engine until the top frame has painted something, and returns that paint.
std::vector<DrawOp> RunToFirstPaint(TestPage& page) {
    constexpr int kMostSteps = 10000;
    for (int step = 0; step < kMostSteps && page.page().drawn.empty(); ++step)
        page.host.Step();
    return page.page().drawn;
}

TEST(FirstScreen, APageBuiltInPiecesIsFirstPaintedWhenItFillsTheWindow) {
    TestPage page;
    page.site.Add("index.html", PageBuiltInPieces());
    page.StartOpening("index.html");
    const std::vector<DrawOp> first = RunToFirstPaint(page);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(TView_IsScreenFilled(page.view()));
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const DrawOp& op) {
        return op.text.find("paragraph 0") != std::string::npos;
    }));
    page.Run();
    EXPECT_FALSE(TFrame_AwaitsFirstScreen(page.frame()));
}

TEST(FirstScreen, ImagesAreDecodedAfterTheFirstScreenWhichShowsTheirRoom) {
    TestPage page;
    page.site.Add("gradient.png", ReadFixture("gradient.png"), "image/png");
    page.site.Add("index.html", PageBuiltInPieces("<img src=gradient.png>"));
    page.StartOpening("index.html");
    const std::vector<DrawOp> first = RunToFirstPaint(page);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(HasPicture(first));
    // The paragraphs begin below the image's room, which the file's header gave.
    constexpr int kImageHeight = 30;
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const DrawOp& op) {
        return op.text.find("paragraph 0") != std::string::npos && op.rect.y >= kImageHeight;
    }));
    page.Run();
    EXPECT_TRUE(HasPicture(page.Paint()));
}

TEST(FirstScreen, ASmallPageIsPaintedWhenItIsLaidOutToItsEnd) {
    TestPage page;
    page.site.Add("gradient.png", ReadFixture("gradient.png"), "image/png");
    page.site.Add("index.html", "<img src=gradient.png><p>short");
    page.StartOpening("index.html");
    ASSERT_FALSE(RunToFirstPaint(page).empty());
    EXPECT_TRUE(page.layout().flags.has(LayoutFlag::Complete));
    page.Run();
    EXPECT_TRUE(HasPicture(page.Paint()));
}

TEST(FirstScreen, WhatCameBeforeAStalledScriptIsPaintedAfterAWhile) {
    TestPage page;
    // The page's own clock, as a stalled load never lets the host's move.
    FakeClock clock;
    page.site.Add("slow.js", "").stallAt = 0;
    page.site.Add("index.html", "<p>before<script src=slow.js></script>" + PageBuiltInPieces());
    page.StartOpening("index.html");
    constexpr int kSteps = 100;
    const auto step = [&] {
        for (int i = 0; i < kSteps; ++i)
            page.host.Step();
    };
    step();
    EXPECT_TRUE(TFrame_AwaitsFirstScreen(page.frame()));
    EXPECT_TRUE(page.page().drawn.empty());
    clock.ticks += kMillisPerSecond;
    step();
    EXPECT_FALSE(TFrame_AwaitsFirstScreen(page.frame()));
    const std::vector<DrawOp>& drawn = page.page().drawn;
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [](const DrawOp& op) { return op.text == "before"; }));
}

}  // namespace
