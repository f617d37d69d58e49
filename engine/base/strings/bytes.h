// Reading and writing the bytes of files and protocols without pointer arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

using Bytes = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;

inline Bytes AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Reads from the front of a span. A read past the end gives zero or nothing and makes `ok()` false
/// for good, so a caller may read a whole record and check once.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : bytes_(bytes) {}
    explicit ByteReader(std::string_view text) : bytes_(AsBytes(text)) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return remaining() == 0; }
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }
    /// What has not been read yet.
    Bytes rest() const { return bytes_.subspan(position_); }

    Bytes bytes(size_t count) {
        if (count > remaining()) {
            fail();
            return {};
        }
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }
    std::string_view text(size_t count) { return AsText(bytes(count)); }
    void skip(size_t count) { bytes(count); }
    void seek(size_t position) {
        if (ok_) {
            position_ = 0;
            skip(position);
        }
    }
    /// Marks the input as bad, as a read past the end does.
    void fail() {
        ok_ = false;
        position_ = bytes_.size();
    }

    uint8_t u8() { return static_cast<uint8_t>(bigEndian(1)); }
    uint16_t u16be() { return static_cast<uint16_t>(bigEndian(2)); }
    uint32_t u24be() { return bigEndian(3); }
    uint32_t u32be() { return bigEndian(4); }
    uint16_t u16le() { return static_cast<uint16_t>(littleEndian(2)); }
    uint32_t u32le() { return littleEndian(4); }
    int32_t i32be() { return static_cast<int32_t>(u32be()); }
    int32_t i32le() { return static_cast<int32_t>(u32le()); }

    uint32_t bigEndian(size_t width) {
        uint32_t value = 0;
        for (uint8_t byte : bytes(width))
            value = value << 8 | byte;
        return value;
    }
    uint32_t littleEndian(size_t width) {
        uint32_t value = 0;
        int shift = 0;
        for (uint8_t byte : bytes(width)) {
            value |= uint32_t{byte} << shift;
            shift += 8;
        }
        return value;
    }

private:
    Bytes bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

/// Writes into a span. What does not fit is dropped and makes `ok()` false for good. Without a span
/// it only counts, so that one function can first measure and then write.
class ByteWriter {
public:
    ByteWriter() : measuring_(true) {}
    explicit ByteWriter(MutableBytes destination) : destination_(destination) {}

    bool ok() const { return ok_; }
    size_t size() const { return size_; }
    MutableBytes written() const { return destination_.first(measuring_ ? 0 : size_); }

    void bytes(Bytes source) {
        if (!measuring_) {
            ok_ = ok_ && source.size() <= destination_.size() - size_;
            if (!ok_)
                return;
            if (!source.empty())
                std::memmove(destination_.data() + size_, source.data(), source.size());
        }
        size_ += source.size();
    }
    void text(std::string_view source) { bytes(AsBytes(source)); }
    void fill(uint8_t value, size_t count) {
        while (count-- > 0)
            u8(value);
    }

    void u8(uint8_t value) { bytes({&value, 1}); }
    void u16be(uint16_t value) { bigEndian(value, 2); }
    void u24be(uint32_t value) { bigEndian(value, 3); }
    void u32be(uint32_t value) { bigEndian(value, 4); }
    void u16le(uint16_t value) { littleEndian(value, 2); }
    void u32le(uint32_t value) { littleEndian(value, 4); }

    void bigEndian(uint32_t value, size_t width) {
        while (width-- > 0)
            u8(static_cast<uint8_t>(value >> 8 * width));
    }
    void littleEndian(uint32_t value, size_t width) {
        for (; width > 0; --width, value >>= 8)
            u8(static_cast<uint8_t>(value));
    }

private:
    MutableBytes destination_;
    size_t size_ = 0;
    bool measuring_ = false;
    bool ok_ = true;
};
