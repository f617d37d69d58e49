#pragma once

#include <string_view>

#include "base/vector.h"
#include "script/value/value.h"

/// Gathers the text of a new string. Running out of memory is remembered and shows at the end, so
/// the appends need no checks.
struct TJsStringBuilder {
    TByteBuffer buffer;
    bool failed = false;
};

void TJsStringBuilder_AppendBytes(TJsStringBuilder& builder, std::string_view bytes);
void TJsStringBuilder_AppendChar(TJsStringBuilder& builder, char byte);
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

/// The string, or null when memory ran out on the way.
[[nodiscard]] JsStringRef TJsStringBuilder_End(const TJsStringBuilder& builder);
