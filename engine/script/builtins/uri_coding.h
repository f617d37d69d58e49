// The text work of escape, unescape and the URI functions, in the document's charset.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "script/value/string.h"

enum class JsUriStatus : uint8_t { Done, Malformed, OutOfMemory };

/// Which one-byte characters the URI functions keep as they are, or leave escaped.
using JsUriPredicate = bool (*)(uint8_t byte);

/// encodeURI keeps these: letters, digits, the marks, the reserved characters and "#".
bool TJsUri_IsUnreserved(uint8_t byte);
/// encodeURIComponent keeps letters, digits and the marks.
bool TJsUri_IsUnreservedComponent(uint8_t byte);
/// decodeURI leaves the escapes of the reserved characters and "#" as they are.
bool TJsUri_IsReserved(uint8_t byte);
/// decodeURIComponent decodes every escape.
bool TJsUri_IsReservedNone(uint8_t byte);
/// escape keeps letters, digits and "@*_+-./".
bool TJsText_IsEscapeSafe(uint8_t byte);

/// Null when memory runs out.
[[nodiscard]] JsStringRef TJsText_Escape(std::string_view text, Charset charset);
[[nodiscard]] JsStringRef TJsText_Unescape(std::string_view text, Charset charset);

/// Malformed: a character that is none of the charset, or that UTF-8 cannot hold.
JsUriStatus TJsText_EncodeUri(std::string_view text, Charset charset, JsUriPredicate keep,
                              JsStringRef& result);
/// Malformed: a bad escape, or one that is no UTF-8 sequence in its shortest form.
JsUriStatus TJsText_DecodeUri(std::string_view text, Charset charset, JsUriPredicate reserved,
                              JsStringRef& result);
