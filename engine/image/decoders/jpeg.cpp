// JPEG through libjpeg, which suspends when the data runs out. The library reports errors by a long
// jump to `decode`, so nothing below it may hold an object with a destructor when it calls the
// library.
#include <algorithm>
#include <csetjmp>
#include <cstdio>

// The library's header needs the standard ones before it.
#include <jpeglib.h>

#include "image/decoders/decoder_base.h"

namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;

/// Each scan of a progressive file goes over the whole image, however little data it has.
constexpr int kMaxScans = 200;

bool IsStartOfFrame(uint8_t marker) {
    enum : uint8_t {
        kFirst = 0xC0,
        kLast = 0xCF,
        kHuffman = 0xC4,
        kReserved = 0xC8,
        kArithmetic = 0xCC
    };
    return marker >= kFirst && marker <= kLast && marker != kHuffman && marker != kReserved &&
           marker != kArithmetic;
}

/// Passes over bytes that stand between segments, as the library does.
uint8_t NextMarker(ByteReader& reader) {
    for (uint8_t previous = 0; reader.ok();) {
        const uint8_t byte = reader.u8();
        if (std::exchange(previous, byte) == kMarkerPrefix && byte != kMarkerPrefix && byte != 0)
            return byte;
    }
    return 0;
}

/// The inks are stored inverted, and arrive as C, M, Y, K from the low byte up.
TPixel FromInks(TPixel inks) {
    constexpr int kBlackShift = 24;
    const auto light = [black = inks >> kBlackShift](uint8_t ink) {
        return static_cast<uint8_t>((ink * black + UINT8_MAX / 2) / UINT8_MAX);
    };
    return TColor_FromRgb(light(TColor_Blue(inks)), light(TColor_Green(inks)),
                          light(TColor_Red(inks)));
}

class JpegDecoder : public DecoderBase {
public:
    ~JpegDecoder() { jpeg_destroy_decompress(&jpeg_); }

    static ProbeResult ReadSize(Bytes data, TSize& size) {
        if (!MayBeginWith(data, "\xFF\xD8"))
            return ProbeResult::Error;
        ByteReader reader{data};
        NextMarker(reader);
        while (reader.ok() && !IsStartOfFrame(NextMarker(reader)))
            reader.skip(std::max<size_t>(reader.u16be(), sizeof(uint16_t)) - sizeof(uint16_t));
        reader.skip(sizeof(uint16_t) + 1);  // The segment's length and the precision.
        size.height = reader.u16be();
        size.width = reader.u16be();
        return reader.ok() ? ProbeResult::Known : ProbeResult::NeedData;
    }

    DecodeResult decode(Bytes data) {
        if (setjmp(escape_) != 0)
            return DecodeResult::Error;
        if (consumed_ > data.size())
            return DecodeResult::NeedData;
        source_.next_input_byte = data.data() + consumed_;
        source_.bytes_in_buffer = data.size() - consumed_;
        toSkip_ = 0;
        const DecodeResult result = advance();
        consumed_ = data.size() - source_.bytes_in_buffer + toSkip_;
        return result;
    }

private:
    enum class Stage { Create, Header, Start, Rows, Scans };
    static constexpr int kNoScan = 0;

    template <typename Info>
    static JpegDecoder& Of(Info info) {
        return *static_cast<JpegDecoder*>(info->client_data);
    }

    void create() {
        jpeg_.client_data = this;
        jpeg_.err = jpeg_std_error(&errors_);
        errors_.error_exit = [](j_common_ptr info) { std::longjmp(Of(info).escape_, 1); };
        errors_.emit_message = [](j_common_ptr, int) {};
        jpeg_create_decompress(&jpeg_);

        source_.init_source = source_.term_source = [](j_decompress_ptr) {};
        source_.fill_input_buffer = [](j_decompress_ptr) -> boolean { return FALSE; };
        source_.skip_input_data = [](j_decompress_ptr info, long count) { Of(info).skip(count); };
        source_.resync_to_restart = jpeg_resync_to_restart;
        jpeg_.src = &source_;
        progress_.progress_monitor = [](j_common_ptr info) {
            if (Of(info).jpeg_.input_scan_number > kMaxScans)
                info->err->error_exit(info);
        };
        jpeg_.progress = &progress_;
    }

    void skip(long count) {
        const size_t wanted = std::max(count, 0L);
        const size_t now = std::min(wanted, source_.bytes_in_buffer);
        source_.next_input_byte += now;
        source_.bytes_in_buffer -= now;
        toSkip_ += wanted - now;
    }

    DecodeResult advance() {
        if (stage_ == Stage::Create) {
            create();
            stage_ = Stage::Header;
        }
        if (stage_ == Stage::Header) {
            if (jpeg_read_header(&jpeg_, TRUE) == JPEG_SUSPENDED)
                return DecodeResult::NeedData;
            const TSize declared{Saturate32(jpeg_.image_width), Saturate32(jpeg_.image_height)};
            if (declared != size || !out.begin(size, PixelFormat::Rgb32))
                return DecodeResult::Error;
            if (jpeg_.out_color_space != JCS_CMYK)
                jpeg_.out_color_space = JCS_EXT_BGRX;
            jpeg_.buffered_image = jpeg_has_multiple_scans(&jpeg_);
            stage_ = Stage::Start;
        }
        if (stage_ == Stage::Start) {
            if (!jpeg_start_decompress(&jpeg_))
                return DecodeResult::NeedData;
            stage_ = jpeg_.buffered_image ? Stage::Scans : Stage::Rows;
        }
        if (stage_ == Stage::Rows) {
            if (!readRows())
                return DecodeResult::NeedData;
            out.finish();
            return DecodeResult::LastFrameComplete;
        }
        return readScans();
    }

    /// False when the data runs out first.
    bool readRows() {
        for (int32_t y = Saturate32(jpeg_.output_scanline); y < size.height; out.reach(++y)) {
            const std::span<TPixel> pixels = out.row(y);
            auto* row = reinterpret_cast<JSAMPROW>(pixels.data());
            if (jpeg_read_scanlines(&jpeg_, &row, 1) == 0)
                return false;
            if (jpeg_.out_color_space == JCS_CMYK)
                std::transform(pixels.begin(), pixels.end(), pixels.begin(), FromInks);
            else
                std::transform(pixels.begin(), pixels.end(), pixels.begin(), TPixel_Color);
            out.commitRow(y);
        }
        return true;
    }

    // A progressive file is shown again after each scan that has arrived whole, each time a
    // little sharper, and last from all of them.
    DecodeResult readScans() {
        if (scanInOutput_ == kNoScan) {
            int status;
            do
                status = jpeg_consume_input(&jpeg_);
            while (status != JPEG_SUSPENDED && status != JPEG_REACHED_EOI);
            const bool last = jpeg_input_complete(&jpeg_);
            const int whole = last ? jpeg_.input_scan_number : jpeg_.input_scan_number - 1;
            if (whole <= scansShown_)
                return DecodeResult::NeedData;
            if (!jpeg_start_output(&jpeg_, whole))
                return DecodeResult::NeedData;
            scanInOutput_ = whole;
        }
        if (!readRows() || !jpeg_finish_output(&jpeg_))
            return DecodeResult::NeedData;
        scansShown_ = std::exchange(scanInOutput_, kNoScan);
        if (!jpeg_input_complete(&jpeg_) || scansShown_ < jpeg_.input_scan_number)
            return DecodeResult::NeedData;
        out.finish();
        return DecodeResult::LastFrameComplete;
    }

    jpeg_decompress_struct jpeg_{};
    jpeg_error_mgr errors_{};
    jpeg_source_mgr source_{};
    jpeg_progress_mgr progress_{};
    std::jmp_buf escape_{};
    Stage stage_ = Stage::Create;
    int scansShown_ = kNoScan;    ///< The scans that the frame shows, of a progressive file.
    int scanInOutput_ = kNoScan;  ///< While the frame is being redrawn, the scan that it will show.
    size_t consumed_ = 0;         ///< Beyond the data when a skipped segment has not arrived yet.
    size_t toSkip_ = 0;
};

}  // namespace

void TJpegDecoder_InitFuncs(TImageDecoderFuncs& funcs) {
    funcs = kFuncsOf<JpegDecoder>;
}
