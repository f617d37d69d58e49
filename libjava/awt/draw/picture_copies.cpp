// Copies between pictures through a raster operation, plain and stretched.

#include <cstring>
#include <vector>

#include "libjava/awt/draw/device_context.h"
#include "libjava/awt/draw/pixel_painting.h"

namespace {

// Works on the 16 bits as a whole, since the bitwise operations need no split into channels.
// Inverting 0xF800 with 0xFFFF gives 0x07FF, and inverting again restores 0xF800. A value outside
// the four operations leaves the destination as it was.
CvPixel565 Combine(CvPixel565 destination, CvPixel565 source, CvRasterOp op) {
    switch (op) {
    case CvRasterOp::SourceCopy: return source;
    case CvRasterOp::SourceInvert: return static_cast<CvPixel565>(destination ^ source);
    case CvRasterOp::SourceAnd: return static_cast<CvPixel565>(destination & source);
    case CvRasterOp::SourcePaint: return static_cast<CvPixel565>(destination | source);
    }
    return destination;
}

// A missing picture or one in another format gets an empty box, which makes both copies below draw
// nothing and keeps its rows from being read as 16-bit pixels.
CvBox BoundsOf(const platform::Picture& picture) {
    if (!picture || picture.format() != platform::PixelFormat::Rgb565)
        return {};
    return {0, 0, picture.size().width, picture.size().height};
}

// Compares the address of the first row, so two picture objects over the same pixels are
// recognised as one.
bool SharePixels(const platform::Picture& a, const platform::Picture& b) {
    return a && b && a.Row<CvPixel565>(0).data() == b.Row<CvPixel565>(0).data();
}

}  // namespace

void cvDcBitBlt(CvAwtDC& dc, int64_t dx, int64_t dy, int64_t w, int64_t h,
                const platform::Picture& source, int64_t sx, int64_t sy, CvRasterOp op) {
    // Pixels that would come from outside the source are left alone.
    const CvBox fromSource = cvIntersect({sx, sy, sx + w, sy + h}, BoundsOf(source));
    // The part cut off the source is cut off the target too, so the remaining pixels keep their
    // places. With sx = -5, dx = 10, w = 20 and a source at least 15 wide, source columns 0 to 15
    // land on 15 to 30.
    const CvBox to = cvIntersect({fromSource.left - sx + dx, fromSource.top - sy + dy,
                                  fromSource.right - sx + dx, fromSource.bottom - sy + dy},
                                 cvDcDrawable(dc));
    if (to.empty())
        return;
    // Adding the shift to a target coordinate gives the source coordinate: in the case above it is
    // -15, so target column 15 reads source column 0.
    const int64_t shiftX = sx - dx, shiftY = sy - dy;
    // A copy within one picture reads rows before any is written over.
    std::vector<CvPixel565> rows;
    const bool overlapping = SharePixels(dc.picture, source);
    if (overlapping) {
        rows.resize(static_cast<size_t>(to.width() * to.height()));
        for (int64_t y = to.top; y < to.bottom; ++y)
            std::memcpy(&rows[static_cast<size_t>((y - to.top) * to.width())],
                        cvPictureRow(source, y + shiftY) + to.left + shiftX,
                        static_cast<size_t>(to.width()) * sizeof(CvPixel565));
    }
    for (int64_t y = to.top; y < to.bottom; ++y) {
        CvPixel565* out = cvPictureRow(dc.picture, y);
        // Both pointers are offset so that the target's x indexes them directly; in the saved
        // rows, x = to.left is the first pixel of a row.
        const CvPixel565* in = overlapping
                                   ? &rows[static_cast<size_t>((y - to.top) * to.width())] - to.left
                                   : cvPictureRow(source, y + shiftY) + shiftX;
        for (int64_t x = to.left; x < to.right; ++x)
            out[x] = Combine(out[x], in[x], op);
    }
    cvDcTouched(dc, to);
}

void cvDcStretchBlt(CvAwtDC& dc, const CvBox& to, const platform::Picture& source,
                    const CvBox& from, bool mirrorX, bool mirrorY, CvRasterOp op) {
    // Only the loops use the clipped box. The scaling below is measured from the whole of `to`, so
    // a partly hidden picture shows the same pixels as an unclipped one.
    const CvBox shown = cvIntersect(to, cvDcDrawable(dc));
    const CvBox sourceBounds = BoundsOf(source);
    // A box that is still visible implies a non-empty `to`, so the divisions by its width and
    // height cannot be by zero.
    if (shown.empty() || from.empty() || sourceBounds.empty())
        return;
    // Read whole before writing, for a picture stretched onto itself.
    const platform::Picture copy = SharePixels(dc.picture, source) ? [&] {
        // The whole picture is copied, not just `from`, so source coordinates apply unchanged to
        // the copy. If it cannot be made, the empty picture ends the call below.
        platform::Picture own{source.size(), platform::PixelFormat::Rgb565};
        if (own)
            for (int y = 0; y < source.size().height; ++y)
                std::memcpy(own.Row<CvPixel565>(y).data(), source.Row<CvPixel565>(y).data(),
                            static_cast<size_t>(source.size().width) * sizeof(CvPixel565));
        return own;
    }()
                                                                   : source;
    if (!copy)
        return;
    for (int64_t y = shown.top; y < shown.bottom; ++y) {
        // With `to` running from 10 to 20, row 10 is 0 along, or 9 when mirrored.
        const int64_t along = mirrorY ? to.bottom - 1 - y : y - to.top;
        // Picks one source row by rounding down: 4 rows stretched over 10 put row 9 at 9 * 4 / 10
        // = 3. As `along` stays below the target height, the result stays below from.bottom.
        const int64_t sourceY =
            from.top + static_cast<int64_t>(CvWide{along} * from.height() / to.height());
        // `from` may reach past the picture; target rows that map there keep their pixels.
        if (sourceY < sourceBounds.top || sourceY >= sourceBounds.bottom)
            continue;
        const CvPixel565* in = cvPictureRow(copy, sourceY);
        CvPixel565* out = cvPictureRow(dc.picture, y);
        for (int64_t x = shown.left; x < shown.right; ++x) {
            const int64_t across = mirrorX ? to.right - 1 - x : x - to.left;
            const int64_t sourceX =
                from.left + static_cast<int64_t>(CvWide{across} * from.width() / to.width());
            if (sourceX >= sourceBounds.left && sourceX < sourceBounds.right)
                out[x] = Combine(out[x], in[sourceX], op);
        }
    }
    cvDcTouched(dc, shown);
}
