// What a paint of the view draws, whoever asks for it: the host, a layout pass or a scroll.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/frame.h"
#include "core/frames/focus.h"
#include "core/view.h"
#include "layout/boxes/element_boxes.h"
#include "tests/support/test_page.h"

namespace {

using testing::ElementsAre;

constexpr TColor kPageColor = 0x123456;
constexpr int kLines = 60;

/// A check box below a hidden block that a timer shows, on a page long enough to scroll.
std::string PageWithACheckBox(std::string_view more = "") {
    std::string html = "<body bgcolor=#123456>" + std::string{more} +
                       "<div id=hidden style=display:none>a<br>b</div><input type=checkbox id=c>";
    for (int line = 0; line < kLines; ++line)
        html += "<p>line";
    return html +
           "<script>setTimeout(function() {"
           " document.getElementById('hidden').style.display = 'block' }, 100)</script>";
}

void FocusTheCheckBox(TestPage& page, TFrame& frame) {
    TWindow_SetFocusFrame(page.window(), frame);
    TWindow_FocusNext(page.engine(), &page.window(), &frame,
                      page.element("c", &frame)->box->focusItem);
    page.Run();
    page.page(&frame).drawn.clear();
}

/// What each paint since the last call drew of the focus frame. A paint starts with the page's
/// background over all that it paints.
std::vector<std::string> FocusFrameOfEachPaint(TestPage& page, TFrame* of = nullptr) {
    std::vector<std::vector<DrawOp>> paints;
    for (const DrawOp& op : std::exchange(page.page(of).drawn, {})) {
        const bool startsPaint =
            op.kind == DrawOp::Kind::Fill && op.color == kPageColor && op.rect == op.clip;
        if (startsPaint)
            paints.emplace_back();
        if (!paints.empty())
            paints.back().push_back(op);
    }
    std::vector<std::string> seen;
    for (const std::vector<DrawOp>& ops : paints) {
        const auto frames = std::ranges::count(ops, DrawOp::Kind::FocusFrame, &DrawOp::kind);
        if (frames == 0)
            seen.push_back("none");
        else if (frames > 1)
            seen.push_back(std::to_string(frames) + " times");
        else
            seen.push_back(ops.back().kind == DrawOp::Kind::FocusFrame ? "once, over the page"
                                                                       : "under the page");
    }
    return seen;
}

TEST(ViewPaint, ALayoutPassPaintsTheFocusFrameOnceOverThePage) {
    TestPage page{PageWithACheckBox()};
    FocusTheCheckBox(page, page.frame());
    page.Advance(200);
    EXPECT_THAT(FocusFrameOfEachPaint(page), ElementsAre("once, over the page"));
}

TEST(ViewPaint, ALayoutPassInAFramesetCellPaintsItsFocusFrameOnceOverItsPage) {
    TestPage page;
    page.site.Add("cell.html", PageWithACheckBox());
    page.Load(
        "<frameset rows=*,*><frame name=a src=about:blank><frame name=b src=cell.html>"
        "</frameset>");
    TFrame& cell = page.frame("b");
    FocusTheCheckBox(page, cell);
    page.Advance(200);
    EXPECT_THAT(FocusFrameOfEachPaint(page, &cell), ElementsAre("once, over the page"));
}

TEST(ViewPaint, AScrollPaintsTheFocusFrameOnceOverThePageWhereItComesIntoView) {
    constexpr int kDown = 100;
    const struct {
        const char* more;
        bool scrollsEverything;
    } cases[] = {
        // The host moves the pixels, and the engine paints the strip that they uncover.
        {"", false},
        // What is fixed stays put, so the whole view is painted again.
        {"<div style='position: fixed; right: 0'>fixed</div>", true},
    };
    for (const auto& [more, scrollsEverything] : cases) {
        TestPage page{PageWithACheckBox(more)};
        FocusTheCheckBox(page, page.frame());
        TView_ScrollTo(page.view(), 0, kDown);
        page.Run();
        page.page().drawn.clear();
        TView_ScrollTo(page.view(), 0, 0);
        page.Run();
        EXPECT_THAT(FocusFrameOfEachPaint(page), ElementsAre("once, over the page")) << more;
        EXPECT_EQ(page.view().flags.has(ViewFlag::FixedBackground), scrollsEverything);
    }
}

}  // namespace
