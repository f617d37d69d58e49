/*
 * Works out the size to decode an image at, and runs a decoder over a file that is there as a
 * whole.
 */
#include "image/image_decoder.h"

#include <algorithm>

#include "base/strings/number.h"

TSize TImageDecoder_FitSize(TSize natural, TSize limits) {
    TSize size = natural;
    // Each limit works on the result of the one before: 400 x 300 within 200 x 100 becomes 200 x
    // 150, then 133 x 100. The floor of 1 keeps a very flat or narrow image from vanishing.
    if (limits.width > 0 && size.width > limits.width)
        size = {limits.width, std::max(TNum_MulDiv(size.height, limits.width, size.width), 1)};
    if (limits.height > 0 && size.height > limits.height)
        size = {std::max(TNum_MulDiv(size.width, limits.height, size.height), 1), limits.height};
    return size;
}

bool TImageDecoder_DecodeAll(const TImageDecoderFuncs& funcs, Bytes file, TImage& image) {
    TImageDecoder* decoder = funcs.create();
    if (!decoder)
        return false;
    DecodeResult result = DecodeResult::FrameComplete;
    // `NeedData` does not end the loop, so it relies on the decoder to answer a short file with an
    // error when told that the data is complete.
    while (!TDecodeResult_Ends(result))
        result = funcs.decode(*decoder, image, file, true, kNaturalSize);
    funcs.destroy(decoder);
    return result != DecodeResult::Error;
}
