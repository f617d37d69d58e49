#pragma once
// The one reader of bytes that come from outside the virtual machine: class files above all.
// Every read is checked against the end, and counts are added in 64 bits, so a length field
// that lies can only make a read fail.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// Reads big-endian values from the front of a span of outside bytes. A read that does not fit
/// answers false and moves nothing.
class CvByteCursor {
public:
    CvByteCursor() = default;
    explicit CvByteCursor(std::span<const uint8_t> bytes, size_t position = 0)
        : bytes_(bytes), position_(position <= bytes.size() ? position : bytes.size()) {}

    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }
    std::span<const uint8_t> whole() const { return bytes_; }

    [[nodiscard]] bool readU8(uint8_t& out) { return readBigEndian(1, out); }
    [[nodiscard]] bool readU16(uint16_t& out) { return readBigEndian(2, out); }
    [[nodiscard]] bool readU32(uint32_t& out) { return readBigEndian(4, out); }

    /// The next `count` bytes, which the cursor steps over.
    [[nodiscard]] bool take(uint64_t count, std::span<const uint8_t>& out) {
        if (count > remaining())
            return false;
        out = bytes_.subspan(position_, static_cast<size_t>(count));
        position_ += static_cast<size_t>(count);
        return true;
    }
    [[nodiscard]] bool skip(uint64_t count) {
        std::span<const uint8_t> skipped;
        return take(count, skipped);
    }

private:
    template <typename T>
    bool readBigEndian(size_t width, T& out) {
        std::span<const uint8_t> field;
        if (!take(width, field))
            return false;
        uint32_t value = 0;
        for (uint8_t byte : field)
            value = value << 8 | byte;
        out = static_cast<T>(value);
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

inline std::string_view cvAsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
