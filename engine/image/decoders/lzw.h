/*
 * Turns codes of 2 to 12 bits, packed from the low bit up, into strings of bytes. `start` must
 * succeed before `feed`, which takes input cut at any byte, since leftover bits and the table stay
 * in the object. Each string is spelled backwards into one shared buffer, so what `emit` receives
 * holds only until the next code is taken.
 */
#pragma once

#include <iterator>

#include "base/strings/bytes.h"

/// The variable-width LZW coding of GIF, decoded as its bytes arrive.
class LzwDecoder {
public:
    /// False for a width that no GIF can have.
    bool start(int literalBits) {
        literalBits_ = literalBits;
        bits_ = bitCount_ = 0;
        ended_ = false;
        if (literalBits < 1 || literalBits > 8)
            return false;
        clear();
        return true;
    }

    /// Calls `emit(Bytes)` with each string. False for a code that is not in the table.
    template <typename Emit>
    bool feed(Bytes input, Emit emit) {
        for (size_t i = 0; i < input.size() && !ended_; ++i) {
            // Fewer than 12 bits are left over here, so at most 19 are held.
            bits_ |= uint32_t{input[i]} << bitCount_;
            for (bitCount_ += 8; bitCount_ >= codeBits_ && !ended_;) {
                const int code = static_cast<int>(bits_ & ((1 << codeBits_) - 1));
                bits_ >>= codeBits_;
                bitCount_ -= codeBits_;
                if (code == clearCode())
                    clear();
                else if (code == clearCode() + 1)
                    ended_ = true;
                else if (code < nextCode_ || (code == nextCode_ && previous_ != kNoCode))
                    emit(take(code));
                else
                    return false;
            }
        }
        return true;
    }

private:
    static constexpr int kMaxCodeBits = 12;
    static constexpr int kTableSize = 1 << kMaxCodeBits;
    static constexpr int kNoCode = -1;

    int clearCode() const { return 1 << literalBits_; }

    void clear() {
        // With 2 literal bits, 0 to 3 are literals, 4 clears, 5 ends, new strings start at 6 and
        // codes at 3 bits.
        nextCode_ = clearCode() + 2;
        codeBits_ = literalBits_ + 1;
        previous_ = kNoCode;
    }

    /// Spells the code's string, and enters the previous string with this one's first byte.
    Bytes take(int code) {
        uint8_t* start = std::end(string_);
        int link = code;
        // The code is the one about to be entered: the previous string plus its own first byte.
        // After a literal 1, code 6 spells 1, 1.
        if (code == nextCode_) {
            *--start = firstByte_;
            link = previous_;
        }
        for (; link > clearCode(); link = prefix_[link])
            *--start = suffix_[link];
        *--start = firstByte_ = static_cast<uint8_t>(link);

        // A full table stays as it is until a clear code.
        if (previous_ != kNoCode && nextCode_ < kTableSize) {
            prefix_[nextCode_] = static_cast<uint16_t>(previous_);
            suffix_[nextCode_++] = firstByte_;
        }
        // Codes of 3 bits become 4 bits wide once nextCode_ reaches 8.
        if (nextCode_ >= 1 << codeBits_ && codeBits_ < kMaxCodeBits)
            ++codeBits_;
        previous_ = code;
        return {start, std::end(string_)};
    }

    int literalBits_ = 0;
    int codeBits_ = 0;
    int nextCode_ = 0;
    int previous_ = kNoCode;
    uint32_t bits_ = 0;
    int bitCount_ = 0;
    bool ended_ = false;
    uint8_t firstByte_ = 0;
    uint16_t prefix_[kTableSize] = {};
    uint8_t suffix_[kTableSize] = {};
    uint8_t string_[kTableSize] = {};
};
