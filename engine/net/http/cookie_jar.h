// The cookies that servers and scripts have set.
#pragma once

#include <string_view>

#include "base/containers/list.h"
#include "base/dates/date.h"
#include "base/flags.h"
#include "base/status.h"
#include "base/strings/str_handle.h"

/// The cookie file holds these bits.
enum class CookieFlag : uint32_t { Persistent = 0x1, Secure = 0x2 };

struct TCookie {
    ScopedStr domain;
    ScopedStr path;
    ScopedStr name;
    ScopedStr value;
    TDate expires;  ///< Of a persistent cookie.
    Flags<CookieFlag> flags;
};

struct CookieLimits {
    int32_t total = 1000;
    int32_t perDomain = 10;
    int32_t bytes = 4096;  ///< Of name and value together.
};

/// Cookies of all sites, the least recently set or sent first. Owned by the HTTP context.
struct TCookieJar {
    TList<TCookie> cookies;
    CookieLimits limits;
};

/// The cookies already there are not trimmed.
void TCookieJar_SetLimits(TCookieJar& jar, CookieLimits limits);
void TCookieJar_Clear(TCookieJar& jar);

/// Stores one Set-Cookie value received from `url`, evicting the oldest cookie when full. A
/// refused cookie (`BadArgument`) leaves the jar as it was.
Status TCookieJar_SetCookie(TCookieJar& jar, std::string_view url, std::string_view header);
/// The value of the Cookie header as a new string; null when no cookie applies or memory runs out.
[[nodiscard]] TStrHandle TCookieJar_BuildHeader(TCookieJar& jar, std::string_view url, bool secure);

/// The persistent cookies as the text of the cookie file; null when out of memory.
[[nodiscard]] TStrHandle TCookieJar_Save(const TCookieJar& jar);
/// Adds the cookies of such a text. False at the first bad line; those before it stay.
bool TCookieJar_Load(TCookieJar& jar, std::string_view text);
