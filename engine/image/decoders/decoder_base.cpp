#include "image/decoders/decoder_base.h"

#include <algorithm>

void FrameWriter::attach(TImage& image, TSize size) {
    image_ = &image;
    asked_ = size;
}

bool FrameWriter::begin(TSize natural, PixelFormat format) {
    natural_ = natural;
    const TSize size = asked_.width > 0 && asked_.height > 0 ? asked_ : natural;
    TBitmap fresh;
    if (!scratch_.resize(size == natural ? 0 : natural.width) ||
        !TBitmap_Allocate(fresh, format, size.width, size.height))
        return false;
    if (index_ < TImage_GetFrameCount(*image_))
        frame_ = &(*image_->frames[index_] = std::move(fresh));
    else
        frame_ = TImage_AddFrame(*image_, std::move(fresh));
    return frame_ != nullptr;
}

std::span<TPixel> FrameWriter::row(int32_t y) {
    return scales() ? scratch_.span() : TBitmap_Row(*frame_, y);
}

/// The first row of the frame whose source is row `y` of the file or a later one.
int32_t FrameWriter::firstRowShowing(int32_t y) const {
    const int64_t twice = CeilDiv(2 * int64_t{y} * frame_->height, natural_.height);
    return static_cast<int32_t>(twice / 2);
}

void FrameWriter::commitRow(int32_t y) {
    const TRowRange rows{firstRowShowing(y), firstRowShowing(y + 1)};
    for (int32_t each = rows.first; scales() && each < rows.end; ++each) {
        const std::span<TPixel> pixels = TBitmap_Row(*frame_, each);
        for (int32_t x = 0; x < frame_->width; ++x)
            pixels[x] = scratch_[TBitmap_SourceOf(x, natural_.width, frame_->width)];
    }
    TRowRange& changed = frame_->changedRows;
    changed = changed.empty()
                  ? rows
                  : TRowRange{std::min(changed.first, rows.first), std::max(changed.end, rows.end)};
}

void FrameWriter::reach(int32_t end) {
    frame_->decodedRows = std::max(frame_->decodedRows, firstRowShowing(end));
}

void FrameWriter::finish(Millis delay) {
    reach(natural_.height);
    frame_->flags.set(BitmapFlag::Decoded);
    frame_->delay = delay;
    ++index_;
}

void FrameWriter::copyRows(const TBitmap& canvas, int32_t first, int32_t end) {
    for (int32_t y = first; y < end; ++y) {
        const std::span<const TPixel> source = TBitmap_Row(canvas, y);
        std::copy(source.begin(), source.end(), row(y).begin());
        commitRow(y);
    }
    reach(end);
}

void FillPixels(TBitmap& canvas, const TRect& area, TPixel pixel) {
    TRect inside;
    TRect_Intersect(area, {0, 0, canvas.width, canvas.height}, &inside);
    for (int32_t y = inside.y; y < inside.bottom(); ++y)
        std::fill_n(TBitmap_Row(canvas, y).begin() + inside.x, inside.width, pixel);
}
