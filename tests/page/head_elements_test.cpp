/*
 * Checks what the elements of a page's head do to the document, its resource and the browser:
 * refresh, expiry, cookies, title, base and style sheets. Each test loads a page and then reads
 * the state that the head left behind, in the document, the cookie jar or the computed style.
 * Settings and linked files have to be in place before the load, because the head is acted on
 * while the page is read.
 */
#include <gmock/gmock.h>

#include "core/loading/network.h"
#include "net/resource/resource_handle.h"
#include "page/parse_job.h"
#include "tests/markup/markup_fixture.h"
#include "tools/headless/style_dump.h"

namespace {

// Gives the delay in milliseconds and the absolute URL, or "none" when no refresh was taken, so
// one string covers both in the table.
std::string RefreshOf(TestPage& page) {
    const TDocRefresh& refresh = page.document().refresh;
    if (refresh.delay == TDocRefresh::kNone)
        return "none";
    return std::to_string(refresh.delay) + " " + std::string{TAtom_View(refresh.url)};
}

TEST(HeadElements, TakesTheFirstRefreshOfAPage) {
    // Fractions of a second are dropped, so 2.7 gives 2000. Quotes around the URL are removed, its
    // space becomes %20, and a comma separates as well as a semicolon. Without a URL the page
    // reloads itself. A delay that is negative or no number sets no refresh.
    const struct {
        const char* meta;
        const char* refresh;
    } cases[] = {
        {"<meta http-equiv=refresh content='5; url=next.html'>", "5000 http://test/next.html"},
        {"<meta http-equiv=Refresh content=\"2.7;URL='/a b'\">", "2000 http://test/a%20b"},
        {"<meta http-equiv=refresh content='0,next.html'>", "0 http://test/next.html"},
        {"<meta http-equiv=refresh content='3'>", "3000 http://test/index.html"},
        {"<meta http-equiv=refresh content='1;url=a'><meta http-equiv=refresh content='9;url=b'>",
         "1000 http://test/a"},
        {"<base href='http://other/dir/'><meta http-equiv=refresh content='1;url=a'>",
         "1000 http://other/dir/a"},
        {"<meta http-equiv=refresh content='soon'>", "none"},
        {"<meta http-equiv=refresh content='-1;url=a'>", "none"},
    };
    for (const auto [meta, refresh] : cases) {
        TestPage page{meta};
        EXPECT_EQ(RefreshOf(page), refresh) << meta;
    }
}

TEST(HeadElements, LetsAPageSayHowLongItKeeps) {
    TestPage page{
        "<meta http-equiv=Expires content='Thu, 01 Dec 2044 16:00:00 GMT'>"
        "<meta http-equiv=Cache-Control content='no-store'>"};
    const TResourceBody& body = page.frame().shown->resource->body;
    EXPECT_EQ(body.expiryKind, ExpiryKind::AtDate);
    // The value is 27363 days and 16 hours after the start of 1970, in milliseconds.
    EXPECT_EQ(TDate_ToMillis(body.expires), 2364220800000);  // by the calendar
    EXPECT_TRUE(body.flags.has(ResourceFlag::NoStore));
    // The two flags are separate: no-store must not set NoCache as well.
    EXPECT_FALSE(body.flags.has(ResourceFlag::NoCache));
}

TEST(HeadElements, SetsACookieOnlyAsTheUserAllows) {
    for (const CookieMode mode : {CookieMode::Accept, CookieMode::Refuse}) {
        TestPage page;
        // The mode has to be set before the load, as the cookie is decided on when the meta
        // element is read.
        TBrowser_SetCookieMode(page.engine(), mode);
        page.Load("<meta http-equiv=Set-Cookie content='id=7; path=/'>");
        // Asks for a different page of the same host, which path=/ must cover.
        const ScopedStr header{TCookieJar_BuildHeader(TBrowser_GetCookieJar(page.engine()),
                                                      "http://test/other", false)};
        EXPECT_EQ(TStrHandle_View(header), mode == CookieMode::Accept ? "id=7" : "");
    }
}

TEST(HeadElements, AsksForAPageCookieOnceWhenALateCharsetReadsThePageAgain) {
    TestPage page;
    TBrowser_SetCookieMode(page.engine(), CookieMode::Ask);
    // The 5000 letters put the charset declaration so late that reading has to start over, and the
    // cookie element is met a second time.
    page.Load("<meta http-equiv=Set-Cookie content='id=7'><p>" + std::string(5000, 'x') +
              "</p><meta charset=utf-8><p>caf\xc3\xa9");
    // The question from the first reading must count for the second, or the user would be asked
    // twice.
    EXPECT_EQ(
        std::count(page.host.messages.begin(), page.host.messages.end(), HostMsg_ConfirmCookie), 1);
    // Proves that the page really was read again; without that, the count of one would show
    // nothing.
    EXPECT_TRUE(BodyOutline(page).ends_with("P(\"café\"))")) << "read again in UTF-8";
}

TEST(HeadElements, TakesTheFirstTitleAndBase) {
    TestPage page{
        "<title> One &amp; two </title><title>Three</title>"
        "<base href='http://other/dir/' target=side><base href='http://third/'>"
        "<a id=link href=page.html>go</a>"};
    // The title is trimmed and its entity decoded, and the second title is ignored.
    EXPECT_EQ(page.page().title, "One & two");
    const TParseJob& job = *page.frame().parseJobs.current;
    // The first base gives both the address and the default target; the later one changes neither.
    EXPECT_EQ(TAtom_View(TParseJob_GetBaseUrl(job)), "http://other/dir/");
    EXPECT_EQ(TAtom_View(job.defaultTarget.get()), "side");
}

}  // namespace

namespace {

TEST(HeadElements, AppliesOnlyTheStyleSheetsForTheScreen) {
    TestPage page;
    // Every sheet sets a different property or colour, so the style of the paragraph shows which
    // of them were applied.
    page.site.Add("main.css", "p {font-weight: bold} body {background: yellow}", "text/css");
    page.site.Add("alt.css", "p {text-decoration: underline}", "text/css");
    page.site.Add("print.css", "p {font-style: italic}", "text/css");
    page.Load(
        "<link rel=stylesheet href=main.css><link rel='alternate stylesheet' href=alt.css>"
        "<link rel=stylesheet href=print.css media=print>"
        "<style media=print>p {color: blue}</style><style type=text/plain>p {color: green}"
        "</style><style type=text/css>p {color: red}</style><p id=p>x</p>");
    // Bold comes from main.css and red from the last style element. No sheet here sets display or
    // margins, so those are the defaults for a paragraph.
    EXPECT_EQ(DumpStyle(*page.element("p")),
              "color: #FF0000; display: block; font-weight: bold; margin-top: 1em; "
              "margin-right: 0px; margin-bottom: 1em; margin-left: 0px");
    EXPECT_EQ(DumpStyle(*page.tree().root->first()->asElement()),
              "background-color: #FFFF00; display: block")
        << "the body's background is the root's";
    // Sheets that do not apply are not even requested, which saves the load.
    EXPECT_THAT(page.site.requestedNames(), testing::Not(testing::Contains("alt.css")));
    EXPECT_THAT(page.site.requestedNames(), testing::Not(testing::Contains("print.css")));
}

}  // namespace
