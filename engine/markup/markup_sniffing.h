// The content sniffer's two hooks that need the markup scanner. Each is given the first bytes of a
// body, and asks for more with `Undetected` or `Undecided`.
#pragma once

#include <string_view>

#include "net/resource/content_sniffer.h"

/// HTML or WML by the document type or the first start tag, else `Unknown`. Notes the encoding of
/// an XML declaration in the sniffer.
MimeType TMarkupSniff_DocumentType(TContentSniffer& sniffer, std::string_view bytes, bool final);

/// The charset of an XML declaration or a META element; `Unknown` for content that is no markup.
Charset TMarkupSniff_DeclaredCharset(TContentSniffer& sniffer, std::string_view bytes, bool final);

/// The same for bytes that are known to be markup.
Charset TMarkupSniff_FindCharset(std::string_view bytes, bool final);
/// What a META element with these attribute values declares, or `Unknown`.
Charset TMarkupSniff_MetaCharset(std::string_view httpEquiv, std::string_view content,
                                 std::string_view charset);
