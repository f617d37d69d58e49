#include <gtest/gtest.h>

#include "platform/draw_context.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

using namespace platform;

bool SamePixels(const Picture& a, const Picture& b) {
    for (int y = 0; y < a.size().height; ++y) {
        if (!std::ranges::equal(a.Row<uint16_t>(y), b.Row<uint16_t>(y)))
            return false;
    }
    return true;
}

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
            for (std::string_view rest = text; !rest.empty();) {
                const std::string_view character = FirstCharacters(rest, 1);
                DrawContext{piecewise}.Text({x, 0}, character, font, kBlack);
                x += font.Width(character);
                rest.remove_prefix(character.size());
            }
            EXPECT_EQ(font.Width(text), x) << text;
            EXPECT_TRUE(SamePixels(whole, piecewise)) << text;
            EXPECT_FALSE(SamePixels(whole, Blank())) << text;
            EXPECT_EQ(font.ascent() + font.descent(), spec.height);
        }
    }
    const Font fixed{{.height = 16, .fixedPitch = true}};
    EXPECT_EQ(fixed.Advance('i'), fixed.Advance('W'));
}

// Half an ascent, which a face's metrics might suggest, is well short of a real "x" in some faces.
TEST(Fonts, KnowHowTallTheirXIs) {
    platform::testing::UseOffscreen();
    // The green of a 565 pixel: six bits above the five of blue.
    constexpr int kGreenShift = 5;
    constexpr uint16_t kGreenBits = 0x3F;
    constexpr int kHalfGreen = (kGreenBits + 1) / 2;
    const auto inked = [](uint16_t pixel) {
        return (pixel >> kGreenShift & kGreenBits) < kHalfGreen;
    };
    for (const char* family : {"Tahoma", "serif", "monospace"}) {
        const Font font{{.family = family, .height = 40}};
        const Picture drawn = Blank();
        DrawContext{drawn}.Text({}, "x", font, kBlack);
        int top = font.ascent();
        for (int y = font.ascent() - 1; y >= 0; --y) {
            const auto row = drawn.Row<uint16_t>(y);
            if (std::ranges::any_of(row, inked))
                top = y;
        }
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
    ASSERT_FALSE(latin.empty());
    for (const Script script : {Script::Japanese, Script::Cyrillic}) {
        const std::vector<std::string> served = names(script);
        for (const std::string& family : latin)
            EXPECT_NE(std::ranges::find(served, family), served.end()) << family;
    }
}

TEST(Drawing, APolygonCoversTheSamePixelsAsItsRectangle) {
    const Picture polygon = Blank(), rectangle = Blank();
    const Point corners[] = {{3, 4}, {13, 4}, {13, 5}, {3, 5}};
    DrawContext{polygon}.FillPolygon(corners, kBlack);
    DrawContext{rectangle}.Fill({3, 4, 10, 1}, kBlack);
    EXPECT_TRUE(SamePixels(polygon, rectangle));
}

TEST(Drawing, TheHalftoneObeysTheClipAndUndoesItself) {
    const Picture picture = Blank();
    DrawContext context{picture};
    context.SetClip({2, 0, 4, 4});
    context.InvertHalftone({-5, -5, INT32_MAX, INT32_MAX});
    EXPECT_EQ(picture.ColorAt({0, 0}), kWhite);
    EXPECT_EQ(picture.ColorAt({2, 0}), kBlack);
    EXPECT_EQ(picture.ColorAt({3, 0}), kWhite);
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
    EXPECT_EQ(Decode("a\x93"), "a\uFFFD");
    EXPECT_EQ(Encode("a日b", CodePage::Western), "a?b");
    EXPECT_EQ(CompareForUser("ABカ", "abか"), 0);
}

}  // namespace
