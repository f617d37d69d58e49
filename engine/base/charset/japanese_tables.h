// What the engine knows about Japanese characters beyond their encodings.
#pragma once

#include <cstdint>
#include <optional>

#include "base/charset/character.h"

/// Codes below 0x100 are single bytes. Beside JIS X 0201 and JIS X 0208 this direction knows the
/// extensions of code page 932.
std::optional<uint16_t> TCharset_UnicodeToSjisCode(char32_t codePoint);
std::optional<char32_t> TCharset_SjisCodeToUnicode(uint16_t code);

/// Rewrites full-width letters, digits, symbols and katakana of a Shift_JIS or EUC-JP text in their
/// half-width forms. A null destination only measures. Shift_JIS never grows, so it may be
/// rewritten in place.
TConversion TCharset_TextToHalfWidth(char* destination, std::string_view source, Charset id);

enum class LineBreakClass { Free = 0, NotAtLineStart = 1, NotAtLineEnd = 2 };

LineBreakClass TCharset_SjisLineBreakClass(uint8_t lead, uint8_t trail);
