#pragma once

#include <string_view>

#include "net/http/http_names.h"
#include "net/url.h"

/// What makes two requests the same, for sharing a load and for the cache. It owns nothing.
struct TResourceKey {
    TUrl url = nullptr;
    HttpMethod method = HttpMethod::Get;
    std::string_view requestBody;  ///< Counts only for POST.
};

/// The half of a `THash`'s traits that all tables keyed by requests have in common.
struct TResourceKeyTraits {
    static uint32_t Hash(const TResourceKey& key) { return TAtom_Hash(key.url); }
    static bool Equal(const TResourceKey& a, const TResourceKey& b) {
        return a.url == b.url && a.method == b.method &&
               (a.method != HttpMethod::Post || a.requestBody == b.requestBody);
    }
};
