// PNG through libpng's progressive reader. The library reports errors by a long jump to `feed`, so
// nothing that runs below it may hold an object with a destructor when it calls the library.
#include <png.h>

#include <algorithm>
#include <bit>

#include "image/decoders/png_chunks.h"

namespace {

static_assert(std::endian::native == std::endian::little, "Pixels are asked for as B, G, R, alpha");

constexpr int kLastInterlacePass = 6;

class PngDecoder : public DecoderBase {
public:
    // libpng accepts null pointers here, so a decoder whose `create` never ran can be destroyed
    // too.
    ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }

    static ProbeResult ReadSize(Bytes data, TSize& size) {
        return ReadFirstChunkSize(data, kPngSignature, "IHDR", size);
    }

    DecodeResult decode(Bytes data) {
        // Each call brings the file from its start, while libpng wants each byte once, so `fed_`
        // marks where the new ones begin: after a call with 1000 bytes, one with 1500 hands on the
        // last 500. Input that libpng cannot use yet waits in its own buffer.
        if ((!png_ && !create()) || !feed(data.subspan(std::exchange(fed_, data.size()))))
            return DecodeResult::Error;
        if (!ended_)
            return DecodeResult::NeedData;
        // The file came to its end without the last row, so the frame does not count as complete.
        if (!lastRowSeen_)
            return DecodeResult::Error;
        out.finish();
        return DecodeResult::LastFrameComplete;
    }

private:
    static PngDecoder& Of(png_structp png) {
        return *static_cast<PngDecoder*>(png_get_progressive_ptr(png));
    }

    bool create() {
        png_ = png_create_read_struct_2(
            PNG_LIBPNG_VER_STRING, nullptr,
            [](png_structp png, const char*) { png_longjmp(png, 1); },
            [](png_structp, const char*) {}, nullptr,
            [](png_structp, png_alloc_size_t size) { return TMem_Alloc(size); },
            [](png_structp, void* block) { TMem_Free(block); });
        info_ = png_create_info_struct(png_);
        png_set_progressive_read_fn(
            png_, this, [](png_structp png, png_infop) { Of(png).onInfo(); },
            [](png_structp png, png_bytep row, png_uint_32 y, int pass) {
                Of(png).onRow(row, static_cast<int32_t>(y), pass);
            },
            [](png_structp png, png_infop) { Of(png).ended_ = true; });
        return info_ != nullptr;
    }

    bool feed(Bytes bytes) {
        // The jump target is set anew on each call, because it refers to this stack frame, which
        // is gone once the function returns.
        if (setjmp(png_jmpbuf(png_)) != 0)
            return false;
        png_process_data(png_, info_, const_cast<uint8_t*>(bytes.data()), bytes.size());
        return true;
    }

    void onInfo() {
        // A tRNS chunk gives transparency to images whose colour type has no alpha bit, such as
        // palette ones.
        translucent_ = (png_get_color_type(png_, info_) & PNG_COLOR_MASK_ALPHA) != 0 ||
                       png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
        png_set_expand(png_);
        png_set_scale_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_bgr(png_);
        // In a PNG an alpha of 255 is opaque; inverted, 0 is opaque and 255 transparent.
        if (translucent_)
            png_set_invert_alpha(png_);
        else
            png_set_filler(png_, kOpaque, PNG_FILLER_AFTER);
        // Has to come before `png_read_update_info`, which settles the row length checked below.
        const bool interlaced = png_set_interlace_handling(png_) > 1;
        png_read_update_info(png_, info_);

        const PixelFormat format = translucent_ ? PixelFormat::Argb32 : PixelFormat::Rgb32;
        // `onRow` copies whole rows, so libpng's row length must match the width. `png_error` does
        // not return: it jumps to `feed`, and `decode` answers with an error.
        if (png_get_rowbytes(png_, info_) != size.width * sizeof(TPixel) ||
            !out.begin(size, format) ||
            (interlaced && !TBitmap_Allocate(passes_, format, size.width, size.height)))
            png_error(png_, "no room");
    }

    // The passes of an interlaced image are spread out, so the first already shows all of it.
    void onRow(png_bytep bytes, int32_t y, int pass) {
        const bool interlaced = !passes_.pixels.empty();
        if (y >= size.height)
            return;
        if (interlaced) {
            // Later passes are merged into the rows kept here, not into those of `out`, whose
            // pixels have been through the cap below.
            auto* row = reinterpret_cast<png_bytep>(TBitmap_Row(passes_, y).data());
            png_progressive_combine_row(png_, row, bytes);
            bytes = row;
        }
        const std::span<TPixel> pixels = out.row(y);
        std::memcpy(pixels.data(), bytes, pixels.size_bytes());
        if (translucent_) {
            for (TPixel& pixel : pixels)
                pixel = std::min(pixel, kTransparentPixel);
        }
        out.commitRow(y);
        out.reach(y + 1);
        lastRowSeen_ = interlaced ? reachesEnd(y, pass) : y + 1 == size.height;
    }

    /// The last pass has the odd rows, so an image of one row ends before it.
    bool reachesEnd(int32_t y, int pass) const {
        // The slack of 2 is for odd heights: of 7 rows the last odd one is row 5, and 5 + 2
        // reaches 7.
        return size.height == 1 || (pass == kLastInterlacePass && y + 2 >= size.height);
    }

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    size_t fed_ = 0;
    TBitmap passes_;
    bool translucent_ = false;
    bool lastRowSeen_ = false;
    bool ended_ = false;
};

}  // namespace

void TPngDecoder_InitFuncs(TImageDecoderFuncs& funcs) {
    funcs = kFuncsOf<PngDecoder>;
}
