#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/geometry.h"

namespace platform {

enum class PixelFormat {
    Rgb565,  ///< uint16_t.
    Rgb32,   ///< uint32_t, 0xffRRGGBB.
    Argb32,  ///< uint32_t, 0xAARRGGBB with 0xff opaque.
};

/// Rows of pixels, top first. Copies share their pixels.
class Picture {
public:
    Picture() = default;
    /// White, or clear when the format has alpha. Null when it is empty or there is no memory.
    Picture(Size size, PixelFormat format);

    explicit operator bool() const { return pixels_ != nullptr; }
    Size size() const { return size_; }
    Rect bounds() const { return Rect::At({}, size_); }
    PixelFormat format() const { return format_; }
    size_t bytesPerRow() const { return bytesPerRow_; }

    /// `Pixel` is the integer type of the format.
    template <typename Pixel>
    std::span<Pixel> Row(int y) const {
        void* row = pixels_.get() + static_cast<size_t>(y) * bytesPerRow_;
        return {static_cast<Pixel*>(row), static_cast<size_t>(size_.width)};
    }

    Color ColorAt(Point point) const;
    [[nodiscard]] bool SavePng(const std::string& hostPath) const;

private:
    std::shared_ptr<uint8_t[]> pixels_;
    Size size_;
    PixelFormat format_ = PixelFormat::Rgb32;
    size_t bytesPerRow_ = 0;
};

}  // namespace platform
