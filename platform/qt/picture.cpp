/*
 * Allocates the pixel memory of pictures and converts between them and QImage. A picture gets its
 * size only once its pixels exist. ToQt wraps those pixels without copying them, and ColorAt and
 * SavePng read through it, while FromQt copies the rows of an image into a new picture.
 */
#include "platform/picture.h"

#include <cstring>
#include <new>

#include "platform/qt/conversions.h"

namespace platform {
namespace {

constexpr int kLargestSide = 32767;
constexpr size_t kRowAlignment = 4;

QImage::Format ImageFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgb565: return QImage::Format_RGB16;
    case PixelFormat::Rgb32: return QImage::Format_RGB32;
    case PixelFormat::Argb32: return QImage::Format_ARGB32;
    }
    return QImage::Format_Invalid;
}

}  // namespace

Picture::Picture(Size size, PixelFormat format) : format_{format} {
    if (std::min(size.width, size.height) <= 0 || std::max(size.width, size.height) > kLargestSide)
        return;
    const size_t pixelSize = format == PixelFormat::Rgb565 ? sizeof(uint16_t) : sizeof(uint32_t);
    // Rounds the row up to a multiple of four bytes: three Rgb565 pixels take 6 bytes, and (6 + 3)
    // / 4 * 4 gives 8.
    bytesPerRow_ = (size.width * pixelSize + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    const size_t bytes = bytesPerRow_ * static_cast<size_t>(size.height);
    auto* pixels = new (std::nothrow) uint8_t[bytes];
    if (!pixels)
        return;
    // Argb32 starts fully transparent, the other formats white.
    std::memset(pixels, format == PixelFormat::Argb32 ? 0 : UINT8_MAX, bytes);
    pixels_.reset(pixels);
    size_ = size;
}

Color Picture::ColorAt(Point point) const {
    return ToQt(*this).pixel(point.x, point.y) & kWhite;
}

bool Picture::SavePng(const std::string& hostPath) const {
    return ToQt(*this).save(ToQt(hostPath), "PNG");
}

QImage ToQt(const Picture& picture) {
    if (!picture)
        return {};
    // The image uses the picture's own memory, so it must not outlive the picture.
    return {picture.Row<uint8_t>(0).data(), picture.size().width, picture.size().height,
            static_cast<qsizetype>(picture.bytesPerRow()), ImageFormat(picture.format())};
}

Picture FromQt(const QImage& image) {
    Picture picture{FromQt(image.size()),
                    image.hasAlphaChannel() ? PixelFormat::Argb32 : PixelFormat::Rgb32};
    const QImage converted = image.convertToFormat(ImageFormat(picture.format()));
    for (int y = 0; y < picture.size().height; ++y) {
        // The picture's row sets the number of bytes, so padding in the image is not copied.
        const auto row = picture.Row<uint32_t>(y);
        std::memcpy(row.data(), converted.scanLine(y), row.size_bytes());
    }
    return picture;
}

}  // namespace platform
