// What needs the platform's fonts and windows: text, metrics, and drawing on a self-drawn window.

#include <gtest/gtest.h>

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/draw/natives/native_records.h"
#include "offscreen_canvas.h"
#include "platform/application.h"
#include "platform/draw_context.h"
#include "platform/drawn_window.h"
#include "platform/testing.h"

namespace {

// The platform is set up once for the whole suite, while the font map, shared by the whole
// process, is put back to the non-Japanese one after each test. TearDown also runs when an ASSERT
// ends a test early, so a Japanese map cannot leak into the next one.
class OnThePlatform : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseOffscreen({240, 320}); }
    void TearDown() override { cvAwtInitFontMapFor(false); }
};

TEST_F(OnThePlatform, MapLogicalNamesToFacesOnlyForJapaneseUsers) {
    cvAwtInitFontMapFor(false);
    for (const char* name : {"Dialog", "SansSerif", "Monospaced", "Helvetica"})
        EXPECT_EQ(cvAwtFaceOf(name), "Arial") << name;
    cvAwtInitFontMapFor(true);
    EXPECT_EQ(cvAwtFaceOf("SansSerif"), "Courier New");
    EXPECT_EQ(cvAwtFaceOf("Monospaced"), "Tahoma");
    EXPECT_EQ(cvAwtFaceOf("Helvetica"), "Arial");
    CvAwtFont font{.name = "Dialog"};
    // The charset flag follows the map in force when the device font is first made, so this
    // request has to come before the map is switched back.
    EXPECT_TRUE(cvAwtGetDeviceFont(font, "Dialog", 12)->japaneseCharset);
    cvAwtInitFontMapFor(false);
    EXPECT_EQ(cvAwtFaceOf("SansSerif"), "Arial");
}

// A CvAwtFont keeps the device font made for its first request, and later requests return that
// same object whatever size they ask for: 30 still gives the font 16 high.
TEST_F(OnThePlatform, KeepTheDeviceFontOfTheirFirstUse) {
    CvAwtFont font{.name = "Serif", .style = CvAwtFontStyle_Bold | CvAwtFontStyle_Italic};
    const auto first = cvAwtGetDeviceFont(font, "Serif", 16);
    EXPECT_TRUE(first->bold);
    EXPECT_TRUE(first->italic);
    EXPECT_EQ(font.size, 16);
    EXPECT_EQ(cvAwtGetDeviceFont(font, "Serif", 30), first);
    EXPECT_EQ(first->font.spec().height, 16);

    // A second record of the same name gets a device font by its own style, so the bold of the
    // first does not carry over.
    CvAwtFont plain{.name = "Serif"};
    EXPECT_FALSE(cvAwtGetDeviceFont(plain, "Serif", 12)->bold);
}

TEST_F(OnThePlatform, MeasureWithTheSizeAsCellHeightAndOutliveTheirFont) {
    // Held by pointer so that the font can be destroyed midway while the metrics live on.
    auto font = std::make_unique<CvAwtFont>(CvAwtFont{.name = "Dialog"});
    std::unique_ptr<CvAwtFontMetrics> metrics =
        cvAwtNewFontMetrics(nullptr, nullptr, *font, "Dialog", 20);
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->ascent + metrics->descent, 20);
    EXPECT_EQ(metrics->height, 20);
    EXPECT_GT(metrics->maxAdvance, 0);
    // Contexts and metrics hold the device font after the font itself is finalised.
    font.reset();
    const std::vector<uint16_t> text{'W', 'i', 'W'};
    // Widths simply add up, without kerning: "WiW" is twice the W plus the i, and an empty text is
    // 0 wide.
    EXPECT_EQ(cvAwtStringWidth(*metrics, text),
              2 * cvAwtCharWidth(*metrics, 'W') + cvAwtCharWidth(*metrics, 'i'));
    EXPECT_EQ(cvAwtStringWidth(*metrics, {}), 0);
}

TEST_F(OnThePlatform, TextIsDrawnInTheColourEvenInXorMode) {
    OffscreenCanvas canvas{60, 24};
    CvAwtFont font{.name = "Dialog"};
    CvAwtGraphics& g = *canvas.graphics;
    cvAwtGraphicsSetFont(g, font, "Dialog", 18);
    // Were XOR applied, white paper ^ 0xFF0000 ^ 0x00FFFF would give 0x000000, so this pair of
    // colours tells the two modes apart.
    cvAwtGraphicsSetColor(g, 0xFF0000);
    cvAwtGraphicsSetXorMode(g, 0x00FFFF);
    const std::vector<uint16_t> text{'H', 'H'};
    cvAwtDrawString(g, text, 2, 18);
    // Red ink and its edges blended with white keep full red; XORed, the ink would be black.
    int red = 0, lessRed = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) {
            const CvPixel565 pixel = canvas.At(x, y);
            red += pixel == cvPixelOfJavaRgb(0xFF0000);
            // Blending red with white changes green and blue only, so a pixel short of full red
            // would mean that some other colour was mixed in.
            lessRed += (pixel & kRedBits565) != kRedBits565;
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_EQ(lessRed, 0);
    // The baseline is at y: nothing of an "H" lies below it.
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(canvas.At(x, 19), kWhite565) << x;
}

/// A self-drawn window that shows its 5-6-5 backing picture.
struct AppletCanvas : platform::DrawnWindow {
    // The backing has to be 5-6-5, because the test reads its rows as CvPixel565.
    AppletCanvas() : platform::DrawnWindow{platform::Screen()} {
        SetBackingFormat(platform::PixelFormat::Rgb565);
        SetBounds({0, 0, 40, 30});
    }
};

TEST_F(OnThePlatform, WindowSurfacesDrawOnTheWindowWhileItShows) {
    auto window = std::make_unique<AppletCanvas>();
    // Taken before the move below, which leaves the pointer null while the window lives on in the
    // surface.
    AppletCanvas& shown = *window;
    CvAwtWindowSurface surface{std::move(window), 7, nullptr, 0x0000FF, kWhiteRgb, nullptr};
    EXPECT_EQ(surface.getWindowHandle(), 7u);
    std::unique_ptr<CvAwtGraphics> g = cvAwtCreateGraphics(&surface, nullptr);
    cvAwtFillRect(*g, 2, 3, 4, 5);
    platform::Picture backing = platform::DrawContext{shown}.target();
    ASSERT_EQ(backing.format(), platform::PixelFormat::Rgb565);
    // The fill covers rows 3 to 7, so row 8 is the first one left white. The blue is the surface's
    // foreground colour, as no colour was set on the context.
    EXPECT_EQ(backing.Row<CvPixel565>(3)[2], kBlueBits565);
    EXPECT_EQ(backing.Row<CvPixel565>(8)[2], kWhite565);

    shown.Show(false);
    // On a hidden window a context is still created but gets no DC, and it must not take the
    // binding from g, which drew last.
    std::unique_ptr<CvAwtGraphics> other = cvAwtCreateGraphics(&surface, nullptr);
    EXPECT_EQ(other->getDC(), nullptr);
    EXPECT_EQ(surface.boundGraphics, g.get());

    surface.destroyWindow();
    EXPECT_EQ(surface.getWindowHandle(), 0u);
    EXPECT_EQ(g->dc, nullptr);
    // Nothing to compare here: drawing through a context whose window is gone has to return
    // without touching it.
    cvAwtFillRect(*g, 0, 0, 40, 30);
}

}  // namespace

namespace {

TEST_F(OnThePlatform, WindowPeersFindTheDeviceFontOfAFontHandle) {
    auto* font = new CvAwtFont{.name = "Dialog"};
    const CvHandle handle =
        cvHandleNew<CvAwtFont, cvAwtDeleteRecord<CvAwtFont>>(CvHandleKind::Font, font);
    const auto device = cvAwtDeviceFontFor(handle.word, u"Dialog", 14);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->size, 14);
    // Taking the record out of the handle gives its ownership back, hence the delete. The handle's
    // word then finds no font, while the device font already handed out stays usable.
    delete cvHandleTake<CvAwtFont>(handle, CvHandleKind::Font);
    EXPECT_FALSE(cvAwtDeviceFontFor(handle.word, u"Dialog", 14));
    EXPECT_EQ(device->font.spec().height, 14);
}

}  // namespace

namespace {

TEST_F(OnThePlatform, ContextsWithoutAFontDrawInTheDefaultOne) {
    OffscreenCanvas canvas{40, 20};
    const std::vector<uint16_t> text{'H'};
    cvAwtDrawString(*canvas.graphics, text, 2, 15);
    ASSERT_TRUE(canvas.graphics->dc);
    EXPECT_EQ(canvas.graphics->dc->font, nullptr) << "the default font goes with the call";
    EXPECT_GT(canvas.Inked(), 5);
}

}  // namespace
