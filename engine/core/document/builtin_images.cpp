// The icons that stand in for an image that is still loading, or that has failed.
#include "core/host/set_up.h"
#include "image/image.h"
#include "image/image_decoder.h"

namespace {

// Both sides of the art must be this long, as the GIF states it for width and height. The array
// type limits the number of rows, but a row's length is not checked.
constexpr size_t kIconSize = 16;
using IconArt = std::array<std::string_view, kIconSize>;

// clang-format off
constexpr IconArt kLoadingIcon = {
    "################",
    "#..............#",
    "#.ssssssssssss.#",
    "#.ssssssssooss.#",
    "#.sssssssoooos.#",
    "#.sssssssoooos.#",
    "#.ssssssssooss.#",
    "#.sssggsssssss.#",
    "#.ssggggssssss.#",
    "#.sggggggssgss.#",
    "#.ggggggggsggs.#",
    "#.gggggggggggg.#",
    "#.gggggggggggg.#",
    "#.gggggggggggg.#",
    "#..............#",
    "################",
};

constexpr IconArt kBrokenIcon = {
    "################",
    "#..............#",
    "#..............#",
    "#..xx......xx..#",
    "#..xxx....xxx..#",
    "#...xxx..xxx...#",
    "#....xxxxxx....#",
    "#.....xxxx.....#",
    "#.....xxxx.....#",
    "#....xxxxxx....#",
    "#...xxx..xxx...#",
    "#..xxx....xxx..#",
    "#..xx......xx..#",
    "#..............#",
    "#..............#",
    "################",
};
// clang-format on

constexpr std::string_view kInks = ".#sogx";
// A character's place in kInks is its index here: '.' is 0 and white, 'x' is 5 and red. The GIF
// announces eight colors, so the two unused ones are written too, as zeros.
constexpr TColor kPalette[8] = {kWhite, 0x808080, 0xb0d8f8, 0xf8c020, 0x50a050, 0xd02020};

// An icon's file takes 340 bytes: 13 of header, 24 of palette, 10 of image descriptor, 1 for the
// code size, 16 rows of 18, and 4 to close it.
constexpr size_t kGifRoom = 512;

/// A GIF89a file without compression: with 7-bit indexes every LZW code is one byte, as long as
/// the table is cleared before it fills, which is done for every row.
void WriteGif(ByteWriter& out, const IconArt& art) {
    constexpr uint8_t kHasPaletteOfEight = 0x82;
    constexpr uint8_t kIndexBits = 7;
    constexpr uint8_t kClearCode = 1 << kIndexBits;
    constexpr uint8_t kEndCode = kClearCode + 1;
    const auto writeSize = [&] {
        out.u16le(kIconSize);
        out.u16le(kIconSize);
    };

    out.text("GIF89a");
    writeSize();
    out.u8(kHasPaletteOfEight);
    out.u16le(0);  // background index, aspect ratio
    for (TColor color : kPalette)
        out.u24be(color);

    out.text(",");
    out.u32le(0);  // left, top
    writeSize();
    out.u8(0);  // no palette of its own, not interlaced
    out.u8(kIndexBits);
    for (std::string_view row : art) {
        // The block holds the clear code and 16 pixels, 17 bytes. After a clear, 16 pixels add at
        // most 15 table entries, 130 to 144, so codes stay 8 bits wide; they would widen once the
        // table reached 256.
        out.u8(1 + row.size());
        out.u8(kClearCode);
        for (char ink : row)
            out.u8(kInks.find(ink));
    }
    out.u8(1);
    out.u8(kEndCode);
    out.u8(0);
    out.text(";");
}

bool LoadIcon(TBrowser& engine, BuiltinImage slot, const IconArt& art) {
    std::array<uint8_t, kGifRoom> file;
    ByteWriter out{file};
    WriteGif(out, art);
    return TBrowser_LoadBuiltinResource(engine, slot, MimeType::Gif, out.written());
}

}  // namespace

// TDocumentClass_Init has to come first, for the GIF decoder and the format map.
bool TBrowser_LoadBuiltinResources(TBrowser& engine) {
    return LoadIcon(engine, BuiltinImage::Loading, kLoadingIcon) &&
           LoadIcon(engine, BuiltinImage::Broken, kBrokenIcon);
}

bool TBrowser_LoadBuiltinResource(TBrowser& engine, BuiltinImage slot, MimeType type, Bytes file) {
    TEngineImages& images = engine.documentClass.images;
    const size_t index = static_cast<size_t>(slot);
    const TImageDecoderFuncs* decoder = TEngineImages_FindDecoder(images, type);
    if (!decoder || index >= images.builtinImages.size())
        return false;
    ScopedImage image{TImage_Create(*images.formats)};
    if (!image || !TImageDecoder_DecodeAll(*decoder, file, *image) || !TImage_ConvertFrames(*image))
        return false;
    // The slot changes only after decoding and conversion have succeeded, so a failure leaves the
    // earlier picture in place. The slot then owns the new image, and the old one is destroyed.
    TImage_Destroy(std::exchange(images.builtinImages[index], image.release()));
    return true;
}

void TBrowser_SetColorMode(TBrowser& engine, PixelFormat decoded, PixelFormat display) {
    TImageFormatMap_Set(*engine.documentClass.images.formats, decoded, display);
}
