#pragma once

#include <string>
#include <string_view>

#include "base/strings/bytes.h"

/// The bytes that pairs of hexadecimal digits stand for; blanks are ignored.
inline std::string FromHex(std::string_view digits) {
    std::string bytes;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] != ' ')
            bytes += static_cast<char>(std::stoi(std::string{digits.substr(i++, 2)}, nullptr, 16));
    }
    return bytes;
}

inline std::string ToHex(Bytes bytes) {
    std::string digits;
    for (uint8_t byte : bytes)
        digits += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    return digits;
}
