// Scripts that read and change the page they are in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/frames/focus.h"
#include "core/host/entry_points.h"
#include "dom/focus/focus_item.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A one-pixel GIF.
constexpr char kPixelBytes[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01\x00"
    "\x00\x02\x02\x44\x01\x00;";
// The view takes its length from the array, less the terminator, because the image contains zero
// bytes and a length found by searching for one would cut it short.
constexpr std::string_view kPixel{kPixelBytes, sizeof kPixelBytes - 1};

// Written markup must be parsed before the next script runs, since that script looks up the new
// paragraph by its ID. It also has to land where the script stood, ahead of "after". The field
// comes before the script, so it can already be read, changed and focused, and the load handler
// sees the changed value.
TEST(PageScripts, AnInlineScriptWritesMarkupThenFillsAndFocusesAFieldAboveIt) {
    TestPage page;
    page.site.Add("pixel.gif", kPixel, "image/gif");
    page.Load(
        "<body onload=\"alert('loaded ' + document.forms[0].q.value)\">"
        "<form><input name=q id=q value=first></form><img src=pixel.gif><img src=pixel.gif>"
        "<script>document.write('<p id=w>written <b>bold</b></p>');"
        "var q = document.forms[0].q; alert(q.value); q.value = 'filled'; q.focus();"
        "</script><script>alert(document.getElementById('w').tagName)</script><p>after</body>");
    EXPECT_THAT(page.alerts(), ElementsAre("first", "P", "loaded filled"));
    EXPECT_THAT(DumpText(page.frame()), HasSubstr("written bold\nafter\n"));
    EXPECT_EQ(page.control(0).text, "filled");
    const TFocusReport focus = TWindow_GetFocusRect(page.engine(), &page.window());
    ASSERT_TRUE(focus.current.element);
    // Asks the host's view of the focus, not the script's, and compares boxes to tell that both
    // mean the same field.
    EXPECT_EQ(focus.current.element->box, page.element("q")->box);
}

// The second image has no handler of its own. If its load event went up to its ancestors, the div
// would alert or the page would alert twice.
TEST(PageScripts, AnImageLoadRunsOnlyTheImagesOwnHandler) {
    TestPage page;
    page.site.Add("pixel.gif", kPixel, "image/gif");
    page.Load(
        "<body onload=\"alert('page')\"><div onload=\"alert('div')\">"
        "<img src=pixel.gif onload=\"alert('image')\"><img src=pixel.gif></div></body>");
    auto alerts = page.alerts();
    // The order of the image's and the page's load is not what is tested, so it is sorted away.
    std::sort(alerts.begin(), alerts.end());
    EXPECT_THAT(alerts, ElementsAre("image", "page"));
}

// The variable is set by a script in the frame. A load handler that ran too early would alert
// undefined in place of ready.
TEST(PageScripts, APagesLoadWaitsForItsFramesAndTheirScripts) {
    const struct {
        const char* page;
        const char* alert;
    } cases[] = {
        {"<frameset rows='50%,*' onload=\"alert(frames[0].ready + ' ' + frames[1].ready)\">"
         "<frame src=frame.html><frame src=frame.html></frameset>",
         "ready ready"},
        {"<body onload=\"alert(frames[0].ready)\"><iframe src=frame.html></iframe>", "ready"},
    };
    for (auto [html, alert] : cases) {
        TestPage page;
        page.site.Add("wide.gif", kPixel, "image/gif");
        page.site.Add("frame.html", "<img src=wide.gif><script>var ready = 'ready'</script>");
        page.Load(html);
        EXPECT_THAT(page.alerts(), ElementsAre(alert)) << html;
    }
}

// The title stands after the link, but the script runs only at the click, when the whole page has
// been read. The address stays that of the page.
TEST(PageScripts, AJavascriptLinkRunsInItsPage) {
    TestPage page{
        "<a id=a href=\"javascript:alert('ran ' + document.title)\">run</a><title>T</title>"};
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("ran T"));
    EXPECT_EQ(page.url(), "http://test/index.html");
}

// The address comes from outside the page, as if typed in, yet the script sees the shown document.
// Since alert returns no value, neither the text nor the address is replaced.
TEST(PageScripts, AJavascriptAddressRunsInTheShownPage) {
    TestPage page{"<title>T</title><p>shown"};
    page.Open("javascript:alert('in ' + document.title)");
    EXPECT_THAT(page.alerts(), ElementsAre("in T"));
    EXPECT_EQ(page.url(), "http://test/index.html");
    EXPECT_EQ(DumpText(page.frame()), "shown\n");
}

// The string is the bytes E9, 74 and E9, which must count as three characters with the codes 233,
// 116 and 233.
TEST(PageScripts, ALatinPageCountsEveryByteAsACharacter) {
    TestPage page{
        "<meta http-equiv=content-type content='text/html; charset=iso-8859-1'>"
        "<script>var s = '\xe9t\xe9'; alert(s.length + ' ' + s.charCodeAt(1) + ' ' + "
        "s.charCodeAt(0))"
        "</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("3 116 233"));
}

// The name 1st starts with a digit but is not a number, so it finds the control of that name and
// not number 1. The leading zero keeps 010 from being an index, and no control has that name. A
// number and a plain decimal string both count from zero, so '2' is the third control.
TEST(PageScripts, OnlyPlainDecimalNamesIndexAForm) {
    TestPage page{
        "<form name=f><input name=a><input name=1st value=named><input name=c></form><script>"
        "var f = document.f; alert(f['1st'].value); alert(f['010']); alert(f[1].name);"
        "alert(f['2'].name); alert(f.length)</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("named", "undefined", "1st", "c", "3"));
}

// Entities are decoded both in properties and through getAttribute, while src is also made
// absolute. The brackets around ismap show that an attribute without a value reads as an empty
// string and not as null or undefined.
TEST(PageScripts, AttributesReachScriptsDecoded) {
    TestPage page{
        "<img src='a.png?x=1&amp;y=2' alt='a &lt; b' ismap><script>var i = document.images[0];"
        "alert(i.src); alert(i.alt); alert(i.getAttribute('alt'));"
        "alert('[' + i.getAttribute('ismap') + ']')</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("http://test/a.png?x=1&y=2", "a < b", "a < b", "[]"));
}

// The new address is relative to the base element, not to the page, so y.html is found under dir.
// The click must follow the written address and not the x.html that the markup gave.
TEST(PageScripts, AWrittenLinkAddressIsResolvedAndFollowed) {
    TestPage page;
    page.site.Add("dir/y.html", "<p>there");
    page.Load(
        "<base href=http://test/dir/><a id=a href=x.html>x</a>"
        "<script>document.links[0].href = 'y.html'; alert(document.links[0].href)</script>");
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("http://test/dir/y.html"));
    EXPECT_EQ(page.url(), "http://test/dir/y.html");
}

// In Shift_JIS the bytes 82 A0 are one character, so the text has three characters in four bytes.
// Offset 2 is therefore z; counted in bytes it would be the second half of the character before.
// An offset past the end throws.
TEST(PageScripts, TextDataCountsCharactersAndChangesWhatIsShown) {
    TestPage page{
        "<meta http-equiv=content-type content='text/html; charset=shift_jis'>"
        "<p id=p>a\x82\xa0z</p><p>next<script>var t = document.getElementById('p').firstChild;"
        "alert(t.length + ' ' + t.data.length + ' ' + t.substringData(2, 1));"
        "try { t.substringData(9, 1) } catch (e) { alert(e.name) }"
        "onload = function() { t.nodeValue = 'new words' }</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("3 3 z", "INDEX_SIZE_ERR"));
    EXPECT_EQ(DumpText(page.frame()), "new words\nnext\n");
}

// Feature names match in either letter case, but the version counts: HTML is there as 1.0 and not
// as 2.0. The array turns into one string joined by commas, hence a single alert.
TEST(PageScripts, TheDocumentsImplementationSaysWhichFeaturesItHas) {
    TestPage page{
        "<script>var i = document.implementation; alert(i);"
        "alert([i.hasFeature('html', '1.0'), i.hasFeature('XML', ''), i.hasFeature('HTML', '2.0'),"
        " i.hasFeature('Events', '1.0')])</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("[object DOMImplementation]", "true,true,false,false"));
}

// The texts of the title, the option and the hidden div have no box of their own in the flow.
// Writing to them must keep the data, as the alert of texts[2] shows, without landing in the box
// of a neighbour. The paragraphs before and after would reveal that.
TEST(PageScripts, TextThatHasNoBoxTakesNewDataWithoutChangingOtherText) {
    TestPage page{
        "<title>old</title><p>first</p><select><option>one</select>"
        "<div style='display:none'>hidden</div><p>last</p><script>onload = function() {"
        "var texts = [document.getElementsByTagName('title')[0].firstChild,"
        " document.getElementsByTagName('option')[0].firstChild,"
        " document.getElementsByTagName('div')[0].firstChild];"
        "for (var i = 0; i < texts.length; ++i) texts[i].nodeValue = 'new ' + i;"
        "alert(texts[2].data) }</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("new 2"));
    EXPECT_THAT(DumpText(page.frame()), HasSubstr("first\n"));
    EXPECT_THAT(DumpText(page.frame()), HasSubstr("last\n"));
    EXPECT_THAT(DumpText(page.frame()), Not(HasSubstr("new")));
}

// The window keeps the settings that scripts read from the engine, which copies them as they
// change.
TEST(PageScripts, DocumentAllFollowsTheSettingInAnOpenWindow) {
    TestPage page;
    page.site.Add("again.html", "<script>alert(typeof document.all)</script>");
    page.host.Set(Setting::CompatibleDom, false);
    page.Load("<script>alert(typeof document.all)</script>");
    // A page reads the setting while it runs, so each change is followed by opening a fresh one in
    // the same window: off at first, then on, then off again.
    for (const bool offered : {true, false}) {
        page.host.Set(Setting::CompatibleDom, offered);
        page.Open("again.html");
    }
    EXPECT_THAT(page.alerts(), ElementsAre("undefined", "object", "undefined"));
}

// The page has a pre and no xmp. The second list must stay empty instead of taking in the pre, and
// an index into it gives undefined.
TEST(PageScripts, AnUnknownTagNameGivesAnEmptyList) {
    TestPage page{
        "<pre>x</pre><script>var lists = [document.getElementsByTagName('pre'),"
        " document.getElementsByTagName('xmp')];"
        "alert(lists[0].length + ' ' + lists[1].length + ' ' + lists[1][0])</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("1 0 undefined"));
}

// Once a is removed, b has index 0 and c has index 1, so selecting options[1] reports 1c. A
// negative length is ignored and leaves two options; a length of 1 drops the last.
TEST(PageScripts, RemovingAnOptionRenumbersTheRest) {
    TestPage page{
        "<form><select name=s><option>a<option>b<option>c</select></form><script>"
        "var s = document.forms[0].s; s.remove(0); alert(s.options[0].text + s.options[0].index);"
        "s.options[1].selected = true; alert(s.selectedIndex + s.options[s.selectedIndex].text);"
        "s.options.length = -1; alert(s.length); s.length = 1; alert(s.length)</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("b0", "1c", "2", "1"));
    // Looks at the control itself, so the options are really gone and not just hidden from
    // scripts.
    EXPECT_EQ(page.control(0).options.size(), 1u);
}

// A reset leaves the button's written value alone: it stays new and does not go back to the old of
// the markup.
TEST(PageScripts, ValuesWrittenToBoxesAndButtonsAreKept) {
    TestPage page{
        "<form><input type=checkbox name=c><input type=button name=b value=old>"
        "<textarea name=t>text</textarea></form><script>var f = document.forms[0];"
        "f.c.value = 'v'; alert(f.c.value); f.b.value = 'new'; alert(f.b.value);"
        "f.reset(); alert(f.b.value); f.t.select()</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("v", "new", "new"));
    EXPECT_EQ(page.control(1).text, "new");
    EXPECT_TRUE(page.control(2).textSelected);
}

// The fraction of 2.75 is cut off. Rounding it, or refusing it and keeping the earlier value,
// would both give 3, so the 2 rules out either.
TEST(PageScripts, StyleWritesTakeNumbersAsIntegers) {
    TestPage page{
        "<div id=d style='position:absolute'>x</div><script>var s = "
        "document.getElementById('d').style;"
        "s.zIndex = 3; alert(s.zIndex); s.zIndex = 2.75; alert(s.zIndex); s.left = '10px';"
        "alert(s.left)</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("3", "2", "10px"));
}

// The text is the shortest that gives the same sides: in 1px 2px 2px the left side equals the
// right and is left out, but the bottom differs from the top and must stay. A shorthand with parts
// missing is undefined, as with margin-top alone or a font without a family. Parts come in a fixed
// order, whatever the order of the declarations, so bold is put before the size.
TEST(PageScripts, StyleShorthandsReadAsTheValuesOfTheirParts) {
    const struct {
        const char* style;
        const char* property;
        const char* text;
    } cases[] = {
        {"margin: 4px", "margin", "4px"},
        {"margin: 1px 2px 2px", "margin", "1px 2px 2px"},
        {"margin: 1px 2px 3px 4px", "margin", "1px 2px 3px 4px"},
        {"margin: 1px 2px", "margin", "1px 2px"},
        {"margin: 1px 2px 3px", "margin", "1px 2px 3px"},
        {"margin-top: 1px", "margin", "undefined"},
        {"font-size: 10px", "font", "undefined"},
        {"font-size: 10px; font-family: serif; font-weight: bold", "font", "bold 10px serif"},
        {"border-top: 2px solid red", "borderTop", "2px solid #FF0000"},
        {"border: 2px solid red", "border", "2px solid #FF0000"},
        {"background-color: transparent", "background", "transparent"},
        {"text-decoration: underline blink", "textDecoration", "underline blink"},
        {"color: red", "listStyle", ""},
    };
    for (auto [style, property, text] : cases) {
        // String makes an undefined property show as the word undefined, which the table can then
        // compare as text.
        TestPage page{std::string("<div id=d style='") + style +
                      "'>x</div><script>alert(String(document.getElementById('d').style." +
                      property + "))</script>"};
        EXPECT_THAT(page.alerts(), ElementsAre(text)) << style;
    }
}

}  // namespace
