/*
 * Pins the tree that loading a page builds, by comparing one-line outlines of its BODY with
 * expected strings. Tables of cases go through ExpectBodies, which loads each case anew at three
 * chunk sizes, so a case fails both when the tree is wrong and when it changes with the way the
 * bytes arrive. Tests with expectations of another kind load a page themselves. The last one has
 * no expected tree: it compares random markup loaded whole with the same markup loaded in pieces.
 */
#include <random>

#include "markup_fixture.h"

namespace {

// The outline leaves attributes out, so a case cannot notice a wrong or lost attribute; a test
// that cares about one has to look at the element itself.
struct TreeCase {
    const char* html;
    const char* body;
};

/// Checks each case whole, in pieces and a byte at a time: the tree must not depend on the split.
void ExpectBodies(std::span<const TreeCase> cases) {
    for (const auto [html, body] : cases) {
        // SIZE_MAX sends the page whole, 7 cuts it at odd places and 1 makes each byte boundary a
        // cut. At 7, "<p>one<p>two" arrives as "<p>one<" and "p>two", so the second tag is split
        // after its bracket.
        for (const size_t chunkSize : {SIZE_MAX, size_t{7}, size_t{1}}) {
            TestPage page;
            LoadInChunks(page, html, chunkSize);
            EXPECT_EQ(BodyOutline(page), body) << html << "\nin pieces of " << chunkSize;
        }
    }
}

// In the third case the second <p> ends the first and <div> ends the second. The later </p> then
// finds no open P and leaves an empty one, which is why a bare P stands between "three" and
// "four". Rows written without a TBODY get one.
TEST(HtmlTree, ImpliesWhatPagesLeaveOut) {
    const TreeCase cases[] = {
        {"", "BODY"},
        {"text", R"(BODY("text"))"},
        {"<p>one<p>two<div>three</p>four</div>",
         R"(BODY(P("one") P("two") DIV("three" P "four")))"},
        {"<ul><li>a<p>b<li>c</ul>", R"(BODY(UL(LI("a" P("b")) LI("c"))))"},
        {"<ol><li>x<ul><li>y</ul><li>z</ol>", R"(BODY(OL(LI("x" UL(LI("y"))) LI("z"))))"},
        {"<dl><dt>a<dd>b<dt>c</dl>", R"(BODY(DL(DT("a") DD("b") DT("c"))))"},
        {"<h1>a<h2>b</h1>c", R"(BODY(H1("a") H2("b") "c"))"},
        {"<p>a<table><tr><td>x</table>", R"(BODY(P("a") TABLE(TBODY(TR(TD("x"))))))"},
        {"<select><option>a<option selected>b</select>z",
         R"(BODY(SELECT(OPTION("a") OPTION("b")) "z"))"},
        {"<title>t</title>x", R"(BODY("x"))"},
        {"<html><head></head><body>a</body></html>", R"(BODY("a"))"},
    };
    ExpectBodies(cases);
}

TEST(HtmlTree, ForgivesStrayAndMisnestedTags) {
    const TreeCase cases[] = {
        {"<b><i>x</b>y</i>z", R"(BODY(B(I("x")) I("y") "z"))"},
        {"<a href=x>one<a href=y>two</a>", R"(BODY(A("one") A("two")))"},
        {"a</p>b", R"(BODY("a" P "b"))"},
        {"a</br>b", R"(BODY("a" BR "b"))"},
        {"a</div></span></table>b", R"(BODY("ab"))"},
        {"<body>a<body onload=f()>b", R"(BODY("a" BODY "b"))"},
        {"a<html><head><frameset>b", R"(BODY("ab"))"},
        {"<p>x<unknown attr>y</unknown>z", R"(BODY(P("x" unknown("y") "z")))"},
        {"<blink>b</blink><marquee>m</marquee><nobr>n</nobr>",
         R"(BODY(BLINK("b") MARQUEE("m") NOBR("n")))"},
        {"<a title=it's>x</a>", R"(BODY(A("x")))"},
    };
    ExpectBodies(cases);
}

// Text directly inside a TABLE ends up in a CAPTION, not in front of the table, and that holds for
// an inner table too. A FONT between TR and TD is dropped, and cell or row tags outside a table
// leave just their text.
TEST(HtmlTree, RepairsTables) {
    const TreeCase cases[] = {
        {"<table><tr><td>1<td>2</table>", R"(BODY(TABLE(TBODY(TR(TD("1") TD("2"))))))"},
        {"<table><td>1</table>", R"(BODY(TABLE(TBODY(TR(TD("1"))))))"},
        {"<table><col width=1><tr><th>h</table>",
         R"(BODY(TABLE(COLGROUP(COL) TBODY(TR(TH("h"))))))"},
        {"<table><caption>c</caption><thead><tr><th>h<tbody><tr><td>d<tfoot><tr><td>f</table>",
         R"(BODY(TABLE(CAPTION("c") THEAD(TR(TH("h"))) TBODY(TR(TD("d"))) TFOOT(TR(TD("f"))))))"},
        {"<table>stray<tr><td>a</table>", R"(BODY(TABLE(CAPTION("stray") TBODY(TR(TD("a"))))))"},
        {"<table><tr><td>a<table><tr><td>in</table>b</table>",
         R"(BODY(TABLE(TBODY(TR(TD("a" TABLE(TBODY(TR(TD("in")))) "b"))))))"},
        {"<table><tr><td>a<table>b", R"(BODY(TABLE(TBODY(TR(TD("a" TABLE(CAPTION("b"))))))))"},
        {"<table><tr><td>a</table>after", R"(BODY(TABLE(TBODY(TR(TD("a")))) "after"))"},
        {"<font color=red><table><tr><td>in</table></font>",
         R"(BODY(FONT(TABLE(TBODY(TR(TD("in")))))))"},
        {"<table><tr><font><td>in</table>", R"(BODY(TABLE(TBODY(TR(TD("in"))))))"},
        {"</td><tr>x", R"(BODY("x"))"},
    };
    ExpectBodies(cases);
}

// _END-FORM marks the place where a form ends, which need not be where its element ends. In the
// second case the FORM between rows stays empty, its row follows as a sibling, and the marker
// comes after that row. In the third the FORM element encloses the whole table, but the marker in
// the first cell puts the second INPUT after the form's end.
TEST(HtmlTree, NeverPutsAFormBetweenTableParts) {
    const TreeCase cases[] = {
        {"<form><input name=a></form>b", R"(BODY(FORM(INPUT) _END-FORM "b"))"},
        {"<table><tr><td>1</td></tr><form action=x><tr><td><input name=q></td></tr></form>"
         "</table>",
         R"(BODY(TABLE(TBODY(TR(TD("1")) FORM TR(TD(INPUT)) _END-FORM))))"},
        {"<form><table><tr><td><input name=a></td></form><td><input name=b></table>",
         R"(BODY(FORM(TABLE(TBODY(TR(TD(INPUT) _END-FORM TD(INPUT)))))))"},
        {"<p><form>x</p>y</form>z", R"(BODY(P FORM("x" P "y") _END-FORM "z"))"},
        // The cell ends the FORM's element, and the marker keeps "b" in the form.
        {"<table><tr><td><form><input name=a></td><td><input name=b></table></form><input name=c>",
         R"(BODY(TABLE(TBODY(TR(TD(FORM(INPUT)) TD(INPUT)))) _END-FORM INPUT))"},
    };
    ExpectBodies(cases);
}

// Tags inside SCRIPT, STYLE and TEXTAREA stay text. The fourth case has a </script> inside a
// comment within the script: it does not end the element, and the one after "-->" does. The
// outline does not escape quotes, so those of the script appear as they are.
TEST(HtmlTree, KeepsRawTextAsWritten) {
    const TreeCase cases[] = {
        {R"(x<script>document.x = "</p><b>";</script>)",
         R"(BODY("x" SCRIPT("document.x = "</p><b>";")))"},
        {"x<style>p > b {}</style>", R"(BODY("x" STYLE("p > b {}")))"},
        {"<textarea> <b>x</b>\n y</textarea>", "BODY(TEXTAREA(\" <b>x</b>\n y\"))"},
        {"x<script><!-- document.write('<script>a()</script>') --></script>b",
         R"(BODY("x" SCRIPT("<!-- document.write('<script>a()</script>') -->") "b"))"},
        {"<title>a <b> &amp; b</title>", "BODY"},
    };
    ExpectBodies(cases);
}

// The slash in <span/> ends the element at once, so "c" lies beside SPAN and not in it. The CDATA
// markers are taken off, in the script together with the line breaks around them, and "<" within a
// section opens no tag.
TEST(HtmlTree, ReadsXhtml) {
    const TreeCase cases[] = {
        {R"(<?xml version="1.0"?><!DOCTYPE html><html xmlns="http://www.w3.org/1999/xhtml">)"
         "<head><title>t</title></head><body><p>a<br/>b<span/>c</p></body></html>",
         R"(BODY(P("a" BR "b" SPAN "c")))"},
        {"x<style><![CDATA[p{color:red}]]></style><script>\n<![CDATA[if (a<b) x();]]>\n</script>",
         R"(BODY("x" STYLE("p{color:red}") SCRIPT("if (a<b) x();")))"},
        {"<p><![CDATA[a<b&c]]></p>", R"(BODY(P("a<b&c")))"},
    };
    ExpectBodies(cases);
}

TEST(HtmlTree, DecodesAndCollapsesTextButKeepsAttributesAsWritten) {
    TestPage page{
        "<p id=p title='a &amp; b'>  x &amp &lt;&gt &#65;&#x42; &bogus; a&b\n\t y  </p>"
        "<pre>\na\tb\n\tc\r\nd</pre>"};
    // In P, runs of white space shrink to one space and the leading one goes; &amp and &gt are
    // decoded without their semicolons, and the unknown &bogus; stays. In PRE the first line break
    // is dropped, "\r\n" becomes "\n", and tabs fill up to the next multiple of eight columns:
    // seven spaces after "a", eight at the start of a line.
    EXPECT_EQ(BodyOutline(page),
              "BODY(P(\"x & <> AB &bogus; a&b y \") PRE(\"a       b\n        c\nd\"))");
    const TElementNode* paragraph = page.element("p");
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->value(AttrId::Title), "a &amp; b");
}

// Nesting is bounded: beyond some depth further DIVs are added as empty siblings, and the text
// follows beside them. The test looks for three such DIVs before "deep" and leaves the exact depth
// open, so the limit may change as long as it stays well below 300.
TEST(HtmlTree, PutsDeepContentBesideTheDeepestElement) {
    std::string html;
    for (int level = 0; level < 300; ++level)
        html += "<div>";
    html += "deep";
    TestPage page{html};
    EXPECT_NE(BodyOutline(page).find(R"(DIV DIV DIV "deep")"), std::string::npos);
}

}  // namespace

namespace {

// The other tests send their pages as text/html, the default of LoadInChunks. Here the content
// type itself names XHTML, and the page comes a byte at a time.
TEST(HtmlTree, ReadsXhtmlSentAsSuch) {
    TestPage page;
    LoadInChunks(page,
                 "<html xmlns='http://www.w3.org/1999/xhtml'><body><p>a<br/>b</p></body></html>", 1,
                 "application/xhtml+xml", "page.xhtml");
    EXPECT_EQ(BodyOutline(page), R"(BODY(P("a" BR "b")))");
}

}  // namespace

namespace {

/// A page of tag soup: pieces of markup in any order, some of them cut in half.
std::string TagSoup(std::mt19937& random) {
    // Unfinished pieces join with whatever is drawn next: "<" followed by "text " gives "<text ",
    // the start of a tag that a later piece may or may not close.
    static constexpr std::string_view kPieces[] = {
        "<p>",
        "</p>",
        "<b>",
        "</b>",
        "<i>",
        "</i>",
        "<a href='x?a=1&b=2'>",
        "</a>",
        "<div>",
        "</div>",
        "<table>",
        "<tr>",
        "<td>",
        "</td>",
        "</tr>",
        "</table>",
        "<form>",
        "</form>",
        "<input name=q>",
        "<select>",
        "<option>",
        "</select>",
        "<ul>",
        "<li>",
        "</ul>",
        "<br/>",
        "<!-- c -->",
        "<!--",
        "-->",
        "<![CDATA[x<y]]>",
        "<?xml v?>",
        "<!DOCTYPE html>",
        "<script>a<b</script>",
        "<style>p{}</style>",
        "<textarea>t<b></textarea>",
        "<title>",
        "</title>",
        "&amp;",
        "&copy",
        "&#x41;",
        "&#65",
        "& ",
        "text ",
        "more\n",
        "\t",
        "<",
        ">",
        "\"",
        "'",
        "<p title=\"a>b\">",
        "<x y=1 z>",
        "</x>",
        "<h1>",
        "</h2>",
        "<pre>",
        "</pre>",
        "<caption>",
        "<col>",
        "<noscript>",
        "</noscript>",
        "<frameset>",
        "<body>",
        "\xe3\x81\x82",
        "\x82\xa0",
        "\0",
    };
    // Both bounds of the distribution are inclusive, hence the minus one.
    std::uniform_int_distribution<size_t> pick{0, std::size(kPieces) - 1};
    std::string page;
    for (int count = 0; count < 40; ++count)
        page += kPieces[pick(random)];
    return page;
}

TEST(HtmlTree, NeverDependsOnHowTheBytesAreSplit) {
    // The fixed seed repeats the same pages on each run with the same standard library. The rounds
    // share one generator, so a page depends on the draws before it; the failure message prints
    // the markup so that it can be loaded alone.
    std::mt19937 random{8};
    for (int round = 0; round < 40; ++round) {
        const std::string html = TagSoup(random);
        // The page loaded whole serves as the reference, so nothing here says which tree is right
        // for such markup, just that the pieces must give the same one.
        TestPage whole;
        LoadInChunks(whole, html, SIZE_MAX);
        const std::string expected = DumpTree(whole.frame());
        for (const size_t chunkSize : {size_t{1}, size_t{3}, size_t{17}}) {
            TestPage page;
            LoadInChunks(page, html, chunkSize);
            EXPECT_EQ(DumpTree(page.frame()), expected) << html << "\nin pieces of " << chunkSize;
        }
    }
}

}  // namespace
