/*
 * Counts, skips, case-maps and compares the characters of whole texts, built on the decoding of
 * single characters. The functions advance by each character's `consumed` count, which also
 * carries them over invalid bytes, and stop where it is 0, at the end of the text or at a
 * character cut off by it.
 */
#include "base/charset/charset_text.h"

#include "base/strings/emitter.h"

namespace {

// Spends `amount` on whole characters, at the price that `measure` sets; invalid bytes cost
// nothing. With 3 bytes to spend on two-byte characters, the first leaves 1 and the second would
// leave -1, so only 2 bytes are skipped.
template <typename Measure>
size_t TCharset_SkipCharsEx(TTextCursor& cursor, int64_t amount, Charset id, Measure measure) {
    size_t skipped = 0;
    while (amount > 0) {
        const TCharsetChar character = TCharset_DecodeChar(id, cursor.rest.substr(skipped));
        amount -= character.valid() ? measure(character) : 0;
        if (character.consumed == 0 || amount < 0)
            break;
        skipped += character.consumed;
    }
    // Both parts are cut from the old `rest` before the assignment replaces it.
    cursor = {cursor.rest.substr(skipped), cursor.rest.substr(0, skipped)};
    return skipped;
}

}  // namespace

size_t TCharset_ScanText(std::string_view text, size_t& charCount, Charset id) {
    charCount = 0;
    // The count is raised before it is tested, so the callback answers true for every character.
    return TCharset_WalkChars(id, text, [&](const TCharsetChar&) { return ++charCount > 0; });
}

size_t TCharset_CountChars(std::string_view text, Charset id) {
    size_t count = 0;
    TCharset_ScanText(text, count, id);
    return count;
}

size_t TCharset_SkipChars(TTextCursor& cursor, int64_t charCount, Charset id) {
    return TCharset_SkipCharsEx(cursor, charCount, id, [](const TCharsetChar&) { return 1; });
}

size_t TCharset_SkipCharBytes(TTextCursor& cursor, int64_t byteCount, Charset id) {
    return TCharset_SkipCharsEx(cursor, byteCount, id,
                                [](const TCharsetChar& each) { return each.length; });
}

size_t TCharset_MapTextCase(char* destination, std::string_view text, Charset id, LetterCase to) {
    Emitter out{destination};
    TCharset_WalkChars(id, text, [&](TCharsetChar character) {
        (to == LetterCase::Upper ? TCharsetChar_ToUpper : TCharsetChar_ToLower)(character);
        out.put(character.text());
        return true;
    });
    return out.count();
}

int TCharset_CompareText(std::string_view a, std::string_view b, Charset id, TextCompare mode) {
    const bool noCase = mode == TextCompare::NoCase || mode == TextCompare::PrefixNoCase;
    const bool prefix = mode == TextCompare::Prefix || mode == TextCompare::PrefixNoCase;
    for (;;) {
        TCharsetChar charA = TCharset_DecodeChar(id, a);
        TCharsetChar charB = TCharset_DecodeChar(id, b);
        // One text has run out, so the remaining bytes decide. In prefix mode "abc" against "ab"
        // leaves "c" cut to nothing against nothing, which is equal; otherwise the longer text is
        // greater.
        if (charA.consumed == 0 || charB.consumed == 0)
            return (prefix ? a.substr(0, b.size()) : a).compare(b);
        // Folded here to lower case because `TCharsetChar_Compare` folds to upper: '_' (0x5F)
        // sorts before 'a' (0x61) but would sort after 'A' (0x41).
        if (noCase && charA.valid() && charB.valid()) {
            TCharsetChar_ToLower(charA);
            TCharsetChar_ToLower(charB);
        }
        // If either side is invalid, the raw bytes are compared, so identical invalid bytes count
        // as equal and the walk goes on.
        const int difference =
            charA.valid() && charB.valid()
                ? TCharsetChar_Compare(charA, charB, false)
                : a.substr(0, charA.consumed).compare(b.substr(0, charB.consumed));
        if (difference != 0)
            return difference;
        a.remove_prefix(charA.consumed);
        b.remove_prefix(charB.consumed);
    }
}
