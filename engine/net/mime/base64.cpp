#include "net/mime/base64.h"

#include <algorithm>
#include <array>

#include "base/strings/bytes.h"

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr size_t kGroupBytes = 3;
constexpr size_t kGroupDigits = 4;
constexpr int kDigitBits = 6;
constexpr int kByteBits = 8;
constexpr uint8_t kNotADigit = 0xFF;

constexpr std::array<uint8_t, 256> TBase64_BuildDecodeTable() {
    std::array<uint8_t, 256> table{};
    table.fill(kNotADigit);
    for (size_t value = 0; value < kAlphabet.size(); ++value)
        table[static_cast<uint8_t>(kAlphabet[value])] = static_cast<uint8_t>(value);
    return table;
}
constexpr auto kDigitValues = TBase64_BuildDecodeTable();

}  // namespace

size_t TBase64_Encode(char* destination, std::string_view source, size_t lineLength) {
    size_t length = 0;
    const auto put = [&](char c) {
        length += TStr_EmitChar(destination ? destination + length : nullptr, c);
    };
    size_t column = 0;
    for (ByteReader reader{source}; !reader.atEnd();) {
        const size_t count = std::min(reader.remaining(), kGroupBytes);
        const uint32_t group = reader.bigEndian(count) << (kGroupBytes - count) * kByteBits;
        for (size_t digit = 0; digit < kGroupDigits; ++digit) {
            const uint32_t value = group >> (kGroupDigits - 1 - digit) * kDigitBits;
            put(digit <= count ? kAlphabet[value % kAlphabet.size()] : kPadding);
        }
        column += kGroupDigits;
        if (lineLength > 0 && (column >= lineLength || reader.atEnd())) {
            put('\r');
            put('\n');
            column = 0;
        }
    }
    return length;
}

bool TBase64_AppendEncoded(TStrWriter& writer, std::string_view source) {
    return TStrWriter_WriteWith(writer,
                                [source](char* room) { return TBase64_Encode(room, source); });
}

size_t TBase64_Decode(char* destination, std::string_view source) {
    size_t length = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    for (uint8_t byte : AsBytes(source.substr(0, source.find(kPadding)))) {
        if (kDigitValues[byte] == kNotADigit)
            continue;
        bits = bits << kDigitBits | kDigitValues[byte];
        bitCount += kDigitBits;
        if (bitCount < kByteBits)
            continue;
        bitCount -= kByteBits;
        if (destination)
            destination[length] = static_cast<char>(bits >> bitCount);
        ++length;
    }
    return length;
}
