/*
 * Checks how text with character references is decoded for a charset and a white space mode, and
 * that escaping is undone by decoding.
 */
#include <gtest/gtest.h>

#include "markup/scan/references.h"
#include "markup/text_decoding.h"

namespace {

// Source and target charset are the same here, so differences in the result come from the
// references and the mode. The bytes are copied into a string while the handle is still held.
std::string Decode(std::string_view text, DecodeMode mode, Charset charset = Charset::UsAscii) {
    const ScopedStr decoded{TText_DecodeToHandle(text, nullptr, charset, charset, mode)};
    return std::string{TStrHandle_View(decoded)};
}

// SpacesForControls turns "\r" and "\n" into a space each but keeps the tab, so four spaces follow
// it in the first case. The Latin-1 result is written as two literals because "b" would otherwise
// be read as another digit of the hex escape.
TEST(TextDecoding, TreatsWhiteSpaceAndNoBreakSpacesByMode) {
    const struct {
        const char* text;
        DecodeMode mode;
        Charset charset;
        const char* decoded;
    } cases[] = {
        {"a\t\r\n  b", DecodeMode::SpacesForControls, Charset::UsAscii, "a\t    b"},
        {"a\t\r\n  b", DecodeMode::CollapseSpaces, Charset::UsAscii, "a b"},
        {"a\t\r\n  b", DecodeMode::AsWritten, Charset::UsAscii, "a\t\r\n  b"},
        {"a&nbsp;b", DecodeMode::AsWritten, Charset::UsAscii, "a b"},
        {"a&nbsp;b", DecodeMode::CollapseSpaces, Charset::ShiftJis, "a b"},
        {"a&nbsp;b", DecodeMode::AsWritten, Charset::Latin1,
         "a\xa0"
         "b"},
        {"a&nbsp;b", DecodeMode::KeepNoBreakSpace, Charset::UsAscii, "a b"},
        {"a&#0;b", DecodeMode::AsWritten, Charset::UsAscii, "a?b"},
    };
    for (const auto [text, mode, charset, decoded] : cases)
        EXPECT_EQ(Decode(text, mode, charset), decoded) << text << " in mode " << int(mode);
}

TEST(TextDecoding, DecodesReferencesAsBrowsersDo) {
    const struct {
        const char* text;
        Charset charset;
        const char* decoded;
    } cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", Charset::UsAscii, "<>&\"'"},
        {"&#65;&#x42;&#X43;&#0068", Charset::UsAscii, "ABCD"},
        {"&eacute;&copy;", Charset::Latin1, "\xe9\xa9"},
        {"&eacute;&copy;&hellip;&euro;", Charset::UsAscii, "e(c)...EUR"},
        {"&#150;&#128;", Charset::Windows1252, "\x96\x80"},
        {"?a=1&copy=2&amp;b", Charset::UsAscii, "?a=1&copy=2&b"},
        {"&unknown; & &#; &#x; &", Charset::UsAscii, "&unknown; & &#; &#x; &"},
        {"&#x110000;&#99999999999999;", Charset::UsAscii, "??"},
    };
    for (const auto [text, charset, decoded] : cases)
        EXPECT_EQ(Decode(text, DecodeMode::AsWritten, charset), decoded) << text;
}

// "&amp;" is the telling case: left unescaped, it would come back as "&".
TEST(TextDecoding, EscapesTextSoThatDecodingGivesItBack) {
    for (const std::string_view text : {"a&b", "&amp;", "<&#65;>", "plain", "&"}) {
        TByteBuffer escaped;
        ASSERT_TRUE(TText_AppendEscaped(escaped, text));
        EXPECT_EQ(Decode(escaped.text(), DecodeMode::AsWritten), text);
    }
}

}  // namespace
