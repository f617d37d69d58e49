// Wireless bitmaps of type 0: one bit a pixel, set for white.
#include <climits>

#include "image/decoders/decoder_base.h"

namespace {

/// Seven bits a byte, and the top bit set where another follows. Nothing when it is too long.
std::optional<int32_t> ReadNumber(ByteReader& reader) {
    constexpr uint8_t kMore = 0x80;
    // Four bytes carry 28 bits, so the largest value is 268435455 and the sum below cannot
    // overflow.
    constexpr int kMaxBytes = 4;
    int32_t value = 0;
    for (int i = 0; i < kMaxBytes; ++i) {
        const uint8_t byte = reader.u8();
        // The earlier bytes move up by seven bits: 0x81 0x00 gives 1 * 128 + 0 = 128.
        value = value * kMore + byte % kMore;
        if (byte < kMore)
            return value;
    }
    return std::nullopt;
}

ProbeResult ReadHeader(ByteReader& reader, TSize& size) {
    // Reads the type and the fixed header byte as one number; both must be 0.
    const bool plain = reader.u16be() == 0;
    const std::optional<int32_t> width = ReadNumber(reader);
    const std::optional<int32_t> height = ReadNumber(reader);
    if (!plain || !width || !height)
        return ProbeResult::Error;
    size = {*width, *height};
    return reader.ok() ? ProbeResult::Known : ProbeResult::NeedData;
}

struct WbmpDecoder : DecoderBase {
    static ProbeResult ReadSize(Bytes data, TSize& size) {
        ByteReader reader{data};
        return ReadHeader(reader, size);
    }

    DecodeResult decode(Bytes data) {
        if (!std::exchange(begun, true) && !out.begin(size, PixelFormat::Rgb32))
            return DecodeResult::Error;
        ByteReader reader{data};
        // The data starts at the file's first byte on every call, so the header is read again to
        // get past it.
        ReadHeader(reader, size);
        const size_t rowBytes = CeilDiv(size.width, CHAR_BIT);
        // `y` outlives the call, so decoding resumes at the first row not yet done. A width of 10
        // takes 2 bytes a row, and with 3 rows done 6 bytes are skipped.
        for (reader.skip(y * rowBytes); y < size.height; out.reach(++y)) {
            const Bytes bits = reader.bytes(rowBytes);
            // A row that has arrived in part is left for the next call, with `y` unchanged.
            if (!reader.ok())
                return DecodeResult::NeedData;
            const std::span<TPixel> pixels = out.row(y);
            for (size_t x = 0; x < pixels.size(); ++x)
                pixels[x] = PackedPixel(bits, x, 1) != 0 ? kWhite : kBlack;
            out.commitRow(y);
        }
        out.finish();
        return DecodeResult::LastFrameComplete;
    }

    bool begun = false;
    int32_t y = 0;
};

}  // namespace

void TWbmpDecoder_InitFuncs(TImageDecoderFuncs& funcs) {
    funcs = kFuncsOf<WbmpDecoder>;
}
