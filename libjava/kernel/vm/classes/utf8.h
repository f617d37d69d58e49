#pragma once
// Modified UTF-8, as class files hold texts, and the hash of symbols and Strings.
//
// Chars 0x0001 to 0x007F take one byte, 0x0000 and 0x0080 to 0x07FF two (110xxxxx 10xxxxxx),
// 0x0800 to 0xFFFF three (1110xxxx 10xxxxxx 10xxxxxx). The hash is Java's String hash,
// s[0] x 31^(n-1) + ... + s[n-1] in 32-bit arithmetic, with every char taken as unsigned.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The number of chars in `bytes`: 0 when a lead byte is none of the three forms; a sequence cut
/// by the end ends the count. Continuation bytes are not checked.
uint32_t cvUtf8Length(std::string_view bytes);

/// The bytes that `count` chars take in modified UTF-8.
uint64_t cvUtf16Utf8Size(const char16_t* chars, size_t count);

/// Decodes `count` chars into `out`. Where a byte is no valid lead byte, or its sequence is cut by
/// the end, the previous char (0 at the start) is written again without advancing.
void cvUtf8ToUtf16(std::string_view bytes, char16_t* out, size_t count);

/// Encodes `count` chars into `out`, which holds cvUtf16Utf8Size bytes; 0x0000 becomes C0 80.
/// No terminator is written.
void cvUtf16ToUtf8(const char16_t* chars, char* out, size_t count);

/// The char at `cursor` of a NUL-terminated text, moving the cursor past it. An invalid lead
/// byte, or one whose sequence is cut by the terminator, is answered as it is and passed by one.
char16_t cvUtf8NextChar(const char*& cursor);

/// The char at char index `index` of a NUL-terminated text, or 0 past its end.
char16_t cvUtf8CharAt(const char* text, uint32_t index);

/// The hash of a text, checked from its last byte backwards: false when it is not well-formed
/// (a byte with its top bit set that does not end a two- or three-byte char).
[[nodiscard]] bool cvUtf8Hash(std::string_view bytes, uint32_t& hash);
[[nodiscard]] bool cvUtf8HashCStr(const char* text, uint32_t& hash);

/// The hash of UTF-16 chars; 0 for none.
uint32_t cvHashChars(const char16_t* chars, size_t count);

/// Standard UTF-8, as a host's command line and files hold text, in modified UTF-8: a char
/// beyond 0xFFFF becomes its two surrogates, and each ill-formed part (a byte that leads nothing,
/// a sequence cut short, an overlong form or a surrogate) becomes one U+FFFD.
std::string cvModifiedUtf8FromUtf8(std::string_view text);
