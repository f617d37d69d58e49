// A script that changes how an element is displayed gets the page that the same style would have
// given from the start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frames/focus.h"
#include "core/host/entry_points.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Loads the markup into a page of its own and returns its boxes as text, so that two pages can be
// compared as strings.
std::string BoxesOf(const std::string& html) {
    TestPage page{html};
    return DumpBoxes(page.frame());
}

// Puts the script behind the markup, so the element with the id "e" is already in the document
// when the script looks it up. The change can then use it as `e`.
std::string Changed(const char* markup, const char* change) {
    return std::string(markup) + "<script>var e = document.getElementById('e');" + change +
           "</script>";
}

// Each case loads two pages, one changed by its script and one written with the final style, and
// expects equal box dumps. What the changed page went through on the way, such as being hidden and
// shown again, must leave no trace in its boxes.
TEST(DisplayChanges, LayOutThePageAsTheNewStyleWouldHaveFromTheStart) {
    const struct {
        const char* markup;
        // Statements that run in one script after `e` is set. Where there are two, the second
        // follows at once, with no layout asked for in between.
        const char* change;
        const char* same;  ///< the markup with the style of after the change
    } cases[] = {
        {"<p>a <span id=e>b <b>c</b></span> d</p>", "e.style.display = 'none'",
         "<p>a <span style=display:none>b <b>c</b></span> d</p>"},
        {"<p>a <span id=e>b <b>c</b></span> d</p>",
         "e.style.display = 'none'; e.style.display = ''", "<p>a <span>b <b>c</b></span> d</p>"},
        {"<p>a</p><div id=e>b <i>c</i></div><p>d</p>", "e.style.display = 'none'",
         "<p>a</p><div style=display:none>b <i>c</i></div><p>d</p>"},
        {"<p>a</p><div id=e>b <i>c</i></div><p>d</p>",
         "e.style.display = 'none'; e.style.display = 'block'",
         "<p>a</p><div style=display:block>b <i>c</i></div><p>d</p>"},
        {"<style>.menu { display: none }</style><div id=e class=menu><ul><li>m<li>n</ul></div>z",
         "e.style.display = 'block'", "<div><ul><li>m<li>n</ul></div>z"},
        {"<p>a <span id=e>b</span> c</p>", "e.style.display = 'block'",
         "<p>a <span style=display:block>b</span> c</p>"},
        {"<p>a</p><div id=e>b</div><p>c</p>", "e.style.display = 'inline'",
         "<p>a</p><div style=display:inline>b</div><p>c</p>"},
        {"<ol><li>a<li id=e>b<li>c</ol>", "e.style.display = 'none'; e.style.display = 'list-item'",
         "<ol><li>a<li>b<li>c</ol>"},
        {"<ol id=e><li>a<li>b</ol>", "e.style.display = 'none'; e.style.display = ''",
         "<ol><li>a<li>b</ol>"},
        {"<p>x<br>y<span id=e>T</span>z</p>", "e.style.display = 'block'",
         "<p>x<br>y<span style=display:block>T</span>z</p>"},
        {"<p>a <span id=e>b</span> c</p>", "e.style.position = 'absolute'",
         "<p>a <span style=position:absolute>b</span> c</p>"},
        {"<p>a <img id=e src=none.png alt=pic> c</p>", "e.style.display = 'none'",
         "<p>a <img src=none.png alt=pic style=display:none> c</p>"},
        {"<div id=e><map name=m><area shape=rect coords='0,0,10,10' href=a.html></map>"
         "<img src=none.png usemap=#m alt=x></div>z",
         "e.style.display = 'none'",
         "<div style=display:none><map name=m><area shape=rect coords='0,0,10,10' href=a.html>"
         "</map><img src=none.png usemap=#m alt=x></div>z"},
        {"<div id=e><form><input name=q> <input type=checkbox name=c><select name=s>"
         "<option>a<option>b</select><textarea name=t>x</textarea>"
         "<button>go <b>now</b></button></form></div>z",
         "e.style.display = 'none'; e.style.display = ''",
         "<div><form><input name=q> <input type=checkbox name=c><select name=s>"
         "<option>a<option>b</select><textarea name=t>x</textarea>"
         "<button>go <b>now</b></button></form></div>z"},
        {"<p>a <input id=e name=q> b</p>", "e.style.display = 'block'",
         "<p>a <input name=q style=display:block> b</p>"},
        {"<div id=e style=display:none><table border=1><caption>c</caption><tr><td>a<td>"
         "</table></div>z",
         "e.style.display = 'block'",
         "<div><table border=1><caption>c</caption><tr><td>a<td></table></div>z"},
        {"<p>a</p><table id=e><tr><td>b<td>c</table><p>d</p>",
         "e.style.display = 'none'; e.style.display = ''",
         "<p>a</p><table><tr><td>b<td>c</table><p>d</p>"},
        {"<table><tr><td>a<td>b<tr id=e><td>c</table>", "e.style.display = 'none'",
         "<table><tr><td>a<td>b<tr style=display:none><td>c</table>"},
        {"<table><tr><td>a<td id=e style=display:none>b</table>", "e.style.display = ''",
         "<table><tr><td>a<td>b</table>"},
        {"<p>a</p><table id=e><tr><td>b</table>", "e.style.cssFloat = 'right'",
         "<p>a</p><table style=float:right><tr><td>b</table>"},
        // Spaces between words stay single, and come back where text comes to meet text.
        {"<p>Hello <span id=e style=display:none>there</span> world</p>",
         "e.style.display = 'inline'", "<p>Hello <span>there</span> world</p>"},
        {"<p>Hello<span id=e style=display:none> <b>there</b></span> world</p>",
         "e.style.display = ''", "<p>Hello<span> <b>there</b></span> world</p>"},
        {"<p>a <span id=e style=display:none>b</span> <i>c</i></p>", "e.style.display = ''",
         "<p>a <span>b</span> <i>c</i></p>"},
        {"<p>a<b><i id=e>b</i></b> c</p>", "e.style.display = 'none'",
         "<p>a<b><i style=display:none>b</i></b> c</p>"},
        {"<p>a <span id=e>b</span> c</p>", "e.style.display = 'block'",
         "<p>a <span style=display:block>b</span> c</p>"},
        // The empty value gives back what the style sheets say.
        {"<style>.menu { display: none }</style><div id=e class=menu>m</div>z",
         "e.style.display = 'block'; e.style.display = ''",
         "<style>.menu { display: none }</style><div class=menu>m</div>z"},
        // A layer stays before the line that holds its anchor.
        {"<p id=e>a</p><div id=p>b</div>",
         "document.getElementById('p').style.position = 'absolute';"
         "e.style.display = 'inline'; e.style.display = ''",
         "<p>a</p><div style=position:absolute>b</div>"},
        // Hidden while it is rewritten, as code colourers do, and shown again.
        {"<pre id=e>int x;</pre><p>z</p>",
         "var old = e.style.display; e.style.display = 'none';"
         "e.firstChild.nodeValue = 'int y;'; e.style.display = old",
         "<pre>int y;</pre><p>z</p>"},
    };
    // The comparison covers the whole page, not just the changed element, so text and blocks
    // around it have to end up in the right boxes too. The message names the markup and the
    // change, since the dumps alone don't tell which case failed.
    for (auto [markup, change, same] : cases)
        EXPECT_EQ(BoxesOf(Changed(markup, change)), BoxesOf(same)) << markup << " " << change;
}

// The boxes are laid out again once, at the tick, unless the script reads a size before.
TEST(DisplayChanges, AScriptThatReadsASizeSeesEachChange) {
    // Reading document.height makes the pending change count at once. The hidden element is 400
    // pixels high, so the page must shrink by more than 300, which leaves room for margins. Shown
    // again, the page must have exactly its first height. The alert joins both answers into
    // "true,true".
    TestPage page{
        "<p>a</p><div id=e style=height:400px>b</div><script>"
        "var e = document.getElementById('e'), shown = document.height;"
        "e.style.display = 'none'; var hidden = document.height;"
        "e.style.display = 'block'; alert([hidden < shown - 300, document.height == shown])"
        "</script>"};
    EXPECT_THAT(page.alerts(), testing::ElementsAre("true,true"));
}

/// The page as it ends when it arrives in pieces of `chunk` bytes and is laid out in slices.
std::string BoxesInPiecesOf(const std::string& html, size_t chunk) {
    TestPage page;
    // The slice is set before the page is opened, so it holds for the whole load.
    page.host.Set(Setting::LayoutTimeSlice, 100);
    // The site hands back the entry it has added, and the piece size is set on that entry before
    // anything asks for it.
    page.site.Add("index.html", html, "text/html").chunkSize = chunk;
    // This only starts the load; Run then takes it to its end, so the boxes are dumped from a
    // finished page.
    page.StartOpening("index.html");
    page.Run();
    return DumpBoxes(page.frame());
}

// Here the scripts run in the middle of the markup, so an element may change while it is open or
// while later content is still to come. The result must not depend on how the bytes were cut into
// pieces.
TEST(DisplayChanges, TakeEffectWhileThePageStillLoads) {
    const struct {
        const char* markup;
        // Keeps an empty script element where the markup has a calling one, so both documents hold
        // the same elements in the same places.
        const char* same;
    } cases[] = {
        // The element is still open when it is hidden, and its content is yet to come.
        {"<p id=e>a <script>hide('e')</script> b</p><p>c</p>",
         "<p style=display:none>a <script></script> b</p><p>c</p>"},
        {"<div id=e style=display:none>a <script>show('e')</script> b</div>c",
         "<div>a <script></script> b</div>c"},
        {"<p>a <b id=e>b</b> <script>hide('e')</script> c <i>d</i></p>",
         "<p>a <b style=display:none>b</b> <script></script> c <i>d</i></p>"},
        {"<ul><li id=e>a<li>b</ul><script>hide('e')</script><p>c</p>"
         "<div id=f style=display:none><input name=q></div><script>show('f')</script>d",
         "<ul><li style=display:none>a<li>b</ul><script></script><p>c</p>"
         "<div><input name=q></div><script></script>d"},
    };
    // These come in a script of their own ahead of the markup, because the cases call them while
    // the rest of the page is still being parsed.
    constexpr char kFunctions[] =
        "<script>function hide(id) { document.getElementById(id).style.display = 'none' }"
        "function show(id) { document.getElementById(id).style.display = 'block' }</script>";
    for (auto [markup, same] : cases) {
        const std::string changed = kFunctions + std::string(markup);
        // The empty script in front stands in for the one with the functions. The expected boxes
        // come from a page loaded in one go, and all three ways of loading the changed page are
        // held against them.
        const std::string expected = BoxesOf("<script></script>" + std::string(same));
        EXPECT_EQ(BoxesOf(changed), expected) << markup;
        // Pieces of 7 bytes are shorter than the tag that opens a script, which takes 8, so such a
        // tag is split between arrivals. Pieces of 61 break the text in other places and bring
        // several tags at once.
        for (const size_t chunk : {7, 61})
            EXPECT_EQ(BoxesInPiecesOf(changed, chunk), expected)
                << markup << " in pieces of " << chunk;
    }
}

TEST(DisplayChanges, AHiddenLinkLeavesTheFocusChainAndAShownOneJoinsIt) {
    TestPage page{
        "<a href=a.html>a</a><div id=hidden><a href=b.html id=b>b</a></div>"
        "<div id=shown style=display:none><a href=c.html id=c>c</a></div>"
        "<script>document.getElementById('hidden').style.display = 'none';"
        "document.getElementById('shown').style.display = 'block'</script>"};
    // Collects the stops of the focus chain in the order they are reached.
    std::vector<const TFocusItem*> reached;
    // The walk ends when there is no next item. The limit of three ends it even if the chain ran
    // in a circle, and since only two links can take the focus, a third stop fails the count
    // below.
    for (TFocusReport report = TWindow_GetFocusRect(page.engine(), &page.window());
         report.next.element && reached.size() < 3;
         report = TWindow_GetFocusRect(page.engine(), &page.window())) {
        reached.push_back(report.next.element);
        TWindow_FocusNext(page.engine(), &page.window(), &page.frame(), report.next.element);
        // The move has to be carried out before the next report is asked for, or the report could
        // name the same item again.
        page.Run();
    }
    ASSERT_EQ(reached.size(), 2u);
    // The count of two and this box together show that the link in the hidden part was left out
    // and the one in the shown part came in. A focus item is not the element itself, so the two
    // are matched by the box they share.
    EXPECT_EQ(reached[1]->box, page.element("c")->box);
}

TEST(DisplayChanges, AFormShownByAScriptShowsItsFieldAndHidingItHidesThatAgain) {
    TestPage page{
        "<p id=t onclick=\"var e = document.getElementById('e');"
        "e.style.display = e.style.display == 'none' ? 'block' : 'none'\">toggle</p>"
        "<div id=e style=display:none><form><input name=q id=q value=hi></form></div>"};
    // The field has its control even while the form around it is hidden, so the same control can
    // be checked through all three states.
    EXPECT_FALSE(page.control(0).visible);
    // The style attribute starts as 'none', so the first click sets 'block' and the second sets
    // 'none' again.
    page.Click("t");
    ASSERT_TRUE(page.control(0).visible);
    // Being visible is not enough: the control must also have been moved to its place below the
    // toggle paragraph.
    EXPECT_EQ(page.control(0).bounds.y, 30);
    const TFocusReport report = TWindow_GetFocusRect(page.engine(), &page.window());
    ASSERT_TRUE(report.next.element);
    // The field is the next stop for the focus as soon as it is shown, with no reload.
    EXPECT_EQ(report.next.element->box, page.element("q")->box);
    page.Click("t");
    EXPECT_FALSE(page.control(0).visible);
}

TEST(DisplayChanges, AHandlerHidesAndShowsAgainInThePicture) {
    TestPage page{
        "<p>top</p><div id=e>hidden <b>part</b></div><p>end</p>"
        "<p id=t onclick=\"var e = document.getElementById('e');"
        "e.style.display = e.style.display == 'none' ? '' : 'none'\">toggle</p>"};
    // Paints the page anew on each call and joins the operations into one text, so calls before
    // and after a click can be compared.
    const auto drawn = [&] {
        std::string lines;
        for (const DrawOp& op : page.Paint())
            lines += op.ToString() + "\n";
        return lines;
    };
    // The first picture is kept from before any click, as the measure for the last check.
    const std::string shown = drawn();
    // If the word had not been painted to begin with, its absence after the click would prove
    // nothing.
    ASSERT_THAT(shown, HasSubstr("hidden"));
    page.Click("t");
    EXPECT_THAT(drawn(), Not(HasSubstr("hidden")));
    // The bold text sits in an element of its own inside the hidden one, so it is checked
    // separately: hiding must reach the children as well.
    EXPECT_THAT(drawn(), Not(HasSubstr("part")));
    page.Click("t");
    // The empty value takes the inline style away, so the element is a block again. The full list
    // of operations must be the same as at first, and that includes the lines below, which moved
    // while it was hidden.
    EXPECT_EQ(drawn(), shown);
}

}  // namespace
