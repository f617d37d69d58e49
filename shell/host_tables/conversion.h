// Between the engine's 8-bit texts and the shell's own, which are UTF-8 and called wide.
#pragma once

#include <string>
#include <string_view>

#include "base/charset/charset.h"

struct TFrame;

/// An unknown character set means the default code page.
std::string Shell_MultiByteToWide(std::string_view bytes, Charset charset = Charset::Unknown);
std::string Shell_WideToMultiByte(std::string_view text, Charset charset = Charset::Unknown);
/// Whether the character set has every character of the shell's text, which Shell_WideToMultiByte
/// would otherwise turn into '?'.
bool Shell_CharsetHolds(std::string_view text, Charset charset = Charset::Unknown);

/// For URLs and file names: the default code page when that has all the characters, else UTF-8.
std::string Shell_WideToAddress(std::string_view text);
std::string Shell_AddressToWide(std::string_view bytes);

/// Whether the shell's own text begins with `prefix`, with case folded as the platform folds it.
bool Shell_StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

/// The character set in which the texts of the frame's document are kept. Null is allowed.
Charset Shell_GetTextCharset(const TFrame* frame);
