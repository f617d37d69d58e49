// The values of the Content-Type and Cache-Control headers, from responses and META elements.
#pragma once

#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "net/mime_types.h"

struct TContentType {
    MimeType type = MimeType::Unknown;
    Charset charset = Charset::Unknown;
};

TContentType TMime_ParseContentType(const TMimeTypes& types, std::string_view value);

struct TCacheControl {
    std::optional<int32_t> maxAge;  ///< In seconds.
    bool noCache = false;
    bool noStore = false;
    bool mustRevalidate = false;
};

TCacheControl TMime_ParseCacheControl(std::string_view value);

/// Takes the next item of a comma-separated list from its front, trimmed. A comma inside a quoted
/// string separates nothing.
std::string_view TMime_NextListItem(std::string_view& list);
