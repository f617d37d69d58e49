// Moving the focus between elements and frames, and reporting where it is.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/frame.h"
#include "core/frames/focus.h"
#include "core/window.h"
#include "tests/support/test_page.h"

namespace {

// Asks what would get the focus next, counted from where it is now, without moving it.
TFocusItem* NextElement(TestPage& page) {
    return TWindow_GetFocusRect(page.engine(), &page.window()).next.element;
}

// Focuses `element` in `frame`, or in the top frame if none is given, and lets the engine run so
// that the handlers and messages this causes are done on return.
void Focus(TestPage& page, TFocusItem* element, TFrame* frame = nullptr) {
    TWindow_FocusNext(page.engine(), &page.window(), frame ? frame : &page.frame(), element);
    page.Run();
}

TEST(Focus, AChangedFieldHearsChangeBeforeTheFocusMoves) {
    TestPage page{
        "<input onchange=\"alert('changed')\" onblur=\"alert('left')\"><br>"
        "<a href=a.html onfocus=\"alert('link')\">a</a>"};
    TFocusItem* field = NextElement(page);
    Focus(page, field);
    // Changes the text directly, as typing would, while the field has the focus; leaving it then
    // has a change to report.
    page.control(0).text = "typed";
    Focus(page, NextElement(page));
    EXPECT_EQ(page.alerts(), (std::vector<std::string>{"changed", "left", "link"}));
}

TEST(Focus, FocusingTheFocusedElementAgainTellsTheHostNothing) {
    TestPage page{"<a href=a.html>a</a>"};
    TFocusItem* link = NextElement(page);
    Focus(page, link);
    // Discards what the first focusing reported, so that only the repeated one is counted.
    page.host.messages.clear();
    Focus(page, link);
    EXPECT_EQ(std::ranges::count(page.host.messages, HostMsg_FocusChanged), 0);
}

TEST(Focus, AFramesetRemembersWhichCellHasTheFocus) {
    TestPage page;
    for (const char* name : {"a.html", "b.html", "c.html"})
        page.site.Add(name, "<a href=x.html>link</a>");
    page.Load(
        "<frameset cols=*,*,*><frame name=a src=a.html><frame name=b src=b.html>"
        "<frame name=c src=c.html></frameset>");
    TFrame& third = page.frame("c");
    // Has to come before the search for the next element, which starts from the window's focus
    // frame and would otherwise not look in the third cell.
    TWindow_SetFocusFrame(page.window(), third);
    Focus(page, NextElement(page), &third);
    EXPECT_EQ(page.window().focusFrame, &third);
    // The top frame keeps the index of the cell, counted from 0, so the third is 2.
    EXPECT_EQ(page.frame().frameset.focusChildIndex, 2);
}

TEST(Focus, WithoutAFocusFrameThereIsNothingToReportOrToType) {
    TestPage page{"<input>"};
    TWindow& window = page.window();
    // Puts the window into the state in which no frame has the focus; both the report and the
    // input below must cope with null.
    window.focusFrame = nullptr;
    const TFocusReport report = TWindow_GetFocusReport(window);
    EXPECT_EQ(report.frame, nullptr);
    EXPECT_EQ(report.current.element, nullptr);
    TWindow_SendInputToFocusFrame(window, {.code = InputCode::PointerUp});
    // With no old focus there is no "change" to send.
    EXPECT_FALSE(TWindow_FocusElement(window, page.frame(), nullptr));
    // Although no element was focused and the call returned false, the frame passed to it has
    // become the focus frame.
    EXPECT_EQ(window.focusFrame, &page.frame());
}

}  // namespace
