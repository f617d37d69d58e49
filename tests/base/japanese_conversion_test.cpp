#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "base/charset/charset.h"

namespace {

// Kanji, both kana, full-width punctuation and ASCII, ending in ASCII as a mail text would.
constexpr std::string_view kUtf8Text = "日本語の文章、カタカナとひらがな。Mixed ASCII 123.";

/// The C library's conversion, which the engine's tables were generated from.
std::string Iconv(std::string_view text, const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << to;
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPos = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(converter, &in, &inLeft, &outPos, &outLeft), static_cast<size_t>(-1));
    EXPECT_NE(iconv(converter, nullptr, nullptr, &outPos, &outLeft), static_cast<size_t>(-1));
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

/// Offers `source` in two chunks cut at `cut`, each converted into a buffer of exactly the
/// measured size, the unconsumed rest of the first being offered again with the second.
std::string ConvertInTwo(std::string_view source, size_t cut, Charset to, Charset from) {
    std::string result;
    std::string pending;
    for (std::string_view chunk : {source.substr(0, cut), source.substr(cut)}) {
        pending += chunk;
        const TConversion measured = TCharset_Convert(nullptr, pending, to, from);
        std::string buffer(measured.written, '\0');
        const TConversion written = TCharset_Convert(buffer.data(), pending, to, from);
        EXPECT_EQ(written.written, measured.written) << "cut at " << cut;
        EXPECT_EQ(written.consumed, measured.consumed) << "cut at " << cut;
        result += buffer;
        pending.erase(0, written.consumed);
    }
    EXPECT_EQ(pending, "") << "cut at " << cut;
    return result;
}

struct Encoding {
    Charset id;
    const char* iconvName;
};

constexpr Encoding kEncodings[] = {
    {Charset::ShiftJis, "SHIFT_JIS"},
    {Charset::EucJp, "EUC-JP"},
    {Charset::Iso2022Jp, "ISO-2022-JP"},
    {Charset::Utf8, "UTF-8"},
};

TEST(JapaneseConversion, GivesTheCLibrarysBytesWhereverTheTextIsCut) {
    const std::string sjis = Iconv(kUtf8Text, "SHIFT_JIS", "UTF-8");
    for (const Encoding& encoding : kEncodings) {
        SCOPED_TRACE(encoding.iconvName);
        const std::string encoded = Iconv(kUtf8Text, encoding.iconvName, "UTF-8");
        for (size_t cut = 0; cut <= encoded.size(); ++cut)
            EXPECT_EQ(ConvertInTwo(encoded, cut, Charset::ShiftJis, encoding.id), sjis);
    }
}

TEST(JapaneseConversion, EncodesAWholeTextAsTheCLibraryDoes) {
    const std::string sjis = Iconv(kUtf8Text, "SHIFT_JIS", "UTF-8");
    for (const Encoding& encoding : kEncodings) {
        // Each chunk is encoded on its own, so ISO-2022-JP returns to ASCII at every cut.
        EXPECT_EQ(ConvertInTwo(sjis, sjis.size(), encoding.id, Charset::ShiftJis),
                  Iconv(kUtf8Text, encoding.iconvName, "UTF-8"))
            << encoding.iconvName;
    }
}

TEST(JapaneseDetection, FindsEachEncodingAndNothingInSevenBitText) {
    for (const Encoding& encoding : kEncodings) {
        const std::string encoded = Iconv(kUtf8Text, encoding.iconvName, "UTF-8");
        const auto detect =
            encoding.id == Charset::Utf8 ? TCharset_DetectUnicode : TCharset_DetectJapanese;
        EXPECT_EQ(detect(encoded, true).charset, encoding.id) << encoding.iconvName;
    }
    // ISO-2022-JP is seven-bit too, and UTF-16 may be: only plain ASCII holds nothing.
    const std::string wide = Iconv("<p>ab</p>", "UTF-16BE", "UTF-8");
    EXPECT_EQ(TCharset_DetectUnicode(wide, false).charset, Charset::Utf16Be);
    constexpr std::string_view kAscii = "<html><p class=\"x\">Plain text.</p>\n";
    for (const bool guess : {false, true}) {
        EXPECT_EQ(TCharset_DetectJapanese(kAscii, guess).charset, Charset::Undecided);
        EXPECT_EQ(TCharset_DetectUnicode(kAscii, guess).charset, Charset::Undecided);
        EXPECT_FALSE(TCharset_HoldsShiftJisLetters(kAscii, Charset::Utf8));
    }
    EXPECT_TRUE(TCharset_HoldsShiftJisLetters(Iconv(kUtf8Text, "UTF-16BE", "UTF-8").substr(0, 2),
                                              Charset::Utf16Be));
}

}  // namespace
