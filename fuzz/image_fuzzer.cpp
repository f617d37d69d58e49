// The input is a byte that picks a decoder and a size, then an image file. The file is probed and
// decoded as it would arrive in two parts. The size read from the first part must stay, and be one
// that a bitmap can hold; no frame may claim more rows than it has.
#include <cstdlib>
#include <iterator>

#include "image/image_decoder.h"

namespace {

constexpr void (*kDecoders[])(TImageDecoderFuncs&) = {
    TGifDecoder_InitFuncs, TPngDecoder_InitFuncs,  TJpegDecoder_InitFuncs,
    TBmpDecoder_InitFuncs, TWbmpDecoder_InitFuncs, TMngDecoder_InitFuncs};
constexpr uint8_t kScaledBit = 0x80;
constexpr TSize kScaledSize{7, 5};

void CheckFrames(const TImage& image, bool ended) {
    for (const Owned<TBitmap>& frame : image.frames) {
        if (frame->decodedRows > frame->height || (ended && frame->pixels.empty()))
            std::abort();
    }
}

/// The whole file gives an answer; a size that the first part gave stays. Answers the whole's.
ProbeResult CheckProbe(const TImageDecoderFuncs& funcs, Bytes file) {
    TSize early;
    const ProbeResult partly = funcs.probe(file.first(file.size() / 2), false, early);
    TSize size;
    const ProbeResult whole = funcs.probe(file, true, size);
    if (whole == ProbeResult::NeedData ||
        (partly == ProbeResult::Known && (whole != ProbeResult::Known || size != early)) ||
        (whole == ProbeResult::Known && !TBitmap_SizeFits(size.width, size.height)))
        std::abort();
    return whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    TImageDecoderFuncs funcs;
    kDecoders[data[0] % std::size(kDecoders)](funcs);
    const TSize asked = (data[0] & kScaledBit) != 0 ? kScaledSize : kNaturalSize;
    const Bytes file{data + 1, size - 1};
    const ProbeResult probed = CheckProbe(funcs, file);

    TImageFormatMap map;
    TImage image{&map};
    TImageDecoder* decoder = funcs.create();
    DecodeResult result = DecodeResult::NeedData;
    for (const size_t length : {file.size() / 2, file.size()}) {
        do {
            result =
                funcs.decode(*decoder, image, file.first(length), length == file.size(), asked);
            CheckFrames(image, false);
        } while (result == DecodeResult::FrameComplete);
        if (TDecodeResult_Ends(result))
            break;
    }
    funcs.destroy(decoder);
    if (result == DecodeResult::NeedData)
        std::abort();
    CheckFrames(image, true);
    // Frames come only from a file whose size could be read.
    if (TImage_GetFrameCount(image) > 0 && probed != ProbeResult::Known)
        std::abort();
    TImage_ConvertFrames(image);
    return 0;
}
