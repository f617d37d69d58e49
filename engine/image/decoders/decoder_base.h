// What the decoders share: the way into an image's frames, and the frame around a decoder class.
#pragma once

#include <optional>

#include "image/image_decoder.h"

/// Takes the rows of one frame after another at the file's size, and stores them at the size that
/// was asked for.
class FrameWriter {
public:
    /// Before each step of decoding.
    void attach(TImage& image, TSize size);
    TImage& image() const { return *image_; }
    int32_t framesFinished() const { return index_; }

    [[nodiscard]] bool begin(TSize natural, PixelFormat format);
    /// Where to put row `y`, to be followed by `commitRow`.
    std::span<TPixel> row(int32_t y);
    void commitRow(int32_t y);
    /// Says that the rows above `end` are final.
    void reach(int32_t end);
    void finish(Millis delay = kNoFrameDelay);

    /// Commits and reaches the rows of a bitmap of the file's size, from `first` up to `end`.
    void copyRows(const TBitmap& canvas, int32_t first, int32_t end);

private:
    bool scales() const { return !scratch_.empty(); }
    int32_t firstRowShowing(int32_t y) const;

    TImage* image_ = nullptr;
    TSize asked_;
    TSize natural_;
    TBitmap* frame_ = nullptr;
    int32_t index_ = 0;
    TVector<TPixel> scratch_;
};

/// A decoder derives from this and adds
///
///     static ProbeResult ReadSize(Bytes data, TSize& size);
///     DecodeResult decode(Bytes data);
///
/// Neither need ask whether the data is complete, and `decode` runs only once the size is known.
struct DecoderBase : TImageDecoder {
    FrameWriter out;
    TSize size;
    std::optional<DecodeResult> ending;
};

template <typename Decoder>
ProbeResult Probe(Bytes data, bool complete, TSize& size) {
    const ProbeResult result = Decoder::ReadSize(data, size);
    const bool hopeless =
        result == ProbeResult::Known ? !TBitmap_SizeFits(size.width, size.height) : complete;
    return hopeless ? ProbeResult::Error : result;
}

template <typename Decoder>
DecodeResult Decode(TImageDecoder& state, TImage& image, Bytes data, bool complete, TSize size) {
    auto& decoder = static_cast<Decoder&>(state);
    if (decoder.ending)
        return *decoder.ending;
    decoder.out.attach(image, size);
    const ProbeResult header = Probe<Decoder>(data, complete, decoder.size);
    DecodeResult result = header == ProbeResult::Known   ? decoder.decode(data)
                          : header == ProbeResult::Error ? DecodeResult::Error
                                                         : DecodeResult::NeedData;
    if ((result == DecodeResult::NeedData && complete) ||
        (result == DecodeResult::Done && decoder.out.framesFinished() == 0))
        result = DecodeResult::Error;
    if (TDecodeResult_Ends(result))
        decoder.ending = result == DecodeResult::Error ? result : DecodeResult::Done;
    return result;
}

template <typename Decoder>
constexpr TImageDecoderFuncs kFuncsOf{
    Probe<Decoder>, []() -> TImageDecoder* { return TMem_New<Decoder>(); },
    [](TImageDecoder* decoder) { TMem_Delete(static_cast<Decoder*>(decoder)); }, Decode<Decoder>};

/// Whether what has arrived agrees with a file's signature.
inline bool MayBeginWith(Bytes data, std::string_view signature) {
    return signature.starts_with(AsText(data).substr(0, signature.size()));
}

/// The value of pixel `x` in a row of pixels of 1, 2, 4 or 8 bits, the leftmost in the top bits.
inline uint8_t PackedPixel(Bytes row, size_t x, size_t bits) {
    return row[x * bits / 8] >> (8 - bits - x * bits % 8) & ((1 << bits) - 1);
}

/// Fills the part of `area` that lies in a 32-bit bitmap.
void FillPixels(TBitmap& canvas, const TRect& area, TPixel pixel);
