#include "libjava/kernel/vm/classes/utf8.h"

namespace {

constexpr uint32_t kHashMultiplier = 31;

// The three forms of a lead byte and the continuation byte, as (mask, value) pairs.
constexpr uint8_t kOneByteMask = 0x80, kOneByteValue = 0x00;
constexpr uint8_t kTwoByteMask = 0xE0, kTwoByteValue = 0xC0;
constexpr uint8_t kThreeByteMask = 0xF0, kThreeByteValue = 0xE0;
constexpr uint8_t kContinuationMask = 0xC0, kContinuationValue = 0x80;
constexpr uint8_t kContinuationBits = 0x3F;
constexpr uint8_t kTwoByteLeadBits = 0x1F;
constexpr uint8_t kThreeByteLeadBits = 0x0F;
// Each continuation byte carries six bits of the char.
constexpr unsigned kContinuationShift = 6;
constexpr char16_t kLastOneByteChar = 0x7F;
constexpr char16_t kLastTwoByteChar = 0x7FF;

bool Is(uint8_t byte, uint8_t mask, uint8_t value) {
    return (byte & mask) == value;
}

// Bytes of the sequence that a lead byte starts; 0 for no valid lead byte.
int SequenceLength(uint8_t lead) {
    if (Is(lead, kOneByteMask, kOneByteValue))
        return 1;
    if (Is(lead, kTwoByteMask, kTwoByteValue))
        return 2;
    if (Is(lead, kThreeByteMask, kThreeByteValue))
        return 3;
    return 0;
}

char16_t Decode(const uint8_t* bytes, int length) {
    switch (length) {
    case 2:
        return static_cast<char16_t>(((bytes[0] & kTwoByteLeadBits) << kContinuationShift) |
                                     (bytes[1] & kContinuationBits));
    case 3:
        return static_cast<char16_t>(((bytes[0] & kThreeByteLeadBits) << (2 * kContinuationShift)) |
                                     ((bytes[1] & kContinuationBits) << kContinuationShift) |
                                     (bytes[2] & kContinuationBits));
    default: return bytes[0];
    }
}

int EncodedLength(char16_t c) {
    if (c != 0 && c <= kLastOneByteChar)
        return 1;
    return c <= kLastTwoByteChar ? 2 : 3;
}

const uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace

uint32_t cvUtf8Length(std::string_view text) {
    const uint8_t* bytes = Bytes(text);
    size_t at = 0;
    uint32_t chars = 0;
    while (at < text.size()) {
        int length = SequenceLength(bytes[at]);
        if (length == 0)
            return 0;
        if (text.size() - at < static_cast<size_t>(length))
            break;
        at += length;
        chars++;
    }
    return chars;
}

uint64_t cvUtf16Utf8Size(const char16_t* chars, size_t count) {
    uint64_t bytes = 0;
    for (size_t i = 0; i < count; i++)
        bytes += EncodedLength(chars[i]);
    return bytes;
}

void cvUtf8ToUtf16(std::string_view text, char16_t* out, size_t count) {
    const uint8_t* bytes = Bytes(text);
    size_t at = 0;
    char16_t previous = 0;
    for (size_t i = 0; i < count; i++) {
        int length = at < text.size() ? SequenceLength(bytes[at]) : 0;
        if (length > 0 && text.size() - at >= static_cast<size_t>(length)) {
            previous = Decode(bytes + at, length);
            at += length;
        }
        out[i] = previous;
    }
}

void cvUtf16ToUtf8(const char16_t* chars, char* out, size_t count) {
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    for (size_t i = 0; i < count; i++) {
        char16_t c = chars[i];
        switch (EncodedLength(c)) {
        case 1: *bytes++ = static_cast<uint8_t>(c); break;
        case 2:
            *bytes++ = static_cast<uint8_t>(kTwoByteValue | (c >> kContinuationShift));
            *bytes++ = static_cast<uint8_t>(kContinuationValue | (c & kContinuationBits));
            break;
        default:
            *bytes++ = static_cast<uint8_t>(kThreeByteValue | (c >> (2 * kContinuationShift)));
            *bytes++ = static_cast<uint8_t>(kContinuationValue |
                                            ((c >> kContinuationShift) & kContinuationBits));
            *bytes++ = static_cast<uint8_t>(kContinuationValue | (c & kContinuationBits));
            break;
        }
    }
}

char16_t cvUtf8NextChar(const char*& cursor) {
    auto* bytes = reinterpret_cast<const uint8_t*>(cursor);
    int length = SequenceLength(bytes[0]);
    for (int i = 1; i < length; i++) {
        if (bytes[i] == 0)
            length = 0;
    }
    if (length <= 1) {
        cursor++;
        return bytes[0];
    }
    cursor += length;
    return Decode(bytes, length);
}

char16_t cvUtf8CharAt(const char* text, uint32_t index) {
    for (uint32_t i = 0; i < index && *text; i++)
        cvUtf8NextChar(text);
    return *text ? cvUtf8NextChar(text) : 0;
}

bool cvUtf8Hash(std::string_view text, uint32_t& hash) {
    const uint8_t* bytes = Bytes(text);
    uint32_t sum = 0;
    uint32_t power = 1;
    size_t at = text.size();
    while (at > 0) {
        size_t last = --at;
        int length = 1;
        if (!Is(bytes[last], kOneByteMask, kOneByteValue)) {
            if (!Is(bytes[last], kContinuationMask, kContinuationValue) || at == 0)
                return false;
            uint8_t before = bytes[--at];
            if (Is(before, kTwoByteMask, kTwoByteValue)) {
                length = 2;
            } else if (Is(before, kContinuationMask, kContinuationValue) && at > 0 &&
                       Is(bytes[at - 1], kThreeByteMask, kThreeByteValue)) {
                --at;
                length = 3;
            } else {
                return false;
            }
        }
        sum += Decode(bytes + at, length) * power;
        power *= kHashMultiplier;
    }
    hash = sum;
    return true;
}

bool cvUtf8HashCStr(const char* text, uint32_t& hash) {
    return cvUtf8Hash(std::string_view{text}, hash);
}

uint32_t cvHashChars(const char16_t* chars, size_t count) {
    uint32_t hash = 0;
    for (size_t i = 0; i < count; i++)
        hash = hash * kHashMultiplier + chars[i];
    return hash;
}

namespace {

constexpr char16_t kReplacementChar = 0xFFFD;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr char16_t kHighSurrogateBase = 0xD800;
constexpr char16_t kLowSurrogateBase = 0xDC00;
constexpr unsigned kSurrogateBits = 10;
constexpr uint32_t kLowSurrogateMask = 0x3FF;
constexpr uint8_t kFourByteLeadBits = 0x07;

// The well-formed sequences of standard UTF-8 (Unicode 15.0, table 3-7): the bytes of a lead
// and the range that its first continuation byte must fall in; the others are 80 to BF.
struct LeadRow {
    uint8_t first, last;
    int length;
    uint8_t secondLow, secondHigh;
};
constexpr LeadRow kLeadRows[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};
constexpr uint8_t kContinuationLow = 0x80, kContinuationHigh = 0xBF;

const LeadRow* RowOf(uint8_t lead) {
    for (const LeadRow& row : kLeadRows) {
        if (lead >= row.first && lead <= row.last)
            return &row;
    }
    return nullptr;
}

// The code point at `at`, moving `at` past it, or past the ill-formed part as a whole.
uint32_t NextCodePoint(const uint8_t* bytes, size_t size, size_t& at) {
    const uint8_t lead = bytes[at++];
    if (lead <= kLastOneByteChar)
        return lead;
    const LeadRow* row = RowOf(lead);
    if (!row)
        return kReplacementChar;
    const uint8_t leadBits = row->length == 2   ? kTwoByteLeadBits
                             : row->length == 3 ? kThreeByteLeadBits
                                                : kFourByteLeadBits;
    uint32_t code = lead & leadBits;
    for (int i = 1; i < row->length; i++) {
        const uint8_t low = i == 1 ? row->secondLow : kContinuationLow;
        const uint8_t high = i == 1 ? row->secondHigh : kContinuationHigh;
        if (at >= size || bytes[at] < low || bytes[at] > high)
            return kReplacementChar;
        code = (code << kContinuationShift) | (bytes[at++] & kContinuationBits);
    }
    return code;
}

}  // namespace

std::string cvModifiedUtf8FromUtf8(std::string_view text) {
    std::u16string chars;
    const uint8_t* bytes = Bytes(text);
    for (size_t at = 0; at < text.size();) {
        const uint32_t code = NextCodePoint(bytes, text.size(), at);
        if (code < kFirstSupplementary) {
            chars.push_back(static_cast<char16_t>(code));
            continue;
        }
        const uint32_t offset = code - kFirstSupplementary;
        chars.push_back(static_cast<char16_t>(kHighSurrogateBase + (offset >> kSurrogateBits)));
        chars.push_back(static_cast<char16_t>(kLowSurrogateBase + (offset & kLowSurrogateMask)));
    }
    std::string out(cvUtf16Utf8Size(chars.data(), chars.size()), '\0');
    cvUtf16ToUtf8(chars.data(), out.data(), chars.size());
    return out;
}
