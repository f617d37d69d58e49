// The images that the engine shows for a picture that is loading or broken.
#include <gtest/gtest.h>

#include <vector>

#include "core/browser.h"
#include "core/host/set_up.h"
#include "tools/headless/host.h"

namespace {

// One transparent pixel.
const std::vector<uint8_t> kPixelGif = {
    'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
    0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

// The slots are filled while the host starts, before any window or page is opened; the enum value
// serves as the index into them.
TEST(BuiltinImages, BothAreDrawnAtStartUp) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    for (BuiltinImage which : {BuiltinImage::Loading, BuiltinImage::Broken})
        EXPECT_NE(host.engine().documentClass.images.builtinImages[static_cast<size_t>(which)],
                  nullptr);
}

// The second loop matters as much as the first: a type without a decoder must give null, not some
// default decoder.
TEST(BuiltinImages, TheSixImageTypesAndNoOthersHaveDecoders) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    const TDocumentClass& documentClass = host.engine().documentClass;
    for (MimeType type : {MimeType::Gif, MimeType::Jpeg, MimeType::Png, MimeType::Mng,
                          MimeType::Wbmp, MimeType::Bmp})
        EXPECT_NE(TDocumentClass_FindDecoder(documentClass, type), nullptr)
            << static_cast<int>(type);
    for (MimeType type : {MimeType::Undetected, MimeType::Unknown, MimeType::Html, MimeType::Zip})
        EXPECT_EQ(TDocumentClass_FindDecoder(documentClass, type), nullptr)
            << static_cast<int>(type);
}

TEST(BuiltinImages, AnImageThatCannotBeDecodedLeavesTheSlotAsItWas) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    TBrowser& engine = host.engine();
    // Reads the slot anew at each call, so that a replaced image would be noticed.
    const auto slot = [&] {
        return engine.documentClass.images.builtinImages[static_cast<size_t>(BuiltinImage::Broken)];
    };
    ASSERT_TRUE(
        TBrowser_LoadBuiltinResource(engine, BuiltinImage::Broken, MimeType::Gif, kPixelGif));
    // Loading a good image first gives the slot a known value that each failure can be compared
    // with.
    const TImage* good = slot();
    std::vector<uint8_t> garbled = kPixelGif;
    garbled[13] = 0xff;
    garbled.resize(30);
    // The pixel file has 43 bytes. The cases keep 37 of them, the 6 of the signature, none, and
    // 30, so that loading breaks off at different depths.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"cut short", {kPixelGif.begin(), kPixelGif.end() - 6}},
        {"only a header", {kPixelGif.begin(), kPixelGif.begin() + 6}},
        {"nothing", {}},
        {"garbled and cut", garbled},
    };
    for (const auto& [what, file] : cases) {
        EXPECT_FALSE(
            TBrowser_LoadBuiltinResource(engine, BuiltinImage::Broken, MimeType::Gif, file))
            << what;
        // Comparing pointers demands the very same image: a failed load may neither empty the slot
        // nor put another image there.
        EXPECT_EQ(slot(), good) << what;
    }
}

}  // namespace
