// Turning the text of a link or of the address bar into the URL that is requested.
#include <gtest/gtest.h>

#include "core/browser.h"
#include "net/doc_url.h"
#include "tools/headless/host.h"

namespace {

TEST(DocUrl, EscapesWhatARequestLineMustNotHold) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    // Relative texts replace the last part of this path, so "next page.html" lands in /dir/ and
    // "../up" beside it.
    const ScopedAtom base{TAtom_Intern("http://example.com/dir/page.html")};
    // Line ends, tabs and the byte 0x7f are dropped, not escaped, so a text cannot add a header
    // line of its own. Blanks at both ends go, while inner ones become "%20". A script URL keeps
    // its blanks, as it is code and never requested. The literal with 0x7f is split because the
    // letters after it would otherwise be read as more hex digits.
    const struct {
        const char* text;
        const char* url;
    } cases[] = {
        {"../up/plain.html?q=1#part", "http://example.com/up/plain.html?q=1#part"},
        {"a?t=1:2 x", "http://example.com/dir/a?t=1:2%20x"},
        {"next page.html", "http://example.com/dir/next%20page.html"},
        {"x.html?q=\r\nHost: other\t", "http://example.com/dir/x.html?q=Host:%20other"},
        {"  spaced.html  ", "http://example.com/dir/spaced.html"},
        {"back\\slash.html", "http://example.com/dir/back/slash.html"},
        {"http://other.org/\x7f"
         "caf\xe9",
         "http://other.org/caf%e9"},
        {"javascript:f( 1 )", "javascript:f( 1 )"},
    };
    for (auto [text, expected] : cases) {
        ScopedAtom url;
        ASSERT_EQ(TDocUrl_Resolve(base.get(), text, Charset::Unknown, host.engine().schemes,
                                  Charset::Unknown, url),
                  Status::Ok)
            << text;
        EXPECT_EQ(TAtom_View(url.get()), expected) << text;
    }
}

}  // namespace
