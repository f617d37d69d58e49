// Device-independent bitmaps: 1 to 32 bits a pixel, bit fields, and both run-length codings.
#include <bit>

#include "image/decoders/decoder_base.h"

namespace {

enum class Compression : uint32_t {
    None = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6
};

constexpr size_t kDataOffsetField = 10;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeaderSizeWithAlphaMask = 56;
constexpr size_t kMaxPaletteBits = 8;
constexpr size_t kBitsPerByte = 8;
/// Each row of pixels fills whole 32-bit words, and each absolute run of indexes whole 16-bit ones.
constexpr size_t kRowAlignBits = 32;
constexpr size_t kRunAlignBits = 16;

struct BitField {
    uint32_t mask = 0;

    uint8_t extract(uint32_t pixel, uint8_t absent = 0) const {
        if (mask == 0)
            return absent;
        return static_cast<uint8_t>((uint64_t{pixel & mask} * UINT8_MAX + mask / 2) / mask);
    }
};

struct Header {
    TSize size;
    bool topDown = false;
    size_t bits = 0;
    Compression compression = Compression::None;
    BitField red{0xFF0000}, green{0x00FF00}, blue{0x0000FF}, alpha;
    size_t paletteOffset = 0;
    size_t paletteEntrySize = 4;
    size_t dataOffset = 0;

    bool runLengths() const {
        return compression == Compression::Rle8 || compression == Compression::Rle4;
    }
    bool valid() const {
        switch (compression) {
        case Compression::None: return (std::has_single_bit(bits) && bits <= 32) || bits == 24;
        case Compression::Rle8: return bits == 8;
        case Compression::Rle4: return bits == 4;
        case Compression::BitFields:
        case Compression::AlphaBitFields: return bits == 16 || bits == 32;
        default: return false;
        }
    }
};

void ReadMasks(ByteReader& reader, Header& header, size_t infoSize) {
    const bool withAlpha = header.compression == Compression::AlphaBitFields;
    if (header.compression == Compression::BitFields || withAlpha) {
        reader.seek(kFileHeaderSize + kInfoHeaderSize);
        for (BitField* field : {&header.red, &header.green, &header.blue})
            field->mask = reader.u32le();
        if (withAlpha || infoSize >= kHeaderSizeWithAlphaMask)
            header.alpha.mask = reader.u32le();
    } else if (header.bits == 16) {
        header.red = {0x7C00};
        header.green = {0x03E0};
        header.blue = {0x001F};
    }
}

ProbeResult ReadHeader(Bytes data, Header& header) {
    if (!MayBeginWith(data, "BM"))
        return ProbeResult::Error;
    ByteReader reader{data};
    reader.seek(kDataOffsetField);
    header.dataOffset = reader.u32le();
    const size_t infoSize = reader.u32le();
    const bool core = infoSize == kCoreHeaderSize;
    const int32_t width = core ? reader.u16le() : reader.i32le();
    const int32_t height = core ? reader.u16le() : reader.i32le();
    reader.skip(sizeof(uint16_t));  // The number of planes.
    header.bits = reader.u16le();
    header.compression = core ? Compression::None : static_cast<Compression>(reader.u32le());
    header.topDown = height < 0;
    header.size = {width, header.topDown ? SaturatingSub(0, height) : height};
    header.paletteOffset = kFileHeaderSize + infoSize;
    header.paletteEntrySize = core ? 3 : 4;
    ReadMasks(reader, header, infoSize);
    if (!reader.ok())
        return ProbeResult::NeedData;
    const bool sound = (core || infoSize >= kInfoHeaderSize) && header.valid() &&
                       header.dataOffset >= header.paletteOffset;
    return sound ? ProbeResult::Known : ProbeResult::Error;
}

class BmpDecoder : public DecoderBase {
public:
    static ProbeResult ReadSize(Bytes data, TSize& size) {
        Header header;
        const ProbeResult result = ReadHeader(data, header);
        size = header.size;
        return result;
    }

    DecodeResult decode(Bytes data) {
        if (position_ == 0) {
            ReadHeader(data, header_);
            if (data.size() < header_.dataOffset)
                return DecodeResult::NeedData;
            if (!begin(data))
                return DecodeResult::Error;
        }
        while (rowsDone_ < size.height) {
            ByteReader reader{data.subspan(position_)};
            header_.runLengths() ? readRun(reader) : readRow(reader);
            if (!reader.ok())
                return DecodeResult::NeedData;
            position_ += reader.position();
        }
        out.finish();
        return DecodeResult::LastFrameComplete;
    }

private:
    bool begin(Bytes data) {
        ByteReader entries{data.first(header_.dataOffset).subspan(header_.paletteOffset)};
        for (TColor& color : palette_)
            color = TPixel_Color(entries.littleEndian(header_.paletteEntrySize));
        position_ = header_.dataOffset;
        return (!header_.runLengths() || indexes_.resize(size.width)) &&
               out.begin(size, header_.alpha.mask != 0 ? PixelFormat::Argb32 : PixelFormat::Rgb32);
    }

    template <typename PixelAt>
    void putRow(PixelAt pixelAt) {
        const int32_t y = header_.topDown ? rowsDone_ : size.height - 1 - rowsDone_;
        const std::span<TPixel> pixels = out.row(y);
        for (size_t x = 0; x < pixels.size(); ++x)
            pixels[x] = pixelAt(x);
        out.commitRow(y);
        ++rowsDone_;
        if (header_.topDown)
            out.reach(rowsDone_);
    }

    void readRow(ByteReader& reader) {
        const Bytes row =
            reader.bytes(RoundUp(size.width * header_.bits, kRowAlignBits) / kBitsPerByte);
        if (!reader.ok())
            return;
        if (header_.bits <= kMaxPaletteBits)
            return putRow([&](size_t x) { return palette_[PackedPixel(row, x, header_.bits)]; });
        putRow([&, values = ByteReader{row}](size_t) mutable {
            const uint32_t value = values.littleEndian(header_.bits / kBitsPerByte);
            return TPixel_Make(
                TColor_FromRgb(header_.red.extract(value), header_.green.extract(value),
                               header_.blue.extract(value)),
                kInvisible - header_.alpha.extract(value, UINT8_MAX));
        });
    }

    /// Pixels that the runs pass over get the palette's first colour.
    void endRows(int32_t count) {
        for (; count > 0 && rowsDone_ < size.height; --count)
            putRow([&](size_t x) { return palette_[std::exchange(indexes_[x], 0)]; });
    }

    void putIndexes(Bytes packed, size_t count) {
        const size_t available = packed.size() * kBitsPerByte / header_.bits;
        for (size_t i = 0; i < count && available > 0 && x_ < indexes_.size(); ++i)
            indexes_[x_++] = PackedPixel(packed, i % available, header_.bits);
    }

    // Nothing changes until the whole of one code has arrived.
    void readRun(ByteReader& reader) {
        enum Escape : uint8_t { kEndOfLine, kEndOfBitmap, kJump };
        const uint8_t count = reader.u8();
        if (count > 0)
            return putIndexes(reader.bytes(1), count);
        const uint8_t escape = reader.u8();
        if (escape > kJump)
            return putIndexes(
                reader.bytes(RoundUp(escape * header_.bits, kRunAlignBits) / kBitsPerByte), escape);
        const uint8_t right = escape == kJump ? reader.u8() : 0;
        const uint8_t up = escape == kJump ? reader.u8() : 1;
        if (reader.ok()) {
            endRows(escape == kEndOfBitmap ? size.height : up);
            x_ = escape == kJump ? x_ + right : 0;
        }
    }

    Header header_;
    TColor palette_[1 << kMaxPaletteBits] = {};
    size_t position_ = 0;
    int32_t rowsDone_ = 0;
    TVector<uint8_t> indexes_;  ///< The row that runs are filling.
    size_t x_ = 0;
};

}  // namespace

void TBmpDecoder_InitFuncs(TImageDecoderFuncs& funcs) {
    funcs = kFuncsOf<BmpDecoder>;
}
