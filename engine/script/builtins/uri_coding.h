// The text work of escape, unescape and the URI functions, in the document's charset.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "script/value/string.h"

enum class JsUriStatus : uint8_t { Done, Malformed, OutOfMemory };

/// Which one-byte characters a function keeps as they are.
enum class JsUriSet : uint8_t {
    Unreserved,           ///< encodeURI: also the reserved characters and "#".
    UnreservedComponent,  ///< encodeURIComponent.
    Reserved,             ///< decodeURI leaves their escapes alone.
    None,                 ///< decodeURIComponent.
};

/// Null when memory runs out.
[[nodiscard]] JsStringRef TJsText_Escape(std::string_view text, Charset charset);
[[nodiscard]] JsStringRef TJsText_Unescape(std::string_view text, Charset charset);

/// Malformed: a character that is none of the charset, or that UTF-8 cannot hold.
JsUriStatus TJsText_EncodeUri(std::string_view text, Charset charset, JsUriSet keep,
                              JsStringRef& result);
/// Malformed: a bad escape, or one that is no UTF-8 sequence in its shortest form.
JsUriStatus TJsText_DecodeUri(std::string_view text, Charset charset, JsUriSet reserved,
                              JsStringRef& result);
