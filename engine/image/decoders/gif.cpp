// GIF87a and GIF89a. The pictures of a file are painted on one canvas, and each frame is a copy of
// it.
#include <algorithm>
#include <array>
#include <iterator>

#include "image/decoders/decoder_base.h"
#include "image/decoders/lzw.h"

namespace {

// Also the distance to the screen fields, which ReadSize and readScreen reach by skipping this
// many bytes.
constexpr size_t kSignatureSize = 6;
constexpr Millis kDelayUnit = 10;
// Stands in for a delay of 0, and serves a picture that has no graphic control before it.
constexpr Millis kDelayForZero = 100;

enum class Introducer : uint8_t { Padding = 0, Extension = '!', Picture = ',', Trailer = ';' };
enum class Label : uint8_t { Other = 0, GraphicControl = 0xF9, Application = 0xFF };
enum class Disposal : uint8_t { Keep = 1, Clear = 2, Restore = 3 };

constexpr uint8_t kHasPalette = 0x80;
constexpr uint8_t kInterlaced = 0x40;
constexpr uint8_t kPaletteSizeBits = 0x07;
constexpr uint8_t kHasTransparency = 0x01;
constexpr uint8_t kDisposalBits = 0x1C;
constexpr int kDisposalShift = 2;

constexpr std::string_view kLoopApplications[] = {"NETSCAPE2.0", "ANIMEXTS1.0"};
constexpr uint8_t kLoopCountBlock = 1;

constexpr size_t kMostColors = 256;
constexpr size_t kBytesPerColor = 3;

// One sweep over the picture, from firstRow in strides of step. With 8 interlaced rows the passes
// paint row 0, then 4, then 2 and 6, then 1, 3, 5 and 7.
struct Pass {
    int32_t firstRow, step;
    /// Until a later pass brings the rows below it, each row stands for them.
    int32_t rowsCovered;
};
constexpr Pass kOnePass[] = {{0, 1, 1}};
constexpr Pass kInterlacedPasses[] = {{0, 8, 8}, {4, 8, 4}, {2, 4, 2}, {1, 2, 1}};

using Palette = std::array<TColor, kMostColors>;

// The defaults serve a picture without a graphic control. finishFrame brings them back, so one
// picture's settings do not reach the next.
struct GraphicControl {
    Disposal disposal = Disposal::Keep;
    Millis delay = kDelayForZero;
    std::optional<uint8_t> transparentIndex;
};

/// Leaves the palette as it is when the flags announce none.
void ReadPalette(ByteReader& reader, uint8_t flags, Palette& palette) {
    if ((flags & kHasPalette) == 0)
        return;
    // A size field of 0 means 2 colours in 6 bytes, 7 means 256 in 768. The loop fills the whole
    // palette: past a short table `colors` gives 0, and its running out does not count against
    // `reader`.
    ByteReader colors{reader.bytes(kBytesPerColor * (size_t{2} << (flags & kPaletteSizeBits)))};
    for (TColor& color : palette)
        color = colors.u24be();
}

// A state machine in which step_ is the method that reads the next piece. readScreen comes first,
// then readBlock chooses between extensions and pictures, whose data steps return to it at an
// empty block.
class GifDecoder : public DecoderBase {
public:
    static ProbeResult ReadSize(Bytes data, TSize& size) {
        if (!MayBeginWith(data, "GIF87a") && !MayBeginWith(data, "GIF89a"))
            return ProbeResult::Error;
        ByteReader reader{data};
        reader.skip(kSignatureSize);
        // The braces make the reads run left to right, so the width is taken first.
        size = {reader.u16le(), reader.u16le()};
        return reader.ok() ? ProbeResult::Known : ProbeResult::NeedData;
    }

    // Each step reads one whole piece, and does nothing when that has not arrived.
    DecodeResult decode(Bytes data) {
        for (;;) {
            // A step that was cut short runs again from its first byte once more data is there. It
            // must therefore check the reader before it changes anything that a second run would
            // not simply set again.
            ByteReader reader{data.subspan(position_)};
            const Outcome outcome = (this->*step_)(reader);
            if (!reader.ok())
                return DecodeResult::NeedData;
            // Moved before the outcome is returned, so that the next call goes on with the
            // following piece.
            position_ += reader.position();
            if (outcome)
                return *outcome;
        }
    }

private:
    using Outcome = std::optional<DecodeResult>;

    Outcome readScreen(ByteReader& reader) {
        reader.skip(kSignatureSize + 2 * sizeof(uint16_t));
        const uint8_t flags = reader.u8();
        const uint8_t backgroundIndex = reader.u8();
        reader.skip(1);  // The aspect ratio.
        ReadPalette(reader, flags, globalPalette_);
        if (!reader.ok())
            return {};
        if ((flags & kHasPalette) != 0)
            background = globalPalette_[backgroundIndex];
        if (!TBitmap_Allocate(canvas_, PixelFormat::Argb32, size.width, size.height))
            return DecodeResult::Error;
        FillPixels(canvas_, screen(), kTransparentPixel);
        step_ = &GifDecoder::readBlock;
        return {};
    }

    Outcome readBlock(ByteReader& reader) {
        // With no byte left this reads 0, which is Padding and changes nothing. `decode` then sees
        // the failed reader and waits.
        switch (static_cast<Introducer>(reader.u8())) {
        case Introducer::Padding: return {};
        case Introducer::Trailer: return DecodeResult::Done;
        case Introducer::Picture: return readPicture(reader);
        case Introducer::Extension:
            label_ = static_cast<Label>(reader.u8());
            loopCountFollows_ = false;
            if (reader.ok())
                step_ = &GifDecoder::readExtensionData;
            return {};
        default: return DecodeResult::Error;
        }
    }

    // The first block is read by its label, which then becomes Other, so later blocks matter only
    // after the name of a loop application. The block "NETSCAPE2.0" sets loopCountFollows_, and a
    // next block of 1, 5, 0 makes the loop count 5.
    Outcome readExtensionData(ByteReader& reader) {
        ByteReader block{reader.bytes(reader.u8())};
        if (!reader.ok())
            return {};
        if (block.atEnd()) {
            step_ = &GifDecoder::readBlock;
        } else if (label_ == Label::GraphicControl) {
            readGraphicControl(block);
        } else if (label_ == Label::Application) {
            for (std::string_view name : kLoopApplications)
                loopCountFollows_ |= AsText(block.rest()) == name;
        } else if (loopCountFollows_ && block.u8() == kLoopCountBlock) {
            out.image().loopCount = block.u16le();
        }
        label_ = Label::Other;
        return {};
    }

    void readGraphicControl(ByteReader& block) {
        const uint8_t flags = block.u8();
        const Millis delay = block.u16le() * kDelayUnit;
        // A whole new value also drops an earlier transparent index. The three bits can give
        // values without a name, 0 and 4 to 7, which act as Keep because finishFrame tests for
        // Clear and Restore alone. A delay field of 5 gives 50 ms.
        control_ = {static_cast<Disposal>((flags & kDisposalBits) >> kDisposalShift),
                    delay > 0 ? delay : kDelayForZero};
        if ((flags & kHasTransparency) != 0)
            control_.transparentIndex = block.u8();
    }

    Outcome readPicture(ByteReader& reader) {
        area_ = {reader.u16le(), reader.u16le(), reader.u16le(), reader.u16le()};
        const uint8_t flags = reader.u8();
        palette_ = globalPalette_;
        ReadPalette(reader, flags, palette_);
        const uint8_t literalBits = reader.u8();
        if (!reader.ok())
            return {};

        passes_ = (flags & kInterlaced) != 0 ? std::span<const Pass>{kInterlacedPasses} : kOnePass;
        x_ = y_ = rowsCopied_ = 0;
        // Without passes `paint` drops what it is given. With a width of 0 it would otherwise take
        // 0 indexes at a time and never end.
        if (TRect_IsEmpty(area_))
            passes_ = {};
        // Scaling to the canvas's own size makes a plain copy. It has to be taken before `paint`
        // changes the canvas, as finishFrame puts it back.
        if (!lzw_.start(literalBits) || !out.begin(size, PixelFormat::Argb32) ||
            (control_.disposal == Disposal::Restore &&
             !TBitmap_ScaleInto(canvas_, size.width, size.height, beforePicture_)))
            return DecodeResult::Error;
        step_ = &GifDecoder::readPictureData;
        return {};
    }

    Outcome readPictureData(ByteReader& reader) {
        const Bytes block = reader.bytes(reader.u8());
        if (!reader.ok())
            return {};
        // An empty block ends the picture even when rows are missing; the frame then shows what
        // the canvas holds.
        if (block.empty())
            return finishFrame();
        const bool sound = lzw_.feed(block, [this](Bytes indexes) { paint(indexes); });
        // Only in the last pass is everything above the current row final.
        if (passes_.size() == 1)
            copyRowsAbove(area_.y + y_);
        return sound ? Outcome{} : DecodeResult::Error;
    }

    // Splits the indexes where rows end. The position advances over the hidden part of an area
    // too: one that is 20 wide at x = 90 on a canvas of 100 takes 20 indexes a row and paints 10.
    void paint(Bytes indexes) {
        while (!indexes.empty() && !passes_.empty()) {
            const auto count = std::min<int32_t>(Saturate32(indexes.size()), area_.width - x_);
            const int32_t left = area_.x + x_;
            const int32_t y = area_.y + y_;
            // Negative when the area begins to the right of the canvas, and then the loop does not
            // run.
            const int32_t visible = y < size.height ? std::min(count, size.width - left) : 0;
            for (int32_t i = 0; i < visible; ++i) {
                // An empty optional equals no index, so without transparency each visible pixel is
                // painted. A transparent one keeps what was on the canvas.
                if (indexes[i] != control_.transparentIndex)
                    TBitmap_Row(canvas_, y)[left + i] = palette_[indexes[i]];
            }
            indexes = indexes.subspan(count);
            if ((x_ += count) == area_.width) {
                // Has to come before nextRow, which may already move on to another pass.
                if (passes_.size() > 1)
                    showRowEarly(y);
                nextRow();
            }
        }
    }

    void nextRow() {
        x_ = 0;
        y_ += passes_.front().step;
        // A low picture has no rows in some passes. At height 2, row 0 is followed by row 1, as
        // the passes that start at 4 and 2 are skipped. After the last pass nothing is left, and
        // `paint` ignores surplus indexes.
        while (y_ >= area_.height && !(passes_ = passes_.subspan(1)).empty())
            y_ = passes_.front().firstRow;
    }

    // Before the last pass the frame shows each new row in place of those below it, as a coarse
    // picture that the later passes refine. Only the last pass makes rows final.
    void showRowEarly(int32_t y) {
        if (y >= size.height)
            return;
        if (y_ == 0 && passes_.size() == std::size(kInterlacedPasses))
            out.copyRows(canvas_, 0, area_.y);
        const int32_t end =
            std::min({y + passes_.front().rowsCovered, area_.bottom(), size.height});
        // Both edges are held to the canvas, so an area wholly to its right gives an empty range.
        const int32_t left = std::min(area_.x, size.width);
        const int32_t right = std::min(area_.right(), size.width);
        const std::span<const TPixel> painted = TBitmap_Row(canvas_, y);
        // In the second pass row 4 fills rows 4 to 7. Only the frame gets these repeats; the
        // canvas keeps its true rows for the later passes.
        for (int32_t each = y; each < end; ++each) {
            const std::span<TPixel> row = out.row(each);
            const std::span<const TPixel> below = TBitmap_Row(canvas_, each);
            std::copy(below.begin(), below.end(), row.begin());
            std::copy(painted.begin() + left, painted.begin() + right, row.begin() + left);
            out.commitRow(each);
        }
        out.reach(end);
    }

    void copyRowsAbove(int32_t y) {
        y = std::min(y, size.height);
        // showRowEarly leaves rowsCopied_ at 0, so the last pass writes over the coarse rows from
        // the top.
        out.copyRows(canvas_, std::exchange(rowsCopied_, y), y);
    }

    Outcome finishFrame() {
        copyRowsAbove(size.height);
        out.finish(control_.delay);
        // The frame already has its rows, so disposal changes only what the next picture is
        // painted on.
        if (control_.disposal == Disposal::Clear)
            FillPixels(canvas_, area_, kTransparentPixel);
        else if (control_.disposal == Disposal::Restore)
            canvas_ = std::move(beforePicture_);
        control_ = {};
        step_ = &GifDecoder::readBlock;
        return DecodeResult::FrameComplete;
    }

    TRect screen() const { return {0, 0, size.width, size.height}; }

    Outcome (GifDecoder::*step_)(ByteReader&) = &GifDecoder::readScreen;
    size_t position_ = 0;
    Palette globalPalette_{};
    TBitmap canvas_;
    TBitmap beforePicture_;

    Label label_ = Label::Other;  ///< Until the extension's first block has been read.
    bool loopCountFollows_ = false;
    GraphicControl control_;

    TRect area_;
    Palette palette_{};
    LzwDecoder lzw_;
    std::span<const Pass> passes_;  ///< The current one and those to come.
    int32_t x_ = 0;                 ///< The next pixel, within the area.
    int32_t y_ = 0;
    int32_t rowsCopied_ = 0;
};

}  // namespace

void TGifDecoder_InitFuncs(TImageDecoderFuncs& funcs) {
    funcs = kFuncsOf<GifDecoder>;
}
