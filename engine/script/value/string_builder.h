#pragma once

#include <cstring>
#include <string_view>

#include "script/value/value.h"

/// Gathers the text of a new string: a short one in the builder itself, a longer one in the block
/// of the string, which the end hands over without copying. Running out of memory is remembered
/// and shows at the end, so the appends need no checks.
struct TJsStringBuilder {
    /// Most strings that scripts build fit here.
    static constexpr size_t kInlineRoom = 128;

    TJsStringBuilder() = default;
    TJsStringBuilder(const TJsStringBuilder&) = delete;
    TJsStringBuilder& operator=(const TJsStringBuilder&) = delete;

    char* chars = inlineRoom;  ///< The text, in `inlineRoom` or in the bytes of `string`.
    size_t size = 0;
    size_t room = kInlineRoom;
    JsStringRef string;  ///< Once the text has outgrown the builder.
    bool failed = false;
    char inlineRoom[kInlineRoom];
};

/// Appends what does not fit in the room. Private to the appends.
void TJsStringBuilder_AppendGrowing(TJsStringBuilder& builder, std::string_view bytes);

inline void TJsStringBuilder_AppendBytes(TJsStringBuilder& builder, std::string_view bytes) {
    // An empty text, whose bytes may be null, takes the slow way too.
    if (bytes.size() - 1 >= builder.room - builder.size) {
        TJsStringBuilder_AppendGrowing(builder, bytes);
        return;
    }
    std::memcpy(builder.chars + builder.size, bytes.data(), bytes.size());
    builder.size += bytes.size();
}

inline void TJsStringBuilder_AppendChar(TJsStringBuilder& builder, char byte) {
    if (builder.size == builder.room) {
        TJsStringBuilder_AppendGrowing(builder, {&byte, 1});
        return;
    }
    builder.chars[builder.size++] = byte;
}

/// The text so far.
inline std::string_view TJsStringBuilder_Text(const TJsStringBuilder& builder) {
    return {builder.chars, builder.size};
}

/// Drops the text so far, and keeps the room.
inline void TJsStringBuilder_Clear(TJsStringBuilder& builder) {
    builder.size = 0;
}

/// In decimal.
void TJsStringBuilder_AppendInt(TJsStringBuilder& builder, int64_t number);
/// One byte for a code below 256, else two with the high one first.
void TJsStringBuilder_AppendMultiByteChar(TJsStringBuilder& builder, uint16_t code);
/// The bytes that `TJsStringBuilder_AppendMultiByteChar` appends, in `bytes`.
std::string_view TJsString_MultiByteChar(uint16_t code, char (&bytes)[2]);
/// Two upper-case digits.
void TJsStringBuilder_AppendHexByte(TJsStringBuilder& builder, uint8_t byte);
/// The display text.
void TJsStringBuilder_AppendValue(TJsStringBuilder& builder, const TJsValue& value);

/// The string, or null when memory ran out on the way. The builder is left empty.
[[nodiscard]] JsStringRef TJsStringBuilder_End(TJsStringBuilder& builder);
