/*
 * Gathers bytes in the builder's inline room and, once they outgrow it, in the block of an
 * unfilled string that grows by at least doubling. The inline appends of the header come here only
 * for what does not fit, or for empty text. A failure sets a flag that the end turns into a null
 * string. The end trims or keeps the spare room, hands the string over and leaves the builder
 * ready for another text.
 */
#include "script/value/string_builder.h"

#include <algorithm>
#include <charconv>

#include "script/value/conversions.h"

namespace {

/// Spare room that the end leaves to a string rather than move it into a block of its size: a
/// little, or a small share of the text.
constexpr size_t kSpareRoomKept = 16;
constexpr size_t kSpareShareKept = 8;

// Does not drop `builder.string`, so the caller must have taken it first.
void ResetToInlineRoom(TJsStringBuilder& builder) {
    builder.chars = builder.inlineRoom;
    builder.size = 0;
    builder.room = TJsStringBuilder::kInlineRoom;
    builder.failed = false;
}

}  // namespace

// The room doubles, which keeps a long text linear.
void TJsStringBuilder_AppendGrowing(TJsStringBuilder& builder, std::string_view bytes) {
    // Returning early for an empty text keeps a null pointer from reaching `memcpy`.
    if (bytes.empty() || builder.failed)
        return;
    const size_t need = builder.size + bytes.size();
    if (need > kJsMaxStringLength) {
        builder.failed = true;
        return;
    }
    if (need > builder.room) {
        // With 120 bytes held, 20 more need 140 and get 256; 500 more need 620 and get just that.
        const size_t grown = std::min(kJsMaxStringLength, std::max(need, builder.room * 2));
        if (builder.string) {
            if (!TJsString_ResizeUnfilled(builder.string, grown)) {
                builder.failed = true;
                return;
            }
        } else {
            builder.string = TJsString_NewUnfilled(grown);
            if (!builder.string) {
                builder.failed = true;
                return;
            }
            // Only the first move out of the builder copies by hand; later resizes carry the bytes
            // along.
            std::memcpy(builder.string->chars, builder.inlineRoom, builder.size);
        }
        // A resize may move the block, so `chars` is read anew. For the same reason `bytes` must
        // not view the builder's own text.
        builder.chars = builder.string->chars;
        builder.room = grown;
    }
    std::memcpy(builder.chars + builder.size, bytes.data(), bytes.size());
    builder.size = need;
}

// 0x41 gives the one byte 0x41, 0x82A0 gives 0x82 then 0xA0. The view points into the caller's
// array and lasts no longer than it.
std::string_view TJsString_MultiByteChar(uint16_t code, char (&bytes)[2]) {
    constexpr uint16_t kSingleByteLimit = 0x100;
    const auto low = static_cast<char>(code & 0xff);
    if (code < kSingleByteLimit) {
        bytes[0] = low;
        return {bytes, 1};
    }
    bytes[0] = static_cast<char>(code >> 8);
    bytes[1] = low;
    return {bytes, 2};
}

void TJsStringBuilder_AppendMultiByteChar(TJsStringBuilder& builder, uint16_t code) {
    char bytes[2];
    TJsStringBuilder_AppendBytes(builder, TJsString_MultiByteChar(code, bytes));
}

void TJsStringBuilder_AppendHexByte(TJsStringBuilder& builder, uint8_t byte) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    const char digits[] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
    TJsStringBuilder_AppendBytes(builder, {digits, sizeof digits});
}

void TJsStringBuilder_AppendValue(TJsStringBuilder& builder, const TJsValue& value) {
    if (value.isString()) {
        TJsStringBuilder_AppendBytes(builder, value.string().text());
        return;
    }
    JsTextBuffer buffer;
    TJsStringBuilder_AppendBytes(builder, TJsValue_FormatText(buffer, value));
}

JsStringRef TJsStringBuilder_End(TJsStringBuilder& builder) {
    JsStringRef string = std::move(builder.string);
    const bool failed = builder.failed;
    // Taken before the reset, which zeroes the size but leaves the inline bytes in place for the
    // copy below.
    const std::string_view text = TJsStringBuilder_Text(builder);
    ResetToInlineRoom(builder);
    if (failed)
        return {};
    if (!string)
        return TJsString_New(text);
    // The string's length is still the whole room. With a room of 1024, a text of 1000 leaves 24
    // spare, within 1000 / 8 = 125, and stays; one of 600 leaves 424, above 75, and is resized.
    const size_t spare = string->length - text.size();
    // Without a block of its size the string keeps its room.
    if (spare <= std::max(kSpareRoomKept, text.size() / kSpareShareKept) ||
        !TJsString_ResizeUnfilled(string, text.size()))
        string->length = static_cast<uint32_t>(text.size());
    return string;
}

void TJsStringBuilder_AppendInt(TJsStringBuilder& builder, int64_t number) {
    // The longest 64-bit number takes 20 characters with its sign, so the conversion cannot run
    // out of room.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    TJsStringBuilder_AppendBytes(builder, {digits, static_cast<size_t>(written.ptr - digits)});
}
