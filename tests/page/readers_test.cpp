/*
 * Opens a plain text file and a lone image and checks the document that is built around each of
 * them.
 */
#include "tests/markup/markup_fixture.h"

namespace {

TEST(Readers, ShowsPlainTextAsWrittenWithItsAddressesAsLinks) {
    const std::string text =
        "See http://example.com/a?b=1&c=2, or www.example.org. Mail me@example.com\n"
        "<b>not bold</b> &amp;\n\ttab";
    // The text comes once whole and once byte by byte, so each address is also cut in its middle.
    // The comma and the full stop behind the two web addresses must stay outside the links.
    for (const size_t chunkSize : {SIZE_MAX, size_t{1}}) {
        TestPage page;
        LoadInChunks(page, text, chunkSize, "text/plain", "a.txt");
        EXPECT_EQ(DumpTree(page.frame()), R"(HTML
  BODY
    PRE
      "See "
      A href="http://example.com/a?b=1&amp;c=2"
        "http://example.com/a?b=1&c=2"
      ", or "
      A href="http://www.example.org"
        "www.example.org"
      ". Mail "
      A href="mailto:me@example.com"
        "me@example.com"
      "\n<b>not bold</b> &amp;\n        tab"
)") << "in pieces of "
    << chunkSize;
    }
}

TEST(Readers, WrapsALoneImageInAPage) {
    TestPage page;
    page.site.Add("a.gif", "GIF89a", "image/gif");
    page.Open("a.gif");
    EXPECT_EQ(BodyOutline(page), "BODY(IMG)");
    EXPECT_TRUE(page.document().flags.has(DocumentFlag::ShowsOwnResource));
}

}  // namespace
