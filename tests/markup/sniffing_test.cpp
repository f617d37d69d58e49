/*
 * Checks how the type and the charset of a document are told from its first bytes. The sniffing
 * functions get the bytes so far and a flag that says whether more can come, and the tests pin
 * both the answers and the cases where the answer must wait.
 */
#include <gtest/gtest.h>

#include "markup/markup_sniffing.h"

namespace {

// While more bytes may come, a beginning that could still turn into a known tag gives Undetected:
// "<ht" may become "<html". "<p>" is already settled as Unknown. HTML tags match in any case, but
// "<WML>" does not count as wml.
TEST(MarkupSniffing, TellsHtmlAndWmlByTheirFirstTag) {
    const struct {
        std::string_view bytes;
        bool final;
        MimeType type;
    } cases[] = {
        {"<!-- c --> <HTML><p>", false, MimeType::Html},
        {"<head>", false, MimeType::Html},
        {"<Body>", false, MimeType::Html},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", false, MimeType::Html},
        {"<?xml version=\"1.0\"?><!DOCTYPE wml PUBLIC \"x\">", false, MimeType::Wml},
        {"<wml>", false, MimeType::Wml},
        {"<WML>", false, MimeType::Unknown},
        {"<p>text", false, MimeType::Unknown},
        {"<ht", false, MimeType::Undetected},
        {"<!-- comment", false, MimeType::Undetected},
        {"plain text", true, MimeType::Unknown},
        {"", true, MimeType::Unknown},
    };
    for (const auto [bytes, final, type] : cases) {
        TContentSniffer sniffer;
        EXPECT_EQ(TMarkupSniff_DocumentType(sniffer, bytes, final), type) << bytes;
    }
}

TEST(MarkupSniffing, NotesTheEncodingOfAnXmlDeclaration) {
    TContentSniffer sniffer;
    EXPECT_EQ(TMarkupSniff_DocumentType(sniffer, "<?xml version='1.0' encoding='Shift_JIS'?><wml>",
                                        false),
              MimeType::Wml);
    EXPECT_EQ(sniffer.declaredCharset, Charset::ShiftJis);
    EXPECT_TRUE(sniffer.done.has(SniffStep::DeclaredCharset));
}

// A meta inside TITLE is text, so the fifth case takes euc-jp from the one after it. A charset in
// a refresh does not count, and utf-16 is refused like a name that does not exist. "charset=utf"
// stays Undecided because the name may go on.
TEST(MarkupSniffing, FindsTheCharsetThatAPageDeclares) {
    const struct {
        std::string_view bytes;
        bool final;
        Charset charset;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"EUC-JP\"?>", false, Charset::EucJp},
        {"<meta http-equiv=Content-Type content=\"text/html; charset=Shift_JIS\">", false,
         Charset::ShiftJis},
        {"<META HTTP-EQUIV='content-type' CONTENT='text/html;charset=utf-8'>", false,
         Charset::Utf8},
        {"<meta charset=\"iso-8859-1\">", false, Charset::Latin1},
        {"<title><meta charset=utf-8></title><meta charset=euc-jp>", false, Charset::EucJp},
        {"<meta http-equiv=refresh content='0; charset=utf-8'>", true, Charset::Unknown},
        {"<meta charset=utf-16>", true, Charset::Unknown},
        {"<meta charset=nonsense>", true, Charset::Unknown},
        {"<p>no declaration", true, Charset::Unknown},
        {"<meta charset=utf", false, Charset::Undecided},
    };
    for (const auto [bytes, final, charset] : cases)
        EXPECT_EQ(TMarkupSniff_FindCharset(bytes, final), charset) << bytes;
}

TEST(MarkupSniffing, LooksForNoDeclarationInContentThatIsNoMarkup) {
    TContentSniffer sniffer;
    // The type is set by hand, as if already sniffed; the same bytes give a charset once it is a
    // markup type.
    sniffer.finalType = MimeType::PlainText;
    EXPECT_EQ(TMarkupSniff_DeclaredCharset(sniffer, "<meta charset=utf-8>", true),
              Charset::Unknown);
    sniffer.finalType = MimeType::Xhtml;
    EXPECT_EQ(TMarkupSniff_DeclaredCharset(sniffer, "<meta charset=utf-8>", true), Charset::Utf8);
}

}  // namespace
