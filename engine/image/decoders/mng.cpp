// MNG as a sequence of PNG and JNG pictures laid on one canvas. Stored objects, loops and deltas
// are passed over.
#include <zlib.h>

#include <algorithm>

#include "base/strings/number.h"
#include "image/decoders/png_chunks.h"

namespace {

// One chunk as ReadChunk cuts it out. `whole` runs from the length to the checksum, ready to be
// put into another file. The parts are views, and last no longer than the bytes they were read
// from.
struct Chunk {
    std::string_view type;
    Bytes data;
    Bytes whole;
    bool intact;
};

uint32_t ChecksumOf(Bytes typeAndData) {
    return crc32_z(0, typeAndData.data(), typeAndData.size());
}

// The checksum covers the type and the data but not the length. When the reader has run out the
// result means nothing, so the caller must check the reader before `intact`, or a chunk still on
// its way would pass for a damaged one.
Chunk ReadChunk(ByteReader& reader) {
    const Bytes start = reader.rest();
    const Bytes typeAndData = reader.bytes(kChunkTypeSize + reader.u32be());
    const bool intact = reader.u32be() == ChecksumOf(typeAndData);
    ByteReader fields{typeAndData};
    return {fields.text(kChunkTypeSize), fields.rest(),
            start.first(start.size() - reader.remaining()), intact};
}

// Grows the file first and then writes into the new end: 13 bytes of IHDR data add 25. The
// checksum is taken from the bytes just written, without the length.
bool AppendChunk(TByteBuffer& file, std::string_view type, Bytes data) {
    const size_t size = sizeof(uint32_t) + type.size() + data.size() + sizeof(uint32_t);
    if (!file.resize(file.size() + size))
        return false;
    ByteWriter out{file.span().last(size)};
    out.u32be(data.size());
    out.text(type);
    out.bytes(data);
    out.u32be(ChecksumOf(out.written().subspan(sizeof(uint32_t))));
    return true;
}

// Runs another decoder over a complete file in memory and keeps the first frame. On failure
// `picture` is not changed.
bool DecodeStill(void (*initFuncs)(TImageDecoderFuncs&), Bytes file, TBitmap& picture) {
    TImageDecoderFuncs funcs;
    initFuncs(funcs);
    TImage image;
    if (!TImageDecoder_DecodeAll(funcs, file, image))
        return false;
    picture = std::move(*image.frames.front());
    return true;
}

/// Gathers the chunks of one embedded picture into files that the other decoders can read.
class EmbeddedPicture {
public:
    // `begin` puts a signature into png_ for a JNG as well, so this holds from the header until
    // takePictureChunk replaces the object.
    bool open() const { return !png_.empty(); }

    // For a PNG, png_ is the picture itself. For a JNG it is the alpha, whose header is written
    // even if no IDAT follows; `decode` then leaves it unused.
    bool begin(const Chunk& header) {
        jng_ = header.type == "JHDR";
        return png_.append(kPngSignature) &&
               (jng_ ? addAlphaHeader(header) : png_.append(header.whole));
    }

    /// An empty palette stands for the MNG's own chunks.
    bool add(const Chunk& chunk, Bytes globalPalette) {
        if (!jng_)
            return png_.append(chunk.type == "PLTE" && chunk.data.empty() ? globalPalette
                                                                          : chunk.whole);
        separated_ |= chunk.type == "JSEP";
        // After JSEP both kinds of data are accepted and dropped, so that a second picture is not
        // appended to the first.
        if (chunk.type == "JDAT" || chunk.type == "JDAA")
            return separated_ || (chunk.type == "JDAT" ? jpeg_ : jpegAlpha_).append(chunk.data);
        hasPngAlpha_ |= chunk.type == "IDAT";
        // In a JNG, IDAT carries the alpha and IEND completes its file. Other types are passed
        // over as a success.
        return (chunk.type != "IDAT" && chunk.type != "IEND") || png_.append(chunk.whole);
    }

    bool decode(TBitmap& picture) const {
        if (!jng_)
            return DecodeStill(TPngDecoder_InitFuncs, png_.bytes(), picture);
        return DecodeStill(TJpegDecoder_InitFuncs, jpeg_.bytes(), picture) &&
               ((!hasPngAlpha_ && jpegAlpha_.empty()) || applyAlpha(picture));
    }

private:
    /// The alpha of a JNG is a grey picture of the same size, interlaced as the JNG says.
    bool addAlphaHeader(const Chunk& header) {
        constexpr size_t kSizeFields = 8;
        constexpr size_t kAlphaDepthField = 12;
        constexpr size_t kAlphaInterlaceField = 15;
        constexpr size_t kPngInterlaceField = 12;
        // What is not written stays 0: grey as the colour type, and the standard compression and
        // filter methods. The depth follows the size, and the interlace field is set by its index
        // because it lies beyond those zeros.
        uint8_t fields[13] = {};
        ByteReader reader{header.data};
        ByteWriter out{fields};
        out.bytes(reader.bytes(kSizeFields));
        reader.seek(kAlphaDepthField);
        out.u8(reader.u8());
        reader.seek(kAlphaInterlaceField);
        fields[kPngInterlaceField] = reader.u8();
        return reader.ok() && AppendChunk(png_, "IHDR", fields);
    }

    bool applyAlpha(TBitmap& picture) const {
        TBitmap alpha;
        // The rows are combined pixel by pixel, so an alpha of another size is an error.
        if (!(hasPngAlpha_ ? DecodeStill(TPngDecoder_InitFuncs, png_.bytes(), alpha)
                           : DecodeStill(TJpegDecoder_InitFuncs, jpegAlpha_.bytes(), alpha)) ||
            alpha.width != picture.width || alpha.height != picture.height)
            return false;
        for (int32_t y = 0; y < picture.height; ++y) {
            const std::span<TPixel> row = TBitmap_Row(picture, y);
            std::transform(row.begin(), row.end(), TBitmap_Row(alpha, y).begin(), row.begin(),
                           [](TPixel color, TPixel grey) {
                               // A pixel stores transparency, so the grey is turned round: 0 gives
                               // kInvisible. The channels of a grey are equal, and blue stands for
                               // them.
                               return TPixel_Make(color, kInvisible - TColor_Blue(grey));
                           });
        }
        return true;
    }

    bool jng_ = false;
    bool hasPngAlpha_ = false;
    bool separated_ = false;  ///< What follows is the same picture in 12 bits.
    TByteBuffer png_;
    TByteBuffer jpeg_;
    TByteBuffer jpegAlpha_;
};

/// Whether the delay follows each picture or the last of a subframe, and whether the background is
/// restored before it.
enum class FramingMode : uint8_t {
    Unchanged = 0,
    EachPicture = 1,
    WholeSubframe = 2,
    EachPictureOnBackground = 3,
    WholeSubframeOnBackground = 4,
};

class MngDecoder : public DecoderBase {
public:
    // A JNG that is a file of its own is accepted too, with its size in JHDR.
    static ProbeResult ReadSize(Bytes data, TSize& size) {
        return MayBeginWith(data, kJngSignature)
                   ? ReadFirstChunkSize(data, kJngSignature, "JHDR", size)
                   : ReadFirstChunkSize(data, kMngSignature, "MHDR", size);
    }

    DecodeResult decode(Bytes data) {
        // The canvas is empty only before the first call has set it up. One play is the default,
        // which TERM can change.
        if (canvas_.pixels.empty()) {
            if (!TBitmap_Allocate(canvas_, PixelFormat::Argb32, size.width, size.height))
                return DecodeResult::Error;
            loneJng_ = MayBeginWith(data, kJngSignature);
            out.image().loopCount = 1;
        }
        for (;;) {
            ByteReader reader{data.subspan(position_)};
            const Chunk chunk = ReadChunk(reader);
            if (!reader.ok())
                return DecodeResult::NeedData;
            // The chunk counts as read before it is handled, so one that yields a frame is not
            // handled again in the next call.
            position_ += reader.position();
            // While a picture is open its chunks go to it, which keeps its own PLTE out of the
            // global palette.
            if (const Outcome outcome = !chunk.intact     ? DecodeResult::Error
                                        : picture_.open() ? takePictureChunk(chunk)
                                                          : takeChunk(chunk))
                return *outcome;
        }
    }

private:
    using Outcome = std::optional<DecodeResult>;

    static Outcome ErrorUnless(bool fine) { return fine ? Outcome{} : DecodeResult::Error; }

    Outcome takeChunk(const Chunk& chunk) {
        ByteReader fields{chunk.data};
        if (chunk.type == "IHDR" || chunk.type == "JHDR")
            return ErrorUnless(picture_.begin(chunk));
        // Pictures laid on the canvas since the last frame still have to be shown. If there are
        // none, no frame is added.
        if (chunk.type == "MEND")
            return unshown_ ? showCanvas(DecodeResult::LastFrameComplete) : DecodeResult::Done;
        if (chunk.type == "FRAM")
            return beginSubframe(fields);
        // A new palette also drops the tRNS that was stored with the old one. The chunks are kept
        // whole because they are copied into a PNG as they stand.
        if (chunk.type == "PLTE")
            globalPalette_.clear();
        if (chunk.type == "PLTE" || chunk.type == "tRNS")
            return ErrorUnless(globalPalette_.append(chunk.whole));

        if (chunk.type == "MHDR") {
            fields.skip(2 * sizeof(uint32_t));
            ticksPerSecond_ = fields.u32be();
        } else if (chunk.type == "DEFI") {
            readPlacement(fields);
        } else if (chunk.type == "BACK") {
            readBackground(fields);
        } else if (chunk.type == "TERM") {
            readTermination(fields);
        }
        return {};
    }

    // Fields that a chunk leaves out read as 0, which is their default.
    void readPlacement(ByteReader& fields) {
        fields.skip(sizeof(uint16_t));  // The object's number.
        hidden_ = fields.u8() != 0;
        fields.skip(1);  // Whether it is concrete.
        origin_ = {fields.i32be(), fields.i32be()};
        const int32_t edges[] = {fields.i32be(), fields.i32be(), fields.i32be(), fields.i32be()};
        // The edges come as left, right, top, bottom, hence the changed order. A chunk that ends
        // before them means no clipping, where zeros would have made an empty clip.
        clip_ = fields.ok()
                    ? std::optional{TRect_FromCorners(edges[0], edges[2], edges[1], edges[3])}
                    : std::nullopt;
    }

    void readBackground(ByteReader& fields) {
        constexpr uint8_t kColorIsMandatory = 0x1;
        // The channels have 16 bits; the top 8 are the colour's.
        constexpr int kLowBits = 8;
        const uint16_t channels[] = {fields.u16be(), fields.u16be(), fields.u16be()};
        background = TColor_FromRgb(channels[0] >> kLowBits, channels[1] >> kLowBits,
                                    channels[2] >> kLowBits);
        // `paint` fills with this. A colour that is not mandatory is still reported as
        // `background`, but the canvas is then cleared to transparent.
        backdrop_ = (fields.u8() & kColorIsMandatory) != 0 ? background : kTransparentPixel;
    }

    void readTermination(ByteReader& fields) {
        constexpr uint8_t kRepeat = 3;
        if (fields.u8() != kRepeat)
            return;
        fields.skip(1 + sizeof(uint32_t));  // What follows the last time, and the pause between.
        const uint32_t times = fields.u32be();
        // A count of 0 becomes one play, and INT32_MAX or more means endless.
        out.image().loopCount = times >= INT32_MAX ? kLoopForever : std::max(Saturate32(times), 1);
    }

    Outcome beginSubframe(ByteReader& fields) {
        enum : uint8_t { kKeepDelay, kDelayOnce, kDelayFromNowOn };
        constexpr size_t kOtherChangeFlags = 3;
        // Shown first, because the canvas belongs to the old subframe and needs its delay, which
        // is replaced below. The outcome is returned only at the end, since the chunk will not be
        // read a second time.
        const Outcome previous = unshown_ && delay() > 0 ? showCanvas() : Outcome{};

        if (const auto mode = static_cast<FramingMode>(fields.u8()); mode != FramingMode::Unchanged)
            mode_ = mode;
        // Asks for one restore per subframe; `paint` clears the flag at the first picture.
        restoreBackground_ |= mode_ == FramingMode::WholeSubframeOnBackground;
        // Reads past the end give 0, so a missing terminator ends the loop as well. An empty chunk
        // thus keeps the mode and returns to the default delay.
        while (fields.u8() != 0) {
            // The subframe's name.
        }
        const uint8_t change = fields.u8();
        fields.skip(kOtherChangeFlags);
        delayTicks_ = change == kKeepDelay ? defaultDelayTicks_ : fields.u32be();
        if (change == kDelayFromNowOn)
            defaultDelayTicks_ = delayTicks_;
        return previous;
    }

    Outcome takePictureChunk(const Chunk& chunk) {
        if (!picture_.add(chunk, globalPalette_.bytes()))
            return DecodeResult::Error;
        if (chunk.type != "IEND")
            return {};
        TBitmap picture;
        // Leaves an empty picture behind, so that the next chunk goes to takeChunk again.
        if (!std::exchange(picture_, {}).decode(picture))
            return DecodeResult::Error;
        // The picture has been decoded by now, so a damaged one is an error even when hidden.
        if (hidden_)
            return {};
        paint(picture);
        if (loneJng_)
            return showCanvas(DecodeResult::LastFrameComplete);
        const bool waits =
            mode_ == FramingMode::EachPicture || mode_ == FramingMode::EachPictureOnBackground;
        // With a delay of 0 the picture stays on the canvas unshown, and the next is laid over it.
        // In the subframe modes the canvas waits for the next FRAM or MEND.
        return waits && delay() > 0 ? showCanvas() : Outcome{};
    }

    void paint(const TBitmap& picture) {
        const TRect whole{0, 0, size.width, size.height};
        // The exchange stands first so that the flag is cleared in both cases.
        if (std::exchange(restoreBackground_, false) ||
            mode_ == FramingMode::EachPictureOnBackground)
            FillPixels(canvas_, whole, backdrop_);
        // The area is cut to the canvas and then to the clip. A picture 10 wide at x = -3 covers
        // columns 0 to 6 of a wide canvas, and its own column 3 lands on column 0.
        TRect area{origin_.x, origin_.y, picture.width, picture.height};
        TRect_Intersect(area, whole, &area);
        TRect_Intersect(area, clip_.value_or(whole), &area);
        for (int32_t y = area.y; y < area.bottom(); ++y) {
            const std::span<const TPixel> source = TBitmap_Row(picture, y - origin_.y);
            const std::span<TPixel> row = TBitmap_Row(canvas_, y);
            for (int32_t x = area.x; x < area.right(); ++x)
                row[x] = TPixel_Over(source[x - origin_.x], row[x]);
        }
        unshown_ = true;
    }

    /// Without a rate the file is one still frame.
    Millis delay() const {
        if (ticksPerSecond_ == 0 || delayTicks_ == 0)
            return 0;
        // 10 ticks at 100 a second give 100 ms. The lower bound of 1 keeps a very short delay from
        // turning into 0, which would mean that the canvas is not shown yet.
        return std::max(
            Saturate32(TNum_MulDivUnsigned(delayTicks_, kMillisPerSecond, ticksPerSecond_)), 1);
    }

    DecodeResult showCanvas(DecodeResult result = DecodeResult::FrameComplete) {
        if (!out.begin(size, PixelFormat::Argb32))
            return DecodeResult::Error;
        // The frame gets a copy, as later pictures are laid on the same canvas.
        out.copyRows(canvas_, 0, size.height);
        out.finish(delay() > 0 ? delay() : kNoFrameDelay);
        unshown_ = false;
        return result;
    }

    // The JNG signature is equally long, so this also suits a lone JNG.
    size_t position_ = kMngSignature.size();
    bool loneJng_ = false;
    EmbeddedPicture picture_;
    TByteBuffer globalPalette_;

    TBitmap canvas_;
    bool unshown_ = false;  ///< The canvas has changed since the last frame.
    // Set from the start, so that the first picture lies on the backdrop that a BACK chunk before
    // it may have chosen.
    bool restoreBackground_ = true;
    TPixel backdrop_ = kTransparentPixel;
    TPoint origin_;
    std::optional<TRect> clip_;
    bool hidden_ = false;

    FramingMode mode_ = FramingMode::EachPicture;
    // Stays 0 in a lone JNG, which has no MHDR.
    uint32_t ticksPerSecond_ = 0;
    uint32_t delayTicks_ = 1;
    uint32_t defaultDelayTicks_ = 1;
};

}  // namespace

void TMngDecoder_InitFuncs(TImageDecoderFuncs& funcs) {
    funcs = kFuncsOf<MngDecoder>;
}
