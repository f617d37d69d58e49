// Texts counted, cut and compared by characters. Invalid bytes are passed over and not counted; a
// character cut off by the end of the text ends it.
#pragma once

#include <string_view>

#include "base/charset/character.h"
#include "base/strings/str_emit.h"
#include "base/strings/text_cursor.h"

/// Calls `visit(const TCharsetChar&)` for each valid character until it answers false. Answers the
/// bytes walked, which do not include the character that was refused.
template <typename Visit>
size_t TCharset_WalkChars(Charset id, std::string_view text, Visit visit) {
    size_t walked = 0;
    while (walked < text.size()) {
        const TCharsetChar character = TCharset_DecodeChar(id, text.substr(walked));
        if (character.consumed == 0 || (character.valid() && !visit(character)))
            break;
        walked += character.consumed;
    }
    return walked;
}

/// Answers the bytes walked.
size_t TCharset_ScanText(std::string_view text, size_t& charCount, Charset id);
size_t TCharset_CountChars(std::string_view text, Charset id);

/// Both move what they skip into the cursor's token and answer its length.
size_t TCharset_SkipChars(TTextCursor& cursor, int64_t charCount, Charset id);
/// Stops before a character that would overshoot.
size_t TCharset_SkipCharBytes(TTextCursor& cursor, int64_t byteCount, Charset id);

/// Answers the bytes written. The destination may be the text itself, or null.
size_t TCharset_MapTextCase(char* destination, std::string_view text, Charset id, LetterCase to);

enum class TextCompare { Exact = 0, NoCase = 1, Prefix = 2, PrefixNoCase = 3 };

/// Negative, zero or positive. In the prefix modes zero means that `a` begins with `b`.
int TCharset_CompareText(std::string_view a, std::string_view b, Charset id, TextCompare mode);
