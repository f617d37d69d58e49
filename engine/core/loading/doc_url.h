// Turning text that a user, a page or a script gave into a URL.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/status.h"
#include "net/url.h"

struct TFrame;

/// Trims the text, converts it to the character set in which `frame`'s document encodes URLs,
/// escapes what a URL cannot carry and resolves it against `base`. Both `base` and `frame` may be
/// null.
[[nodiscard]] Status TDocUrl_Resolve(TUrl base, std::string_view text, Charset textCharset,
                                     const TUrlSchemeTable& schemes, const TFrame* frame,
                                     ScopedAtom& result);
