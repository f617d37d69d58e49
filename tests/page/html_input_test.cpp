/*
 * Feeds raw bytes to the parser in pieces of a chosen size and compares the outline of the
 * resulting body. The first tests cover the way from bytes to text: declared and detected
 * charsets, characters that the internal charset lacks, and a restart after a late declaration.
 * The last one uses broken and oversized input and asks mainly that parsing comes to an end with a
 * usable tree.
 */
#include <random>

#include "page/parse_job.h"
#include "tests/markup/markup_fixture.h"

namespace {

TEST(HtmlInput, KeepsTheTextOfEachCharset) {
    // The charset comes from a meta element, from the content type or, in the last case, from the
    // bytes alone. Character references must work in each of them.
    const struct {
        std::string_view bytes;
        const char* contentType;
        const char* body;
    } cases[] = {
        {"<meta charset=iso-8859-1><p>caf\xe9 &copy; &#8364;", "text/html",
         "BODY(P(\"café © €\"))"},
        {"<meta http-equiv=Content-Type content='text/html; charset=windows-1252'><p>caf\xe9 \x80",
         "text/html", "BODY(P(\"café €\"))"},
        {"<p>caf\xc3\xa9 \xe2\x82\xac", "text/html; charset=utf-8", "BODY(P(\"café €\"))"},
        {"<p>\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xce\xb1\xce\xb2",
         "text/html; charset=utf-8", "BODY(P(\"Привет αβ\"))"},
        {"<meta charset=shift_jis><p>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8e\x9a\x82\xc5\x82"
         "\xb7",
         "text/html", "BODY(P(\"日本語の文字です\"))"},
        {"<p>\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xca\xb8\xbb\xfa\xa4\xc7\xa4\xb9",
         "text/html; charset=euc-jp", "BODY(P(\"日本語の文字です\"))"},
        {"<p>\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xca\xb8\xbb\xfa\xa4\xc7\xa4\xb9 &#x65E5;",
         "text/html", "BODY(P(\"日本語の文字です 日\"))"},
    };
    for (const auto [bytes, contentType, body] : cases) {
        // Pieces of one byte split every tag and every multi-byte character, so state has to
        // survive between pieces; SIZE_MAX hands over everything at once.
        for (const size_t chunkSize : {SIZE_MAX, size_t{1}}) {
            TestPage page;
            LoadInChunks(page, bytes, chunkSize, contentType);
            EXPECT_EQ(BodyOutline(page), body) << bytes << " in pieces of " << chunkSize;
        }
    }
}

// Unicode pages of Japanese are kept in Shift_JIS, which lacks most of Latin-1.
TEST(HtmlInput, GivesScriptsAndTextAStandInForWhatTheInternalCharsetLacks) {
    TestPage page;
    LoadInChunks(page,
                 "x<script>s = 'caf\xc3\xa9 \xe6\x97\xa5';</script><p title='\xc2\xab'>"
                 "caf\xc3\xa9 \xc2\xab\xc2\xa0\xc2\xa0\xc2\xbb \xe6\x97\xa5</p>",
                 SIZE_MAX, "text/html; charset=utf-8");
    ASSERT_EQ(TParseJob_GetCharset(*page.frame().parseJobs.current), Charset::ShiftJis);
    // The accented letter loses its accent, the quotation marks become << and >>, and no-break
    // spaces become plain ones that do not collapse.
    EXPECT_EQ(BodyOutline(page), "BODY(\"x\" SCRIPT(\"s = 'cafe 日';\") P(\"cafe <<  >> 日\"))");
}

TEST(HtmlInput, StartsOverWhenTheCharsetIsDeclaredLate) {
    // The text before the declaration has already been parsed under another charset when the
    // declaration is reached.
    const std::string html =
        "<p>" + std::string(5000, 'x') + "</p><meta charset=utf-8><p>caf\xc3\xa9</p>";
    for (const size_t chunkSize : {SIZE_MAX, size_t{100}}) {
        TestPage page;
        LoadInChunks(page, html, chunkSize);
        const std::string body = BodyOutline(page);
        EXPECT_TRUE(body.ends_with("META P(\"café\"))")) << body.substr(5000);
        // The tree of the first reading must be gone; if it were kept, a second META would be
        // found.
        EXPECT_EQ(body.find("META", body.find("META") + 1), std::string::npos) << "parsed twice";
    }
}

TEST(HtmlInput, EndsHostilePagesWithoutCrashOrHang) {
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random{1};
    std::string noise(200'000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    std::string deep;
    // Makes 200,000 nested elements, which would exhaust the stack of code that recurses once per
    // level.
    for (int level = 0; level < 100'000; ++level)
        deep += "<div><b>";
    deep += "deep";

    // An unclosed comment ends at the first >, so "hidden" shows; with no > at all nothing is left
    // but the body. The string with NULs needs its explicit length, as it would otherwise end at
    // the first one. A character number too large for any character shows as a question mark.
    const struct {
        std::string html;
        const char* shows;
    } cases[] = {
        {deep, "\"deep\""},
        {"<p title=\"" + std::string(10'000'000, 'a') + "\">x</p>after", "\"after\""},
        {"<p>before<!-- never closed <p>hidden > <p>more", R"(P("beforehidden > ") P("more"))"},
        {"<!-- never closed", "BODY"},
        {std::string{"<p>a\0b<t\0able>\0<x \0=\0>c", 24}, "\"c\""},
        {"<p " + std::string(100'000, '<') + ">x", "\"x\""},
        {std::string(100'000, '<') + " x", "< x\""},
        {std::string(10'000, '&') + "#9999999999;", "&?\""},
        {noise, "BODY"},
    };
    // Only a fragment of the outline is looked for, since the full tree of such pages is huge or,
    // for the noise, not worth fixing.
    for (const auto& [html, shows] : cases) {
        TestPage page;
        LoadInChunks(page, html, 64 * 1024);
        EXPECT_NE(BodyOutline(page).find(shows), std::string::npos) << html.substr(0, 60);
    }
}

}  // namespace
