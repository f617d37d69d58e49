/*
 * Drives the engine's main host table as the engine would: fonts are made through it, asked for a
 * table of widths by byte and for the widths of texts, and the answers are compared with each
 * other and with the platform font underneath. The fixture starts the browser before it reads the
 * table, and owns the fonts that it makes, so a test works with plain pointers to them. The
 * conversion and file URL tests need no browser and call the shell's functions directly.
 */
#include "base/charset/charset.h"
#include "core/browser.h"
#include "layout/canvas/font_table.h"
#include "layout/canvas/graphics_funcs.h"
#include "layout/canvas/sub_window_funcs.h"
#include "shell/app/file_url.h"
#include "shell/host_tables/conversion.h"
#include "shell/host_tables/font.h"
#include "shell/host_tables/glyph_cache.h"
#include "tests/shell/browser_fixture.h"

namespace {

using ::testing::Each;
using ::testing::Gt;

struct Port : BrowserTest {
    // The pointers taken here come from the running engine, so Start() is called first.
    Port() {
        Start();
        const THostFuncs& tables =
            Shell_GetEngine().hostFuncs[static_cast<size_t>(HostTables::Main)];
        graphics = tables.gfx;
        subWindows = tables.subWindows;
    }

    /// The font of a face that the table offers for the charset, else of its first face. Null when
    /// this computer has no font for the charset.
    THostFont* FontOf(Charset charset, int height, std::string_view face = {},
                      FontWeight weight = FontWeight::Normal) {
        const THostFontEntry* found = EntryOf(charset, face);
        if (!found)
            return nullptr;
        // The vector keeps the font and the caller gets a plain pointer. A later call may move the
        // owners as the vector grows, but not the fonts, so earlier pointers hold until the vector
        // is cleared.
        fonts.emplace_back(
            graphics->CreateFont(nullptr, *found, height, {}, {.weight = weight}, charset));
        return fonts.back().get();
    }

    // The first entry of the charset is held as a fallback, and a later one replaces it only when
    // its face name matches. With Tahoma before Arial, "Arial" gives the second and an unlisted
    // name gives Tahoma. Null means that no entry has the charset.
    const THostFontEntry* EntryOf(Charset charset, std::string_view face) const {
        const THostFontEntry* found = nullptr;
        for (const THostFontEntry& entry : graphics->fontTable->entries) {
            if (entry.charset == charset && (!found || entry.faceName == face))
                found = &entry;
        }
        return found;
    }

    // The table hands out THostFont, but what it made is a CBL3Font, so it is deleted as that
    // type.
    struct Release {
        void operator()(THostFont* font) const { delete static_cast<CBL3Font*>(font); }
    };
    const THostGraphicsFuncs* graphics = nullptr;
    const THostSubWindowFuncs* subWindows = nullptr;
    // Destroyed before the base fixture, so the fonts go while the rest of the test still stands.
    std::vector<std::unique_ptr<THostFont, Release>> fonts;
};

TEST_F(Port, WidthTablesAreGivenOnlyForTheScriptsThatTheyDescribe) {
    const struct {
        Charset charset;
        bool widths;
    } cases[] = {
        {Charset::Latin1, true}, {Charset::ShiftJis, true}, {Charset::EucKr, false},
        {Charset::Big5, false},  {Charset::Gb2312, false},  {Charset::Koi8r, false},
    };
    // A charset without a font on this computer is passed over, so the test does not depend on
    // what is installed. Only the returned flag is checked, not the table's contents.
    for (const auto& [charset, widths] : cases) {
        TCharWidths table{};
        if (THostFont* font = FontOf(charset, 13)) {
            EXPECT_EQ(graphics->GetCharWidths(nullptr, font, charset, table), widths)
                << static_cast<int>(charset);
        }
    }
}

// A face that the cache was not measured with gets its own widths, and one that the same installed
// font draws gets the cache's; either way its text agrees with them. Its own are measured as text
// needs them: ASCII once, as the engine asks for it, and the bytes above ASCII each time, as each
// is a glyph to load and some come from a fallback font.
TEST_F(Port, EveryFaceMeasuresAsItDraws) {
    for (const std::string_view face :
         {"Tahoma", "Arial", "Courier New", "DejaVu Serif", "Liberation Mono"}) {
        for (const int height : {12, 17, 18}) {
            // A face that the table does not list gives the charset's first face, so a missing
            // font repeats that one instead of failing the test.
            THostFont* font = FontOf(Charset::Latin1, height, face);
            ASSERT_NE(font, nullptr);
            TCharWidths widths{};
            ASSERT_TRUE(graphics->GetCharWidths(nullptr, font, Charset::Latin1, widths));
            // The counter is an int because a byte could never exceed UINT8_MAX and the loop would
            // not end.
            for (int byte = 0; byte <= UINT8_MAX; ++byte) {
                const std::string text(1, static_cast<char>(byte));
                const int drawn = graphics->GetTextWidth(nullptr, font, text, Charset::Latin1);
                // An entry is one of three things: a mark that the byte is not measured yet, a
                // mark that its width must be asked for each time, or the width itself. The first
                // is allowed only below 0x80, and asking for it as US-ASCII must give the same
                // width as asking in Latin-1.
                if (widths[byte] == kUnmeasuredCharWidth) {
                    EXPECT_LT(byte, 0x80) << face << " " << height;
                    EXPECT_EQ(graphics->GetTextWidth(nullptr, font, text, Charset::UsAscii), drawn)
                        << face << " " << height << " " << byte;
                } else if (widths[byte] == kAskForWidth) {
                    EXPECT_GT(drawn, 0) << face << " " << height << " " << byte;
                } else {
                    EXPECT_EQ(widths[byte], drawn) << face << " " << height << " " << byte;
                }
            }
        }
    }
}

// The same for Japanese text, in the preferred face, in other names of its font, plain and bold,
// and in a face of its own.
TEST_F(Port, EveryJapaneseFaceMeasuresAsItDraws) {
    // Each has another lead byte, and three of the four trail bytes are also ASCII characters,
    // such as 0x41, "A". Measuring the bytes one by one would therefore count a letter that is not
    // there.
    constexpr std::string_view kDoubleBytes[] = {"\x81\x41", "\x82\xa0", "\x83\x41", "\x84\x40"};
    for (const std::string_view face : {"Tahoma", "sans-serif", "Arial", "MS UI Gothic"}) {
        for (const FontWeight weight : {FontWeight::Normal, FontWeight::Bold}) {
            for (const int height : {12, 18}) {
                THostFont* font = FontOf(Charset::ShiftJis, height, face, weight);
                ASSERT_NE(font, nullptr) << face;
                TCharWidths widths{};
                ASSERT_TRUE(graphics->GetCharWidths(nullptr, font, Charset::ShiftJis, widths));
                const platform::Font& drawn = CBL3Font::FaceOf(font);
                // Measures with the platform font itself, past the host table, so that the table's
                // answers are compared with something independent of them.
                const auto drawnWidth = [&](std::string_view bytes) {
                    return drawn.Width(Shell_MultiByteToWide(bytes, Charset::ShiftJis));
                };
                const std::string where = std::string{face} + " " + std::to_string(height) +
                                          (weight == FontWeight::Bold ? " bold" : "");
                const TCharsetInfo& shiftJis = TCharset_GetInfo(Charset::ShiftJis);
                for (int byte = 0; byte <= UINT8_MAX; ++byte) {
                    const std::string text(1, static_cast<char>(byte));
                    // A lead byte alone is half a character and has no width to compare.
                    if (TCharsetInfo_IsLeadByte(shiftJis, byte))
                        continue;
                    const Charset asked =
                        widths[byte] == kUnmeasuredCharWidth ? Charset::UsAscii : Charset::ShiftJis;
                    // An entry of zero or more is already the width. For the two marks the width
                    // is asked for, in US-ASCII if the byte was not measured and in Shift_JIS
                    // otherwise.
                    const int measured = widths[byte] >= 0
                                             ? widths[byte]
                                             : graphics->GetTextWidth(nullptr, font, text, asked);
                    EXPECT_EQ(measured, drawnWidth(text)) << where << " " << byte;
                }
                for (const std::string_view text : kDoubleBytes) {
                    EXPECT_EQ(graphics->GetTextWidth(nullptr, font, text, Charset::ShiftJis),
                              drawnWidth(text))
                        << where;
                }
            }
        }
    }
}

// The cache's widths reach the font as advances that it need not measure to draw, and they must be
// the advances that it would have measured: each is compared with a font of the same face that
// measured its own, and was gone before the cache's font was made.
TEST_F(Port, TheCacheLendsAFontTheAdvancesThatItWouldMeasure) {
    const struct {
        Charset charset;
        FontWeight weight;
        std::vector<std::string> texts;
    } cases[] = {
        {Charset::Latin1, FontWeight::Normal, {"A", "g", "\x80", "\xe9", "\xff", " "}},
        {Charset::Latin1, FontWeight::Bold, {"W", "\x93", "\xdf"}},
        {Charset::ShiftJis, FontWeight::Normal, {"A", "\xb1", "\x81\x41", "\x82\xa0", "\x84\x40"}},
        {Charset::ShiftJis, FontWeight::Bold, {"m", "\xdf", "\x83\x41"}},
    };
    for (const auto& [charset, weight, texts] : cases) {
        // Empties both the fixture's list and the recent fonts before it asks for a font, so that
        // one which has already measured these texts is not handed back. Pointers from an earlier
        // call are dead after this one.
        const auto unmeasured = [&] {
            fonts.clear();
            CBL3Font::ForgetRecentFonts();
            return FontOf(charset, 12, "Tahoma", weight);
        };
        std::vector<int> measured;
        {
            // A platform font made from the same spec, which lives on when the host font that gave
            // the spec is cleared. It has seen no width table, so it must measure for itself, and
            // it ends with this block.
            const platform::Font own{CBL3Font::FaceOf(unmeasured()).spec()};
            fonts.clear();
            CBL3Font::ForgetRecentFonts();
            for (const std::string& text : texts)
                measured.push_back(own.Width(Shell_MultiByteToWide(text, charset)));
        }
        THostFont* font = unmeasured();
        TCharWidths widths{};
        ASSERT_TRUE(graphics->GetCharWidths(nullptr, font, charset, widths));
        for (size_t i = 0; i < texts.size(); ++i) {
            // Called for what it does to the font, so the result is dropped. The next line reads
            // the width from the face itself.
            graphics->GetTextWidth(nullptr, font, texts[i], charset);
            EXPECT_EQ(CBL3Font::FaceOf(font).Width(Shell_MultiByteToWide(texts[i], charset)),
                      measured[i])
                << static_cast<int>(charset) << " " << i;
        }
    }
}

// Shift_JIS trail bytes run from 0x40 to 0x7e and from 0x80 to 0xfc. So 0x30 lies below them, 0x7f
// in the gap, and 0xfc is the last. A pair that is no character may have any width that is not
// negative.
TEST_F(Port, ADoubleByteWidthIsLookedUpOnlyForARealCharacter) {
    THostFont* font = FontOf(Charset::ShiftJis, 13);
    ASSERT_NE(font, nullptr);
    TCharWidths widths{};
    ASSERT_TRUE(graphics->GetCharWidths(nullptr, font, Charset::ShiftJis, widths));
    // "、" has a table entry; 0x81 0x30 and 0x81 0x7f are no characters.
    for (const std::string_view text : {"\x81\x41", "\x81\x30", "\x81\x7f", "\x84\xfc"})
        EXPECT_GE(graphics->GetTextWidth(nullptr, font, text, Charset::ShiftJis), 0) << text;
    EXPECT_GT(graphics->GetTextWidth(nullptr, font, "\x81\x41", Charset::ShiftJis), 0);
}

TEST_F(Port, ASubWindowFontOfSizeZeroHasTheDefaultHeight) {
    // The size is passed as zero, and the height is read back from the platform font, where the
    // default must have taken its place.
    const TFontSpec spec{.size = 0};
    THostFont* font = fonts.emplace_back(subWindows->CreateFont("", spec, Charset::Latin1)).get();
    EXPECT_EQ(CBL3Font::FaceOf(font).spec().height, kDefaultFontHeight);
}

// The text on the "wide" side is UTF-8. The Latin-1 literal is split after \xdf because the "e"
// that follows would be read as another hex digit.
TEST(Conversion, EachCharsetIsDecodedAndEncodedInItsOwnCodePage) {
    const struct {
        Charset charset;
        std::string_view bytes;
        std::string_view text;
    } cases[] = {
        {Charset::Koi8r, "\xf0\xd2\xc9\xd7\xc5\xd4", "Привет"},
        {Charset::ShiftJis, "\x93\xfa\x96\x7b", "日本"},
        {Charset::Latin1,
         "Stra\xdf"
         "e",
         "Straße"},
        {Charset::Windows1252, "\x80", "€"},
    };
    for (const auto& [charset, bytes, text] : cases) {
        EXPECT_EQ(Shell_MultiByteToWide(bytes, charset), text) << text;
        EXPECT_EQ(Shell_WideToMultiByte(text, charset), bytes) << text;
    }
}

TEST(Conversion, ALongTextIsConvertedWhole) {
    std::string text;
    while (text.size() < 40'000)
        text += "Straße ";
    const std::string bytes = Shell_WideToMultiByte(text, Charset::Latin1);
    // "Straße " takes 8 bytes in UTF-8 and 7 in Latin-1, where "ß" is one byte. The loop stops at
    // 5000 copies, 40,000 bytes, so 35,000 are expected.
    EXPECT_EQ(bytes.size(), text.size() - text.size() / 8);
    EXPECT_EQ(Shell_MultiByteToWide(bytes, Charset::Latin1), text);
}

// An escape already present stays, so %20 does not become %2520, while a "%" that starts no escape
// becomes %25. A host name is dropped.
TEST(FileUrl, EachSegmentIsEscapedOnceAndTheFragmentKept) {
    const struct {
        std::string_view url;
        std::string_view normalized;
    } cases[] = {
        {"file:///My Documents/a b.html", "file:///My%20Documents/a%20b.html"},
        {"file:///My%20Documents/a%20", "file:///My%20Documents/a%20"},
        {"file:///a%20/b%2520", "file:///a%20/b%2520"},
        {"file:///top.html#part", "file:///top.html#part"},
        {"file://host/x/100%", "file:///x/100%25"},
    };
    for (const auto& [url, normalized] : cases)
        EXPECT_EQ(Shell_NormalizeFileUrl(url), normalized) << url;
    // In a path "#" is part of the file's name and is escaped, whereas in a URL it starts the
    // fragment.
    EXPECT_EQ(Shell_FileUrlOf("\\My Documents\\a#b.html"), "file:///My%20Documents/a%23b.html");
}

}  // namespace
