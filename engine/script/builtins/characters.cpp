/*
 * Walks text whose characters take one or two bytes, maps the case of character codes, and keeps a
 * sparse index of character offsets on a string. Counting and skipping step from the start of the
 * text, unless the rule has no two-byte characters, when bytes and characters agree.
 */
#include "script/builtins/characters.h"

#include <new>

#include "base/charset/character.h"
#include "base/memory.h"
#include "base/strings/char_class.h"
#include "script/builtins/string_text.h"

size_t JsCharRule_Count(JsCharRule rule, std::string_view text) {
    if (!rule.hasTwoByteChars())
        return text.size();
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset = JsCharRule_Next(rule, text, offset))
        ++count;
    return count;
}

// Answers a byte offset, held to the end of the text: skipping 5 characters of a 3-byte text gives
// 3.
size_t JsCharRule_Skip(JsCharRule rule, std::string_view text, size_t count) {
    if (!rule.hasTwoByteChars())
        return count < text.size() ? count : text.size();
    size_t offset = 0;
    for (; count > 0 && offset < text.size(); --count)
        offset = JsCharRule_Next(rule, text, offset);
    return offset;
}

namespace {

int32_t MapCase(int32_t code, Charset charset, void (*map)(TCharsetChar&),
                const std::array<uint8_t, 256>& table) {
    if (code < 0)
        return code;
    if (code < kJsFirstTwoByteCode)
        return table[static_cast<uint8_t>(code)];
    // The high byte is the first in the text: 0x8341 becomes 0x83, 0x41.
    const char bytes[2] = {static_cast<char>(code >> kJsBitsPerByte),
                           static_cast<char>(code & kJsByteMask)};
    TCharsetChar character = TCharset_DecodeChar(charset, {bytes, 2});
    if (character.length != 2)
        return code;
    map(character);
    // A mapping that is no longer two bytes long is dropped and the code kept.
    return character.length == 2 ? character.code() : code;
}

}  // namespace

int32_t TCharset_CharToLower(int32_t code, Charset charset) {
    return MapCase(code, charset, TCharsetChar_ToLower, TCharLowerTable);
}

int32_t TCharset_CharToUpper(int32_t code, Charset charset) {
    return MapCase(code, charset, TCharsetChar_ToUpper, TCharUpperTable);
}

const JsCharIndex* JsCharIndex_Of(TJsString& string, JsCharRule rule, Charset charset) {
    const std::string_view text = string.text();
    if (text.size() < JsCharIndex::kMinLength)
        return nullptr;
    // Only the charset is compared, so `rule` has to be the one that goes with it.
    if (string.charIndex && string.charIndex->charset == charset)
        return string.charIndex;
    // A stride of characters takes at least a stride of bytes.
    const size_t entries = text.size() / JsCharIndex::kStride + 1;
    // One block holds the header and, right behind it, the offsets; the single free below releases
    // both.
    void* block = TMem_Alloc(sizeof(JsCharIndex) + entries * sizeof(uint32_t));
    if (!block)
        return nullptr;
    auto* index = new (block) JsCharIndex{charset, 0, 0};
    auto* offsets = reinterpret_cast<uint32_t*>(index + 1);
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset = JsCharRule_Next(rule, text, offset)) {
        // Entry k is the byte offset of character k * kStride.
        if (count % JsCharIndex::kStride == 0)
            offsets[index->entries++] = static_cast<uint32_t>(offset);
        ++count;
    }
    index->charCount = static_cast<uint32_t>(count);
    // The old index goes only now, so a failed allocation leaves it attached; pointers to it end
    // here.
    TMem_Free(string.charIndex);
    string.charIndex = index;
    return index;
}
