/*
 * Draws text and shapes into small pictures in memory and compares them pixel by pixel, mostly
 * with a second picture made in another way that has to give the same result. Fonts are also
 * checked for their widths, shared glyphs, the height of an x and the scripts they cover, and the
 * last test converts text between code pages. Tests that use fonts call UseOffscreen first. Where
 * two pictures must be equal, many tests also compare with a blank one, as two empty pictures
 * would be equal too.
 */
#include <gtest/gtest.h>

#include "platform/draw_context.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

using namespace platform;

// Reads both pictures as 16-bit pixels and takes the height from the first, so both must be in the
// 565 format and of one size.
bool SamePixels(const Picture& a, const Picture& b) {
    for (int y = 0; y < a.size().height; ++y) {
        if (!std::ranges::equal(a.Row<uint16_t>(y), b.Row<uint16_t>(y)))
            return false;
    }
    return true;
}

// Encodes as UTF-8 in one to three bytes, enough for the text used here. Nothing is written for
// characters above U+FFFF, so callers have to stay below that. U+65E5, for example, gives E6 from
// its top four bits, 97 from the middle six and A5 from the last six.
std::string Encode32(std::u32string_view text) {
    std::string utf8;
    for (const char32_t character : text) {
        constexpr char32_t kLargestOfTwoBytes = 0x7ff;
        constexpr char32_t kLargestOfThreeBytes = 0xffff;
        if (character < 0x80) {
            utf8 += static_cast<char>(character);
        } else if (character <= kLargestOfTwoBytes) {
            utf8 += static_cast<char>(0xc0 | character >> 6);
            utf8 += static_cast<char>(0x80 | (character & 0x3f));
        } else if (character <= kLargestOfThreeBytes) {
            utf8 += static_cast<char>(0xe0 | character >> 12);
            utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3f));
            utf8 += static_cast<char>(0x80 | (character & 0x3f));
        }
    }
    return utf8;
}

// New pictures start out white. The height of 40 is that of the largest font in these tests.
Picture Blank() {
    return {{600, 40}, PixelFormat::Rgb565};
}

TEST(Drawing, ATextIsAsWideAsItsCharactersTogether) {
    platform::testing::UseOffscreen();
    const FontSpec specs[] = {
        {.height = 13},
        {.family = "serif", .height = 30, .italic = true},
        {.family = "MS UI Gothic", .height = 16, .bold = true, .plainAdvances = true},
    };
    for (const FontSpec& spec : specs) {
        for (const std::string_view text : {"AVATAR office fjord", "「日本語」の、テキスト。Ta"}) {
            const Font font{spec};
            const Picture whole = Blank(), piecewise = Blank();
            DrawContext{whole}.Text({}, text, font, kBlack);
            int x = 0;
            // Draws character by character, each at the sum of the widths before it. Kerning in
            // "AV" or a ligature in "ffi" would move or join glyphs in the whole text only, and
            // both the width and the pixels would differ.
            for (std::string_view rest = text; !rest.empty();) {
                const std::string_view character = FirstCharacters(rest, 1);
                DrawContext{piecewise}.Text({x, 0}, character, font, kBlack);
                x += font.Width(character);
                rest.remove_prefix(character.size());
            }
            EXPECT_EQ(font.Width(text), x) << text;
            EXPECT_TRUE(SamePixels(whole, piecewise)) << text;
            // Without this, a font that draws nothing would pass the comparison above.
            EXPECT_FALSE(SamePixels(whole, Blank())) << text;
            EXPECT_EQ(font.ascent() + font.descent(), spec.height);
        }
    }
    const Font fixed{{.height = 16, .fixedPitch = true}};
    // The narrowest and widest of letters show whether the pitch is really fixed.
    EXPECT_EQ(fixed.Advance('i'), fixed.Advance('W'));
}

// A font whose advances come from a stored table draws its glyphs without asking for their bounds.
TEST(Drawing, AFontThatLearntItsAdvancesDrawsAsOneThatMeasuredThem) {
    platform::testing::UseOffscreen();
    const FontSpec specs[] = {
        {.height = 13},
        {.family = "serif", .height = 40, .bold = true},
        {.family = "MS UI Gothic", .height = 16, .plainAdvances = true},
    };
    const std::u32string text = U"AVATAR fj@g%, 「日本語」ｶﾀｶﾅ";
    for (const FontSpec& spec : specs) {
        const Picture measured = Blank(), learnt = Blank();
        std::vector<int> advances;
        {
            const Font font{spec};
            // The advances are kept in the order of the text, so that position i fits the same
            // character when the second font learns them.
            for (const char32_t character : text)
                advances.push_back(font.Advance(character));
            DrawContext{measured}.Text({3, 1}, Encode32(text), font, kBlack);
        }
        // The first font is gone, and with it all that it had loaded.
        const Font font{spec};
        // The second font is told every advance before it draws, so it has no need to measure
        // first.
        for (size_t i = 0; i < text.size(); ++i)
            font.LearnAdvance(text[i], advances[i]);
        DrawContext{learnt}.Text({3, 1}, Encode32(text), font, kBlack);
        EXPECT_TRUE(SamePixels(measured, learnt)) << spec.family << ' ' << spec.height;
        EXPECT_FALSE(SamePixels(learnt, Blank()));
    }
}

TEST(Fonts, NamesOfOneInstalledFontShareItsGlyphs) {
    platform::testing::UseOffscreen();
    const Font tahoma{{.family = "Tahoma", .height = 15}};
    const Font arial{{.family = "Arial", .height = 15}};
    // Comparing addresses shows that the two fonts hold one native font and not two equal ones.
    // This needs both names to lead to the same installed face.
    EXPECT_EQ(&tahoma.native(), &arial.native());
    // Sharing must not replace the name that was asked for.
    EXPECT_EQ(arial.spec().family, "Arial");
    const Font bold{{.family = "Arial", .height = 15, .bold = true}};
    // Weight is part of what is shared, so the bold font needs a native font of its own.
    EXPECT_NE(&bold.native(), &arial.native());
}

// Half an ascent, which a face's metrics might suggest, is well short of a real "x" in some faces.
TEST(Fonts, KnowHowTallTheirXIs) {
    platform::testing::UseOffscreen();
    // The green of a 565 pixel: six bits above the five of blue.
    constexpr int kGreenShift = 5;
    constexpr uint16_t kGreenBits = 0x3F;
    constexpr int kHalfGreen = (kGreenBits + 1) / 2;
    // For black on white, green alone tells how dark a pixel is. Levels below (63 + 1) / 2 = 32
    // count as ink, so the faint outer half of a soft edge does not.
    const auto inked = [](uint16_t pixel) {
        return (pixel >> kGreenShift & kGreenBits) < kHalfGreen;
    };
    for (const char* family : {"Tahoma", "serif", "monospace"}) {
        const Font font{{.family = family, .height = 40}};
        const Picture drawn = Blank();
        DrawContext{drawn}.Text({}, "x", font, kBlack);
        int top = font.ascent();
        // Goes from the row above the baseline upwards and notes each row with ink, so top ends as
        // the highest one. If no row had any, top would stay at the ascent and the measured height
        // would be 0.
        for (int y = font.ascent() - 1; y >= 0; --y) {
            const auto row = drawn.Row<uint16_t>(y);
            if (std::ranges::any_of(row, inked))
                top = y;
        }
        // One pixel of difference is allowed, as the soft upper edge may fall on either side of
        // the threshold.
        EXPECT_NEAR(font.xHeight(), font.ascent() - top, 1) << family;
    }
}

TEST(Fonts, DrawKoreanAndChineseWithoutTheMissingCharacterBox) {
    platform::testing::UseOffscreen();
    const Font font{{.height = 16}};
    const auto drawn = [&](std::string_view text) {
        Picture picture = Blank();
        DrawContext{picture}.Text({}, text, font, kBlack);
        return picture;
    };
    // No face draws a character of the last private plane.
    const Picture missing = drawn("\U0010FFFD");
    // If no face had the character, its picture would be the same as that of the missing one.
    for (const std::string_view text : {"한", "们"})
        EXPECT_FALSE(SamePixels(drawn(text), missing)) << text;
}

TEST(Fonts, APageInJapaneseOrCyrillicMayNameAnyLatinFace) {
    platform::testing::UseOffscreen();
    const auto names = [](Script script) {
        std::vector<std::string> names;
        for (const FontFamily& family : FontFamilies(script))
            names.push_back(family.name);
        return names;
    };
    const std::vector<std::string> latin = names(Script::Latin);
    // An empty list would let the loops below pass without checking a name.
    ASSERT_FALSE(latin.empty());
    for (const Script script : {Script::Japanese, Script::Cyrillic}) {
        const std::vector<std::string> served = names(script);
        for (const std::string& family : latin)
            EXPECT_NE(std::ranges::find(served, family), served.end()) << family;
    }
}

// The 5-6-5 layout of a pixel, red at the top.
struct Channel {
    // Moves the channel down to bit 0.
    int shift;
    int levels;  ///< The largest value.
};
// The largest value also serves as the mask after the shift: 31 covers five bits and 63 six.
constexpr Channel kChannels565[] = {{11, 31}, {5, 63}, {0, 31}};
constexpr int kByteMax = 255;

TEST(Drawing, TextOverItsOwnColourLeavesTheBackgroundAsItWas) {
    platform::testing::UseOffscreen();
    const Font font{{.family = "serif", .height = 24, .italic = true}};
    // With ink and paper alike, any coverage must give the paper back. Colours such as 0x336699
    // have no exact form in 5-6-5, so text would show faintly if ink and paper were rounded in
    // different ways.
    for (const Color color : {kWhite, Color{0xc0c0c0}, Color{0x336699}, Color{0xffff00}}) {
        const Picture filled = Blank(), drawn = Blank();
        DrawContext{filled}.Fill(filled.bounds(), color);
        DrawContext context{drawn};
        context.Fill(drawn.bounds(), color);
        context.Text({2, 2}, "Soft edges & wide strokes: W@g%", font, color);
        EXPECT_TRUE(SamePixels(drawn, filled)) << std::hex << color;
    }
}

// Each channel of a soft edge in 16-bit pixels is the level nearest to the paper's moved towards
// the ink's by the glyph's coverage, which the glyphs leave as the alpha of a clear picture. A
// blend that truncates darkens every soft edge.
TEST(Drawing, TextIn16BitPixelsTakesTheNearestLevelOfTheTrueBlend) {
    platform::testing::UseOffscreen();
    const Font font{{.family = "serif", .height = 24, .italic = true}};
    const Size size{300, 40};
    const Point origin{2, 2};
    constexpr std::string_view kText = "Soft edges: W@g%";
    // Drawn with the same font, text and origin as the pictures below, so that a pixel here holds
    // the coverage of the pixel at the same place there.
    const Picture coverage{size, PixelFormat::Argb32};
    DrawContext{coverage}.Text(origin, kText, font, kBlack);
    constexpr int kAlphaShift = 24;
    // Fills one pixel and reads it back, which gives the colour just as the drawing code stores
    // it, without a second conversion in the test.
    const auto pixelOf = [](Color color) {
        const Picture pixel{{1, 1}, PixelFormat::Rgb565};
        DrawContext{pixel}.Fill(pixel.bounds(), color);
        return pixel.Row<uint16_t>(0)[0];
    };

    // Ink darker and ink lighter than the paper are both needed, as the span between them then has
    // either sign and a rounding that leans one way shows up.
    const Color colors[][2] = {{kBlack, kWhite}, {kWhite, kBlack}, {0x2050e0, 0xf0e0a0}};
    for (const auto [ink, paper] : colors) {
        const uint16_t inkPixel = pixelOf(ink), paperPixel = pixelOf(paper);
        const Picture drawn{size, PixelFormat::Rgb565};
        DrawContext context{drawn};
        context.Fill(drawn.bounds(), paper);
        context.Text(origin, kText, font, ink);
        double worstExcess = 0;
        int edges = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const double weight =
                    (coverage.Row<uint32_t>(y)[x] >> kAlphaShift) / double{kByteMax};
                const uint16_t shown = drawn.Row<uint16_t>(y)[x];
                // Counts the pixels that are neither clear nor fully covered, the only ones where
                // a blend takes place.
                edges += weight > 0 && weight < 1;
                for (const auto [shift, levels] : kChannels565) {
                    // From white paper at level 31 to black ink at 0, a coverage of 100 gives 31 -
                    // 31 * 100 / 255 = 18.84. The allowance is 0.5 + 31 / 255 = 0.62, so 19 passes
                    // and the truncated 18 does not.
                    const int paperLevel = paperPixel >> shift & levels;
                    const int span = (inkPixel >> shift & levels) - paperLevel;
                    const double exact = paperLevel + span * weight;
                    // Half a level from rounding, and one step of coverage for its own rounding.
                    const double allowed = 0.5 + std::abs(span) / double{kByteMax};
                    // Starting from 0, the maximum changes only if a channel goes beyond its
                    // allowance, so one check after the loops covers all pixels.
                    worstExcess = std::max(worstExcess,
                                           std::abs((shown >> shift & levels) - exact) - allowed);
                }
            }
        }
        // Makes sure that the text had soft edges at all, as the comparison would otherwise prove
        // little.
        EXPECT_GT(edges, 0);
        EXPECT_LE(worstExcess, 0) << std::hex << ink << " on " << paper;
    }
}

TEST(Drawing, APolygonCoversTheSamePixelsAsItsRectangle) {
    const Picture polygon = Blank(), rectangle = Blank();
    // Corners lie between pixels: from 3 to 13 are the ten pixels 3 to 12, and from 4 to 5 is the
    // single row 4. Right and lower edges are thus left out, as in the rectangle.
    const Point corners[] = {{3, 4}, {13, 4}, {13, 5}, {3, 5}};
    DrawContext{polygon}.FillPolygon(corners, kBlack);
    DrawContext{rectangle}.Fill({3, 4, 10, 1}, kBlack);
    EXPECT_TRUE(SamePixels(polygon, rectangle));
}

TEST(Drawing, TheHalftoneObeysTheClipAndUndoesItself) {
    const Picture picture = Blank();
    DrawContext context{picture};
    context.SetClip({2, 0, 4, 4});
    // Begins outside the picture and reaches far beyond it, so only the clip limits what is
    // touched. Inside it every other pixel is inverted: (2, 0) turns black and (3, 0) stays white,
    // while (0, 0) lies outside.
    context.InvertHalftone({-5, -5, INT32_MAX, INT32_MAX});
    EXPECT_EQ(picture.ColorAt({0, 0}), kWhite);
    EXPECT_EQ(picture.ColorAt({2, 0}), kBlack);
    EXPECT_EQ(picture.ColorAt({3, 0}), kWhite);
    // The clip still applies, so the same pixels are inverted a second time and the picture is
    // blank again.
    context.InvertHalftone(picture.bounds());
    EXPECT_TRUE(SamePixels(picture, Blank()));
}

TEST(CodePages, ConvertBothWaysAndMarkWhatTheyCannot) {
    const struct {
        CodePage page;
        std::string_view bytes, text;
    } cases[] = {
        {CodePage::Japanese, "\x93\xfa\\\xb1", "日\\ｱ"},
        {CodePage::Western, "\x80\xe9", "€é"},
        {CodePage::Koi8R, "\xf0\xd2", "Пр"},
    };
    for (const auto& [page, bytes, text] : cases) {
        EXPECT_EQ(Decode(bytes, page), text);
        EXPECT_EQ(Encode(text, page), bytes);
    }
    // A leading byte whose second byte is missing becomes the replacement character, and a
    // character that the page lacks becomes a question mark.
    EXPECT_EQ(Decode("a\x93"), "a\uFFFD");
    EXPECT_EQ(Encode("a日b", CodePage::Western), "a?b");
    // The comparison made for users ignores case and the difference between katakana and hiragana.
    EXPECT_EQ(CompareForUser("ABカ", "abか"), 0);
}

}  // namespace
