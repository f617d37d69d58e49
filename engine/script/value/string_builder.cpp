#include "script/value/string_builder.h"

#include <algorithm>
#include <charconv>

#include "script/value/conversions.h"

namespace {

/// The room that a builder takes at its first append, which most strings that scripts build fit
/// in without growing it again.
constexpr size_t kFirstRoom = 64;

}  // namespace

void TJsStringBuilder_AppendBytes(TJsStringBuilder& builder, std::string_view bytes) {
    if (builder.buffer.capacity() == 0 &&
        !builder.buffer.reserve(std::max(bytes.size(), kFirstRoom)))
        builder.failed = true;
    builder.failed |=
        builder.buffer.size() + bytes.size() > kJsMaxStringLength || !builder.buffer.append(bytes);
}

void TJsStringBuilder_AppendChar(TJsStringBuilder& builder, char byte) {
    TJsStringBuilder_AppendBytes(builder, {&byte, 1});
}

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
    JsTextBuffer buffer;
    TJsStringBuilder_AppendBytes(builder, TJsValue_FormatText(buffer, value));
}

JsStringRef TJsStringBuilder_End(const TJsStringBuilder& builder) {
    return builder.failed ? JsStringRef{} : TJsString_New(builder.buffer.text());
}

void TJsStringBuilder_AppendInt(TJsStringBuilder& builder, int64_t number) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    TJsStringBuilder_AppendBytes(builder, {digits, static_cast<size_t>(written.ptr - digits)});
}
