// Emitters write a piece of text without a terminator and answer its length. With a null
// destination they only measure.
#pragma once

#include <cstdint>
#include <string_view>

/// Room for any 32-bit number in any base, with its sign.
inline constexpr size_t kMaxNumberText = 33;

size_t TStr_EmitInt(char* destination, int32_t value);
size_t TStr_EmitUInt(char* destination, uint32_t value);
/// Lower-case digits; nothing for a base outside 2..16.
size_t TStr_EmitUIntBase(char* destination, uint32_t value, int base);
/// A positive width pads in front, a negative one behind; an unprintable `pad` pads nothing.
size_t TStr_EmitUIntPadded(char* destination, uint32_t value, int base, char pad, int width);

size_t TStr_EmitChar(char* destination, char c);
/// One byte for a code below 256, else two with the high byte first.
size_t TStr_EmitMultiByteChar(char* destination, uint32_t code);
size_t TStr_EmitBytes(char* destination, std::string_view bytes);

enum class LetterCase { Lower, Upper };
size_t TStr_EmitCaseMapped(char* destination, std::string_view text, LetterCase to);

/// Escapes all but letters, digits and the URI marks.
size_t TStr_EmitPercentEncoded(char* destination, std::string_view text);
/// Drops a '%' that no two hexadecimal digits follow. May write over its own source.
size_t TStr_EmitPercentDecoded(char* destination, std::string_view text);
/// Makes each run of white space one space. Trimming a text of nothing else leaves one space.
size_t TStr_EmitCollapsedSpace(char* destination, std::string_view text, bool trim);
