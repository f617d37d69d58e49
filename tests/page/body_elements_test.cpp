/*
 * Loads small pages into a headless window and compares what was built from the body: the visible
 * text, the boxes, the outline of the tree or the flags of single elements. Most tests let the
 * page load to its end before they look. The two about the first screen start the load themselves,
 * stop as soon as the view reports a filled screen, and check how far reading and building have
 * come.
 */
#include "tests/markup/markup_fixture.h"
#include "tools/headless/box_dump.h"

namespace {

// The clock of the tests stands still, so without the first screen the parser would read and the
// builder make the whole page in their first slices.
TEST(BodyElements, ShowTheFirstScreenBeforeTheRestOfThePageIsReadOrBuilt) {
    constexpr int kParagraphs = 1000;
    std::string html, text;
    for (int i = 0; i < kParagraphs; ++i) {
        html += "<p id=p" + std::to_string(i) + ">line " + std::to_string(i) + "\n";
        text += "line " + std::to_string(i) + "\n";
    }
    // The script is the last thing in the page, so its alert tells that building has reached the
    // end.
    html += "<script>alert('built')</script>";
    TestPage page;
    page.site.Add("index.html", html);
    page.StartOpening("index.html");
    const TView& view = page.view();
    // The view has no frame until the page opens in it.
    ASSERT_TRUE(page.host.RunUntil([&] { return view.frame && TView_IsScreenFilled(view); }));
    // The last paragraph does not even exist in the tree yet, so the parser has stopped short and
    // not just the builder.
    EXPECT_EQ(page.element("p" + std::to_string(kParagraphs - 1)), nullptr);
    EXPECT_TRUE(page.alerts().empty());

    page.Run();
    // Finishing the load must add the remaining lines once each and in order, with nothing lost at
    // the point of the pause.
    EXPECT_EQ(DumpText(page.frame()), text);
    EXPECT_EQ(page.alerts(), std::vector<std::string>{"built"});
}

// Whatever is built is styled and laid out before the screen is shown, and may need fonts of its
// own; the window is filled in short runs, so that little more is built.
TEST(BodyElements, ShowTheFirstScreenWithLittleBuiltBelowTheWindow) {
    constexpr int kParagraphs = 100;
    constexpr int kFewBelowTheWindow = 8;
    // The tall block takes up room at the top, so that few paragraphs are needed to fill the
    // window.
    std::string html = "<div style='height: 300px'></div>";
    for (int i = 0; i < kParagraphs; ++i)
        html += "<p id=p" + std::to_string(i) + ">line " + std::to_string(i) + "\n";
    TestPage page;
    page.site.Add("index.html", html);
    page.StartOpening("index.html");
    const TView& view = page.view();
    // The frame is tested first because the view has none until the page opens in it.
    ASSERT_TRUE(page.host.RunUntil([&] { return view.frame && TView_IsScreenFilled(view); }));
    const TElementNode* below = page.element("p" + std::to_string(kFewBelowTheWindow));
    // The paragraph may be unread, or read but not yet built; both count as little work done.
    EXPECT_TRUE(!below || !below->flags.has(ElementFlag::Built));
}

TEST(BodyElements, NumbersListItemsByStartValueAndType) {
    // A value sets the counter for its item and those after it: start=3 gives c, value=10 gives j,
    // and the next item is 11, k. The second list counts from one again.
    TestPage page{
        "<ol type=a start=3><li>c<li value=10>j<li>k</ol>"
        "<ol type=I><li>one<li>two</ol><ul><li>dot</ul>"};
    EXPECT_EQ(DumpText(page.frame()), "c. c\nj. j\nk. k\nI. one\nII. two\n* dot\n");
}

TEST(BodyElements, KeepWhatTheBuilderMadeOfAnElementWithItAlone) {
    TestPage page{
        "<form action=go id=f><input id=i name=q></form><img id=m src=none.png alt=x>"
        "<p id=p>text</p><ol id=o start=4><li>d<li>e</ol>"};
    const TElementNode& plain = *page.element("p");
    // An element for which the builder made nothing has no parts, and each accessor must answer
    // null or zero instead of reading through that null pointer.
    EXPECT_EQ(plain.parts, nullptr);
    EXPECT_EQ(plain.form(), nullptr);
    EXPECT_EQ(plain.control(), nullptr);
    EXPECT_EQ(plain.imageUse(), nullptr);
    EXPECT_EQ(plain.deckElement(), nullptr);
    EXPECT_EQ(plain.lastOrdinal(), 0);
    EXPECT_EQ(plain.framesetBorders().width, 0);

    const TElementNode& form = *page.element("f");
    ASSERT_TRUE(form.form());
    EXPECT_EQ(form.form()->element, &form);
    ASSERT_TRUE(page.element("i")->control());
    // The control and its form are linked to the same object, which in turn points back to its
    // element.
    EXPECT_EQ(page.element("i")->control()->form, form.form());
    EXPECT_TRUE(page.element("m")->imageUse());
    // Two items starting at 4 leave 5 as the last number used.
    EXPECT_EQ(page.element("o")->lastOrdinal(), 5);
}

// The text is fitted once the page is read; what a script adds later must find room all the same.
TEST(BodyElements, ShowTextThatAScriptChangesAfterThePageIsRead) {
    // The load handler runs after the page is read and makes the first line longer; the second
    // paragraph must still follow on its own line.
    TestPage page{
        "<body onload=\"var t = document.getElementById('p').firstChild;"
        "t.data = t.data + ' and then much longer than it was'\"><p id=p>first</p><p>second"};
    EXPECT_EQ(DumpText(page.frame()), "first and then much longer than it was\nsecond\n");
}

TEST(BodyElements, MarksLinksToPagesThatWereSeen) {
    TestPage page;
    page.site.Add("seen.html", "<p>seen");
    // Opening the page first is what makes it visited. The same TestPage then loads the links, as
    // a new one would not know of the visit.
    page.Open("seen.html");
    page.Load("<a id=seen href=seen.html>a</a> <a id=new href=new.html>b</a> <a id=none>c</a>");
    EXPECT_TRUE(page.element("seen")->flags.hasAll({ElementFlag::Link, ElementFlag::Visited}));
    EXPECT_TRUE(page.element("new")->flags.has(ElementFlag::Link));
    EXPECT_FALSE(page.element("new")->flags.has(ElementFlag::Visited));
    // An anchor without href is no link, whether or not pages were seen.
    EXPECT_FALSE(page.element("none")->flags.has(ElementFlag::Link));
}

TEST(BodyElements, ShowsTheFallbackOfWhatCannotBeShown) {
    // The param element adds nothing to the text, and the two fallbacks stand on one line because
    // neither element breaks it.
    TestPage page{
        "<applet code=A.class><param name=x value=1>applet fallback</applet>"
        "<object data=x.swf type=application/x-shockwave-flash>object fallback</object>"};
    EXPECT_EQ(DumpText(page.frame()), "applet fallbackobject fallback\n");
}

}  // namespace

namespace {

TEST(BodyElements, BuildTablesAsPlainBlocksWhenTheyAreSwitchedOff) {
    TestPage page;
    // Must be set before the page loads, since it decides which boxes are built.
    page.window().viewSwitches.set(ViewSwitch::NoTables);
    page.Load("<table><tr><td>a<td>b</table>");
    const std::string boxes = DumpBoxes(page.frame());
    EXPECT_EQ(boxes.find("table"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("cell"), std::string::npos) << boxes;
    // Each cell becomes a block with its own line, where a table row would hold both.
    EXPECT_EQ(DumpText(page.frame()), "a\nb\n");
}

}  // namespace

namespace {

TEST(BodyElements, GoOnPastAnImageThatCannotBeLoaded) {
    TestPage page;
    page.host.Set(Setting::IncrementalReflow, false);
    // Two different failures are covered: missing.gif is not on the site, while broken.gif arrives
    // as an image but cannot be decoded.
    page.site.Add("broken.gif", "not an image", "image/gif");
    page.Load("<img src=missing.gif alt=gone><img src=broken.gif><p>after");
    // Both images keep their place in the tree, and the paragraph after them is reached.
    EXPECT_EQ(BodyOutline(page), R"(BODY(IMG IMG P("after")))");
}

}  // namespace
