// What scripts change in the picture, and how keys and find move through the page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/frames/focus.h"
#include "core/host/entry_points.h"
#include "dom/text/selection.h"
#include "image/bitmap.h"
#include "tests/support/test_page.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Gives one line for each drawing operation, in the order they are painted. The tests rely on
// both: a line can be searched for whole, and a text found later in the string was painted later,
// so it lies on top.
std::string Picture(TestPage& page) {
    std::string lines;
    for (const DrawOp& op : page.Paint())
        lines += op.ToString() + "\n";
    return lines;
}

// Each change must add the drawn line and also remove the gone one, so a repaint that leaves the
// old picture beside the new one fails. Widths follow from 5 for each character: "box" is 15 wide,
// "old text" 40, and "new" 15 again.
TEST(Pictures, ScriptsMoveHideRecolourAndRewriteWhatIsShown) {
    const struct {
        const char* change;
        const char* drawn;
        const char* gone;
    } cases[] = {
        {"d.style.left = '50px'", "text 50,0 15x10 #000000 box", "text 0,0 15x10 #000000 box"},
        {"d.style.visibility = 'hidden'", "text 2,10 40x10 #000000 old text", "box"},
        {"document.bgColor = '#ff0000'", "fill 0,0 240x320 #ff0000", "#ffffff"},
        {"p.firstChild.nodeValue = 'new'", "text 2,10 15x10 #000000 new", "old text"},
        {"d.style.color = 'blue'", "text 0,0 15x10 #0000ff box", "#000000 box"},
    };
    for (auto [change, drawn, gone] : cases) {
        TestPage page;
        // The change is placed inside the body of onload, after d and p are set, so it runs on a
        // page that is already loaded and not while it is being parsed.
        page.Load(
            std::string("<div id=d style='position:absolute;left:0;top:0'>box</div>"
                        "<p id=p>old text</p><script>onload = function() {"
                        "var d = document.getElementById('d'), p = document.getElementById('p');") +
            change + "}</script>");
        const std::string picture = Picture(page);
        EXPECT_THAT(picture, HasSubstr(drawn)) << change;
        EXPECT_THAT(picture, Not(HasSubstr(gone))) << change;
    }
}

// Writes are laid out together at the tick, but a script that reads a size sees every write.
TEST(Pictures, EveryStyleWriteIsLaidOutBeforeTheScriptReadsASize) {
    // The first loop writes heights of 400, 800 and 1200 and reads document.height after each. The
    // reading must lie from i * 400 up to 100 more, which leaves room for the paragraph and
    // margins but not for the next step's height. The second loop makes 200 pairs of writes with
    // no read between them, so nothing in it forces a layout.
    TestPage page(
        "<div id=d>box</div><p id=p>old text</p><script>"
        "var d = document.getElementById('d'), p = document.getElementById('p'), seen = [];"
        "for (var i = 1; i <= 3; ++i) { d.style.height = (i * 400) + 'px';"
        "  seen.push(document.height >= i * 400 && document.height < i * 400 + 100); }"
        "for (var i = 0; i < 200; ++i) { d.style.height = i + 'px'; p.firstChild.nodeValue = i; }"
        "alert(seen.join())</script>");
    EXPECT_THAT(page.alerts(), ElementsAre("true,true,true"));
    const std::string picture = Picture(page);
    // The last pass of the loop writes 199, and that is the text that must be left. Since the text
    // ends its line, the newline in the pattern rules out a longer text that merely contains 199.
    EXPECT_THAT(picture, HasSubstr(" 199\n"));
    EXPECT_THAT(picture, Not(HasSubstr("old text")));
}

TEST(Pictures, ARaisedZIndexPaintsALayerLast) {
    TestPage page{
        "<div id=a style='position:absolute;left:0;top:0;z-index:1'>under</div>"
        "<div id=b style='position:absolute;left:0;top:0;z-index:2'>over</div>"};
    // Offsets in the string stand for paint order here: z-index 1 is painted before 2, so "under"
    // is found first. After the script gives that layer 3.5 the order must turn round, and it does
    // so whether the fraction is kept or dropped, as 3 is still above 2.
    std::string picture = Picture(page);
    EXPECT_LT(picture.find("under"), picture.find("over"));
    page.Load(
        "<div id=a style='position:absolute;left:0;top:0;z-index:1'>under</div>"
        "<div id=b style='position:absolute;left:0;top:0;z-index:2'>over</div>"
        "<script>onload = function() { document.getElementById('a').style.zIndex = 3.5 }</script>",
        "raised.html");
    picture = Picture(page);
    EXPECT_GT(picture.find("under"), picture.find("over"));
}

TEST(Pictures, ARolloverSwapsTheImage) {
    TestPage page;
    constexpr char kGif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01"
        "\x00\x00\x02\x02\x44\x01\x00;";
    constexpr char kWideGif[] =
        "GIF89a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x02\x00\x01"
        "\x00\x00\x02\x02\x44\x01\x00;";
    // The data holds zero bytes, so its length must be given and cannot be measured as for a C
    // string. The minus 1 leaves out the terminator that the compiler adds to the literal.
    page.site.Add("off.gif", {kGif, sizeof kGif - 1}, "image/gif");
    page.site.Add("on.gif", {kWideGif, sizeof kWideGif - 1}, "image/gif");
    page.Load(
        "<a href=# onmouseover=\"document.images.pic.src = 'on.gif'\">"
        "<img name=pic src=off.gif></a>");
    // Answers the width of the first image painted with a bitmap, or 0 when there is none, so an
    // image that did not arrive cannot be taken for either of the two, which are 1 and 2 wide.
    const auto shownWidth = [&] {
        for (const DrawOp& op : page.Paint()) {
            if (op.kind == DrawOp::Kind::Image && op.bitmap)
                return op.bitmap->width;
        }
        return 0;
    };
    EXPECT_EQ(shownWidth(), 1);
    TWindow_PointerMove(page.engine(), &page.frame(), 2, 2);
    page.Run();
    EXPECT_EQ(shownWidth(), 2);
}

TEST(Focus, KeysWalkTheLinksAndControlsInOrder) {
    TestPage page{
        "<a href=a.html onfocus=\"alert('a')\">a</a><br><input onfocus=\"alert('field')\"><br>"
        "<a href=b.html onfocus=\"alert('b')\" onblur=\"alert('left b')\">b</a>"};
    // The report tells what comes after the present focus, so it has to be asked for again on each
    // turn. Three turns reach the link a, the field and the link b.
    for (int key = 0; key < 3; ++key) {
        const TFocusReport report = TWindow_GetFocusRect(page.engine(), &page.window());
        ASSERT_TRUE(report.next.element) << key;
        TWindow_FocusNext(page.engine(), &page.window(), &page.frame(), report.next.element);
        page.Run();
    }
    // At the last element there is no next one: the walk does not wrap round to the first.
    EXPECT_FALSE(TWindow_GetFocusRect(page.engine(), &page.window()).next.element);
    const TFocusReport last = TWindow_GetFocusRect(page.engine(), &page.window());
    // Going back from b reaches the field, and b's onblur must run before the field's onfocus,
    // which gives "left b" and then "field" in the alerts.
    TWindow_FocusNext(page.engine(), &page.window(), &page.frame(), last.previous.element);
    page.Run();
    EXPECT_THAT(page.alerts(), ElementsAre("a", "field", "b", "left b", "field"));
}

TEST(Focus, TheActionKeyClicksTheFocusedLink) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    page.Load("<p>text<p><a href=next.html onclick=\"alert('clicked')\">go</a>");
    const TFocusReport report = TWindow_GetFocusRect(page.engine(), &page.window());
    ASSERT_TRUE(report.next.element);
    TWindow_FocusNext(page.engine(), &page.window(), &page.frame(), report.next.element);
    // One key press must do both things a click does: run onclick, and then follow the link, as
    // the handler returns nothing that would stop it. The link must have the focus first, since
    // the key goes to the focused element.
    page.Send({.code = InputCode::Activate});
    EXPECT_THAT(page.alerts(), ElementsAre("clicked"));
    EXPECT_EQ(page.url(), "http://test/next.html");
}

TEST(Find, SelectsTheNextMatchAndScrollsToIt) {
    // Sixty lines of text, each 10 high, take at least 600, more than the 320 that the page's
    // background fills, so the match is out of sight until the view scrolls.
    std::string html;
    for (int line = 0; line < 60; ++line)
        html += "<p>line " + std::to_string(line);
    TestPage page{html + "<p>the Needle here"};
    ASSERT_TRUE(TWindow_FindText(page.engine(), &page.window(), "needle",
                                 {FindOption::IgnoreCase, FindOption::FromStart}));
    page.Run();
    // The copy has the capital of the page's own text, not the small letter that was searched for.
    const ScopedStr selected{TWindow_CopySelection(page.engine(), &page.window(), "\n")};
    EXPECT_EQ(TStrHandle_View(selected), "Needle");
    EXPECT_GT(page.view().scrollY, 0);
    // Neither option is given here, so the one match, which has a capital and is already selected,
    // is not answered a second time. The search after it begins at the start and still fails, as
    // the word is nowhere in the page.
    EXPECT_FALSE(TWindow_FindText(page.engine(), &page.window(), "needle", {}));
    EXPECT_FALSE(TWindow_FindText(page.engine(), &page.window(), "absent", FindOption::FromStart));
}

// The first line stands at y 10 and its characters are 5 wide from x 2.
TEST(Selection, DraggingOverTextSelectsItAndSelectAllTakesEveryLine) {
    TestPage page{"<p>Hello world<p>second line"};
    // The H spans x 2 to 7 and the five letters of "Hello" end at 27. The drag starts at 3, in the
    // first half of the H, and ends at 28, in the first half of the space that spans 27 to 32, so
    // the space is left out. Both points have y 15, the middle of the line.
    TWindow_PointerDown(page.engine(), &page.frame(), 3, 15);
    TWindow_PointerDrag(page.engine(), &page.frame(), 28, 15);
    TWindow_PointerUp(page.engine(), &page.frame(), 28, 15);
    page.Run();
    const ScopedStr selected{TWindow_CopySelection(page.engine(), &page.window(), "\n")};
    EXPECT_EQ(TStrHandle_View(selected), "Hello");

    TWindow_SelectAll(page.engine(), &page.window());
    // The last argument is put between the lines and not after the last, so a different separator
    // shows where the text was joined.
    const ScopedStr all{TWindow_CopySelection(page.engine(), &page.window(), "|")};
    EXPECT_EQ(TStrHandle_View(all), "Hello world|second line");
}

}  // namespace
