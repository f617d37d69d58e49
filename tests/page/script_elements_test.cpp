/*
 * Loads pages whose scripts write markup, answer events or write further scripts, and compares the
 * tree, the text or the alerts that come out. External scripts are served from the page's own
 * site, so they have to be added before the page loads. What a script writes during the parse
 * belongs right behind its own element, ahead of the rest of the page.
 */
#include <gmock/gmock.h>

#include "tests/markup/markup_fixture.h"
#include "tools/headless/box_dump.h"

namespace {

TEST(ScriptElements, WriteAtTheParsePositionHoweverThePageArrives) {
    const struct {
        const char* html;
        const char* body;
    } cases[] = {
        {R"t(<p>a<script>document.write("<b>S</b>")</script>b)t",
         R"t(BODY(P("a" SCRIPT("document.write("<b>S</b>")") B("S") "b")))t"},
        {R"t(<p>1<script>document.write("<a hr"); document.write("ef=x>link</a>")</script>2)t",
         R"t(BODY(P("1" SCRIPT("document.write("<a hr"); document.write("ef=x>link</a>")") )t"
         R"t(A("link") "2")))t"},
        {R"t(<p><script>document.write("<scr" + "ipt>document.write('in')</scr" + "ipt>out")</script>.)t",
         R"t(BODY(P(SCRIPT("document.write("<scr" + "ipt>document.write('in')</scr" + "ipt>out")") )t"
         R"t(SCRIPT("document.write('in')") "inout.")))t"},
        {"<p>a<script src=ext.js></script>b", R"t(BODY(P("a" SCRIPT EM("ext") "b")))t"},
        {"<p>a<script>document.write('<table><tr><td>x')</script>y</table>z",
         R"t(BODY(P("a" SCRIPT("document.write('<table><tr><td>x')")) TABLE(TBODY(TR(TD("xy")))) )t"
         R"t("z"))t"},
        {"<p>a<noscript>fallback</noscript>b", R"t(BODY(P("a" NOSCRIPT("fallback") "b")))t"},
    };
    // Single bytes stop the parser inside tags and inside script text, which must not change the
    // outline. In the table case the written cell is still open when the script ends, so the
    // page's own y joins it as "xy".
    for (const auto [html, body] : cases) {
        for (const size_t chunkSize : {SIZE_MAX, size_t{1}}) {
            TestPage page;
            page.site.Add("ext.js", "document.write('<em>ext</em>');", "application/x-javascript");
            LoadInChunks(page, html, chunkSize);
            EXPECT_EQ(BodyOutline(page), body) << html << "\nin pieces of " << chunkSize;
        }
    }
}

TEST(ScriptElements, RunTheWindowsEventsOfBody) {
    TestPage page{"<body onload=\"alert('loaded ' + document.title)\"><title>T</title>x"};
    EXPECT_THAT(page.alerts(), testing::ElementsAre("loaded T"));
}

TEST(ScriptElements, StartANewDocumentWhenWritingAfterTheParse) {
    TestPage page{"<p>old<script defer>document.write('<p>new')</script>"};
    // The deferred script writes once the parse is over. There is no parse position left then, so
    // the write opens a new document and the old paragraph disappears.
    page.Advance(kMillisPerSecond);
    page.Run();
    EXPECT_EQ(BodyOutline(page), R"t(BODY(P("new")))t");
}

}  // namespace

namespace {

TEST(ScriptElements, BindTheEventAttributesOfElements) {
    TestPage page{
        "<a id=a href='javascript:void 0' onclick=\"alert('link')\">link</a>"
        "<p id=p onclick=\"alert('para &amp; more')\">para</p>"
        "<form onsubmit=\"alert('submit'); return false\"><input id=go type=submit></form>"};
    page.Click("a");
    page.Click("p");
    page.Click("go");
    EXPECT_THAT(page.alerts(), testing::ElementsAre("link", "para & more", "submit"));
}

}  // namespace

namespace {

TEST(ScriptElements, EndAPageWhoseScriptWritesItselfWithoutEnd) {
    TestPage page;
    page.site.Add("self.js", "document.write('<script src=self.js></scr' + 'ipt>x');",
                  "application/x-javascript");
    // Each run writes the next one in front of its own x, so the load returns only because the
    // nesting is cut at a limit. After that the 21 waiting x follow, and then the page's b.
    page.Load("<p>a<script src=self.js></script>b");
    // The page's own script and twenty written into one another.
    EXPECT_TRUE(BodyOutline(page).ends_with("\"" + std::string(21, 'x') + "b\"))"));
}

TEST(ScriptElements, RunEveryScriptThatAScriptWritesBesideAnother) {
    // Thirty scripts side by side are more than the twenty that may nest, so the limit has to
    // count depth and not the number of scripts.
    TestPage page{
        "<p><script>for (var i = 0; i < 30; i++) document.write('<script>document.write(' "
        "+ i + ' + \\',\\')</scr' + 'ipt>')</script>."};
    std::string numbers;
    for (int i = 0; i < 30; ++i)
        numbers += std::to_string(i) + ",";
    EXPECT_EQ(DumpText(page.frame()), numbers + ".\n");
}

}  // namespace
