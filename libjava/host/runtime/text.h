#pragma once
// String and memory routines under the natives. Texts are 8-bit and NUL-terminated unless a length
// is given.

#include <cstddef>
#include <cstdint>

/// 1 when the text is at least as long as the pattern and begins with it, ASCII letters compared
/// without case and other bytes exactly; 0 otherwise. An empty pattern matches any text.
int32_t cvStrEqualsIgnoreCase(const char* text, uint32_t textLength, const char* pattern,
                              uint32_t patternLength);
/// The length of a NUL-terminated text.
uint32_t cvStrLength(const char* text);
/// Writes the decimal text of `value`, without a NUL, to `destination` when there is one (it needs
/// room for 11 characters); answers the number of characters.
uint32_t cvIntToText(char* destination, int32_t value);
/// A new cvMalloc block holding the first `length` bytes of `source` (fewer when it ends earlier)
/// and a NUL; with no source, the empty text. Null when memory runs out.
[[nodiscard]] char* cvStrDupN(const char* source, uint32_t length);
/// Copies `count` bytes; the two ranges may overlap.
void cvMemCopy(void* destination, const void* source, size_t count);
/// Fills `count` bytes with `byte`.
void cvMemFill(void* destination, uint8_t byte, size_t count);
