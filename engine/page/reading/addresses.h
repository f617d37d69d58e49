// Recognising web and mail addresses in plain text.
#pragma once

#include <optional>
#include <string_view>

#include "base/charset/charset.h"

struct TFoundAddress {
    std::string_view before;
    std::string_view address;
    std::string_view after;
    std::string_view impliedScheme;  ///< what makes a URL of the address; empty when it is one
};

/// Cuts `text` at its first address. No address holds white space.
std::optional<TFoundAddress> TText_FindAddress(std::string_view text, Charset charset);
