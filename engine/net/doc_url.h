// Turning text that a user, a page or a script gave into a URL.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/status.h"
#include "net/url.h"

/// Trims the text, converts it to the character set in which the document encodes its URLs
/// (`documentCharset`, Charset::Unknown where there is no document or its charset is not yet
/// fixed), escapes what a URL cannot carry and resolves it against `base`, which may be null.
[[nodiscard]] Status TDocUrl_Resolve(TUrl base, std::string_view text, Charset textCharset,
                                     const TUrlSchemeTable& schemes, Charset documentCharset,
                                     ScopedAtom& result);
