// The focus chain as keys and the host see it, however the page came and whatever moved it since.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frames/focus.h"
#include "core/host/entry_points.h"
#include "layout/boxes/element_boxes.h"
#include "tests/support/test_page.h"

namespace {

using testing::ElementsAre;

/// The IDs of the items that "next" reaches from nothing focused, in turn.
std::vector<std::string> IdsInChainOrder(TestPage& page, const std::vector<std::string>& ids) {
    std::vector<std::string> reached;
    for (TFocusReport report = TWindow_GetFocusRect(page.engine(), &page.window());
         report.next.element && reached.size() <= ids.size();
         report = TWindow_GetFocusRect(page.engine(), &page.window())) {
        std::string found = "?";
        for (const std::string& id : ids) {
            if (page.element(id)->box == report.next.element->box)
                found = id;
        }
        reached.push_back(found);
        TWindow_FocusNext(page.engine(), &page.window(), &page.frame(), report.next.element);
        page.Run();
    }
    return reached;
}

TFocusItem* FocusItemOf(TestPage& page, std::string_view id) {
    return page.element(id)->box->focusItem;
}

TEST(FocusChain, KeysReachTheLinksByTheirPlaceWhetherThePageCameWholeOrInPieces) {
    // The floating link comes first in the document, but stands right of the other.
    const std::string html =
        "<div style='float:right'><a id=r href=r.html>r</a></div><a id=l href=l.html>l</a>"
        "<p><a id=n href=n.html>below</a>";
    const std::vector<std::string> ids{"l", "r", "n"};
    TestPage whole{html};
    EXPECT_THAT(IdsInChainOrder(whole, ids), ElementsAre("l", "r", "n"));
    for (const size_t chunk : {5, 23}) {
        TestPage page;
        page.site.Add("index.html", html, "text/html").chunkSize = chunk;
        page.Open("index.html");
        EXPECT_THAT(IdsInChainOrder(page, ids), ElementsAre("l", "r", "n")) << chunk;
    }
}

TEST(FocusChain, TheFocusFrameAndTheReportFollowAFieldThatALayoutMoved) {
    TestPage page{
        "<div id=e style=display:none>a<br>b</div><input id=q>"
        "<script>setTimeout(function() {"
        " document.getElementById('e').style.display = 'block' }, 100)</script>"};
    TWindow_FocusNext(page.engine(), &page.window(), &page.frame(), FocusItemOf(page, "q"));
    page.Run();
    const TRect before = TWindow_GetFocusRect(page.engine(), &page.window()).current.rect;
    page.Advance(200);

    // Painting comes first here, as it does after a layout, before anything asks for a report.
    std::vector<TRect> frames;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::FocusFrame)
            frames.push_back(op.rect);
    }
    const TRect after = TWindow_GetFocusRect(page.engine(), &page.window()).current.rect;
    constexpr int kTwoLines = 20;
    EXPECT_EQ(after.y, before.y + kTwoLines);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].y, after.y);
}

TEST(FocusChain, AReloadGivesTheFocusBackToTheLinkAfterAnImageMap) {
    // The map's area gets an item of its own before the image's, which counts in the position that
    // the reload remembers.
    TestPage page{
        "<map name=m><area shape=rect coords='0,0,10,10' href=a.html></map>"
        "<img src=none.png usemap=#m alt=x width=20 height=20><a id=l href=l.html>l</a>"};
    TWindow_FocusNext(page.engine(), &page.window(), &page.frame(), FocusItemOf(page, "l"));
    page.Run();
    ASSERT_TRUE(TWindow_Reload(page.engine(), &page.window(), false));
    page.Run();

    const TFocusItem* focused = page.frame().focusedElement;
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->box, page.element("l")->box);
}

}  // namespace
