// Progressive decoding of image files.
//
// Every call gets all of the file that has arrived, from its first byte; the bytes may have moved
// since the last call. `complete` says that no more will come, which makes a short file an error.
#pragma once

#include "base/strings/bytes.h"
#include "image/image.h"

enum class ProbeResult { NeedData, Known, Error };

enum class DecodeResult {
    NeedData,
    FrameComplete,      ///< Call again for the next one.
    LastFrameComplete,  ///< A frame is complete, and the image with it.
    Done,               ///< The image has ended without a further frame.
    Error,              ///< Rows and frames decoded so far stay.
};

constexpr bool TDecodeResult_CompletesFrame(DecodeResult result) {
    return result == DecodeResult::FrameComplete || result == DecodeResult::LastFrameComplete;
}

constexpr bool TDecodeResult_Ends(DecodeResult result) {
    return result != DecodeResult::NeedData && result != DecodeResult::FrameComplete;
}

/// What the state of every decoder begins with.
struct TImageDecoder {
    TColor background = kNoColor;  ///< The file's own background colour, once known.
};

/// As the size to decode at: that of the file.
inline constexpr TSize kNaturalSize{-1, -1};

struct TImageDecoderFuncs {
    /// Reads the size that the file declares. One that no bitmap can hold is an error.
    ProbeResult (*probe)(Bytes data, bool complete, TSize& size) = nullptr;
    /// Null when out of memory.
    TImageDecoder* (*create)() = nullptr;
    void (*destroy)(TImageDecoder* decoder) = nullptr;
    /// Decodes up to the end of the next frame, scaled to `size`, as `Rgb32` or `Argb32`. Each
    /// decoder fills the image's frames from the first on, adding those that it lacks.
    DecodeResult (*decode)(TImageDecoder& decoder, TImage& image, Bytes data, bool complete,
                           TSize size) = nullptr;
};

void TGifDecoder_InitFuncs(TImageDecoderFuncs& funcs);
void TJpegDecoder_InitFuncs(TImageDecoderFuncs& funcs);
void TPngDecoder_InitFuncs(TImageDecoderFuncs& funcs);
void TBmpDecoder_InitFuncs(TImageDecoderFuncs& funcs);
void TWbmpDecoder_InitFuncs(TImageDecoderFuncs& funcs);
/// Also reads a lone JNG file.
void TMngDecoder_InitFuncs(TImageDecoderFuncs& funcs);

/// The size to decode at: `natural`, shrunk in proportion until it is within both limits. A limit
/// of 0 or less is none.
TSize TImageDecoder_FitSize(TSize natural, TSize limits);

/// Decodes every frame of a whole file. False on an error.
[[nodiscard]] bool TImageDecoder_DecodeAll(const TImageDecoderFuncs& funcs, Bytes file,
                                           TImage& image);
