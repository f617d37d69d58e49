// A script ahead of its page waits only for what can still come; URLs that scripts build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/strings/str_handle.h"
#include "dom/bindings/location.h"
#include "tests/support/test_page.h"

namespace {

using testing::ElementsAre;

TEST(ScriptWaits, AScriptThatHoldsUpTheParserUsesWhatTheParserHasBuilt) {
    TestPage page;
    // The form and both options stand before the script and so can be read at once. The title and
    // missing.gif never come: nothing adds the image to the site, yet its width must still be a
    // number. The brackets make an empty title visible as "[]".
    page.Load(
        "<form><input name=q value=typed><select name=s><option>one<option selected>two</select>"
        "</form><img src=missing.gif><script>var f = document.forms[0];"
        "alert(f.q.value + ' ' + f.s.selectedIndex + ' ' + f.s.options[1].text);"
        "alert('[' + document.title + ']'); alert(typeof document.images[0].width)</script>"
        "<p>after");
    EXPECT_THAT(page.alerts(), ElementsAre("typed 1 two", "[]", "number"));
}

TEST(ScriptWaits, ANewBlankWindowCanBeWrittenAtOnce) {
    // The new window's document is written to in the same script that opens it, with no turn of
    // the event loop between. The timer's string runs later in the global scope, which is why w
    // has to be a global variable.
    TestPage page{
        "<script>var w = open('', 'pad'); w.document.write('<p id=x>made</p>'); w.document.close();"
        "setTimeout(\"alert(w.document.getElementById('x').firstChild.data)\", 10)</script>"};
    page.Advance(20);
    EXPECT_THAT(page.alerts(), ElementsAre("made"));
}

// Protocol may come with or without its colon, and a path, search or hash without its leading mark
// gets one. Host covers name and port together, so writing "other" over test:81 drops the port,
// while HostName keeps it and gives other:81.
TEST(ScriptUrls, APartWrittenWithoutItsSeparatorGetsIt) {
    const struct {
        const char* url;
        UrlPart part;
        const char* text;
        const char* result;
    } cases[] = {
        {"http://test/a.html?q#f", UrlPart::Protocol, "https", "https://test/a.html?q#f"},
        {"http://test/a.html?q#f", UrlPart::Protocol, "https:", "https://test/a.html?q#f"},
        {"http://test/a.html", UrlPart::PathName, "b.html", "http://test/b.html"},
        {"http://test/a.html", UrlPart::PathName, "/b.html", "http://test/b.html"},
        {"http://test/a.html", UrlPart::Search, "x=1", "http://test/a.html?x=1"},
        {"http://test/a.html", UrlPart::Hash, "#top", "http://test/a.html#top"},
        {"http://test:81/a.html", UrlPart::HostName, "other", "http://other:81/a.html"},
        {"http://test:81/a.html", UrlPart::Host, "other", "http://other/a.html"},
        {"http://test/a.html", UrlPart::Port, "8080", "http://test:8080/a.html"},
        {"file:///home/a.html", UrlPart::Hash, "x", "file:///home/a.html#x"},
        {"file:///home/a.html", UrlPart::PathName, "/b.html", "file:///b.html"},
    };
    for (auto [url, part, text, result] : cases) {
        const ScopedStr changed{TJsDom_ReplaceUrlPart(url, part, text)};
        EXPECT_EQ(TStrHandle_View(changed), result) << url << " " << text;
    }
}

// The first run has no search: the unusable address leaves the script running, which alerts
// "stayed" and then loads ?second. The second run alerts the search, sets name and assigns the
// empty location, which reloads the same address. The third run alerts again and stops, because
// name outlives the document; without it the page would reload for ever.
TEST(ScriptUrls, AnEmptyLocationReloadsAndAnUnusableOneChangesNothing) {
    TestPage page;
    page.site.Add("again.html",
                  "<script>if (location.search == '') { location = 'bad://[x'; alert('stayed');"
                  " location.href = '?second' } else { alert(location.search);"
                  " if (name != 'again') { name = 'again'; location = '' } }"
                  "</script>");
    page.Open("again.html");
    EXPECT_EQ(page.url(), "http://test/again.html?second");
    EXPECT_THAT(page.alerts(), ElementsAre("stayed", "?second", "?second"));
}

TEST(ScriptUrls, AnEmptyFormActionIsTheBaseAddress) {
    TestPage page{
        "<base href=http://test/dir/><form action=r></form><script>var f = document.forms[0];"
        "alert(f.action); f.action = ''; alert(f.action); f.action = 'x.html'; alert(f.action)"
        "</script>"};
    EXPECT_THAT(page.alerts(),
                ElementsAre("http://test/dir/r", "http://test/dir/", "http://test/dir/x.html"));
}

TEST(ScriptUrls, HistoryMovesBackAndZeroStepsReload) {
    TestPage page;
    page.site.Add("one.html", "<a id=a href=two.html>two</a>");
    // The page runs twice. The first run sets name and reloads through go(0); the second finds
    // name set and goes back after 10. Both alert 2, as a reload adds no entry to the history.
    page.site.Add("two.html",
                  "<script>alert(history.length); if (name != 'again') { name = 'again';"
                  " history.go(0) } else setTimeout('history.back()', 10)</script>");
    page.Open("one.html");
    page.Click("a");
    page.Advance(20);
    EXPECT_EQ(page.url(), "http://test/one.html");
    EXPECT_THAT(page.alerts(), ElementsAre("2", "2"));
}

TEST(ScriptUrls, FramesAreTheWindowsOwnInDocumentOrder) {
    TestPage page;
    page.site.Add("a.html", "<iframe name=inner src=c.html></iframe>");
    page.site.Add("b.html", "<p>b");
    page.site.Add("c.html", "<p>c");
    // The frame named inner belongs to a, so the top window counts 2 frames and not 3, and
    // frames[2] is undefined. The script reads them from a timer, which gives a.html the time to
    // load and make its own frame.
    page.Load(
        "<iframe name=a src=a.html></iframe><iframe name=b src=b.html></iframe><script>"
        "setTimeout(\"alert(frames.length + ' ' + frames[0].name + ' ' + frames[1].name + ' ' +"
        " frames[0].frames[0].name + ' ' + typeof frames[2])\", 10)</script>");
    page.Advance(20);
    EXPECT_THAT(page.alerts(), ElementsAre("2 a b inner undefined"));
}

}  // namespace
