#include "script/builtins/characters.h"

#include "base/char_class.h"
#include "base/charset/character.h"

size_t JsCharRule_Count(JsCharRule rule, std::string_view text) {
    if (!rule.hasTwoByteChars())
        return text.size();
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset = JsCharRule_Next(rule, text, offset))
        ++count;
    return count;
}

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
    const char bytes[2] = {static_cast<char>(code >> kJsBitsPerByte),
                           static_cast<char>(code & kJsByteMask)};
    TCharsetChar character = TCharset_DecodeChar(charset, {bytes, 2});
    if (character.length != 2)
        return code;
    map(character);
    return character.length == 2 ? character.code() : code;
}

}  // namespace

int32_t JsChar_ToLower(int32_t code, Charset charset) {
    return MapCase(code, charset, TCharsetChar_ToLower, TCharLowerTable);
}

int32_t JsChar_ToUpper(int32_t code, Charset charset) {
    return MapCase(code, charset, TCharsetChar_ToUpper, TCharUpperTable);
}
