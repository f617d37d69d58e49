// Base64 (RFC 4648).
#pragma once

#include <string_view>

#include "base/strings/str_writer.h"

/// Answers the length; a null destination only measures. With a `lineLength`, which is a multiple
/// of 4, every line ends in CR LF, the last one too.
size_t TBase64_Encode(char* destination, std::string_view source, size_t lineLength = 0);
bool TBase64_AppendEncoded(TStrWriter& writer, std::string_view source);

/// Skips bytes outside the alphabet and stops at '='. A null destination only measures.
size_t TBase64_Decode(char* destination, std::string_view source);
