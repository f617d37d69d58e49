/*
 * Prefix comparison, decimal conversion, bounded duplication and block copying for 8-bit texts.
 * The routines keep no state between calls: the one table they share is computed at compile time,
 * and only the duplicator allocates, leaving its block to the caller.
 */
#include "libjava/host/runtime/text.h"

#include <array>
#include <cstring>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

// Indexed by the byte taken as unsigned, so a char above 127 cannot give a negative index and maps
// to itself. 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'.
constexpr auto kFoldedCase = [] {
    std::array<uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<uint8_t>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    return table;
}();

constexpr uint32_t kDecimalBase = 10;
// The digits of the largest magnitude, 2147483648.
constexpr size_t kMaxDigits = 10;

}  // namespace

int32_t cvStrEqualsIgnoreCase(const char* text, uint32_t textLength, const char* pattern,
                              uint32_t patternLength) {
    if (textLength < patternLength)
        return 0;
    for (uint32_t i = 0; i < patternLength; ++i) {
        if (kFoldedCase[static_cast<uint8_t>(text[i])] !=
            kFoldedCase[static_cast<uint8_t>(pattern[i])])
            return 0;
    }
    return 1;
}

uint32_t cvStrLength(const char* text) {
    return static_cast<uint32_t>(std::strlen(text));
}

uint32_t cvIntToText(char* destination, int32_t value) {
    // The magnitude is taken unsigned, so the most negative value has one.
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char digits[kMaxDigits];
    uint32_t count = 0;
    // The digits come out lowest first and are written back in reverse. For -120 the buffer holds
    // 0, 2, 1 and the length is 3 + 1 = 4. Testing after the first round gives zero its one digit.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % kDecimalBase);
        magnitude /= kDecimalBase;
    } while (magnitude);
    const uint32_t length = count + (value < 0);
    if (destination) {
        char* next = destination;
        if (value < 0)
            *next++ = '-';
        while (count)
            *next++ = digits[--count];
    }
    return length;
}

char* cvStrDupN(const char* source, uint32_t length) {
    const size_t kept = source ? strnlen(source, length) : 0;
    // The block needs kept + 1 bytes and that size is passed as an int32_t, which a kept of
    // INT32_MAX would overflow.
    if (kept >= INT32_MAX)
        return nullptr;
    auto* copy = static_cast<char*>(cvMalloc(static_cast<int32_t>(kept + 1)));
    if (!copy)
        return nullptr;
    if (kept)
        std::memcpy(copy, source, kept);
    copy[kept] = '\0';
    return copy;
}

void cvMemCopy(void* destination, const void* source, size_t count) {
    if (count)
        std::memmove(destination, source, count);
}

void cvMemFill(void* destination, uint8_t byte, size_t count) {
    if (count)
        std::memset(destination, byte, count);
}
