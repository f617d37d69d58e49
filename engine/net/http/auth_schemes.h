// Basic and Digest authentication (RFC 2617): reading challenges and answering them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "net/http/auth_store.h"
#include "net/net_status.h"

/// Views into the value of a WWW-Authenticate or Proxy-Authenticate header.
struct THttpChallenge {
    AuthScheme scheme = AuthScheme::Basic;
    std::string_view parameters;
    std::string_view realm;
    bool stale = false;  ///< The Digest credentials were right, but the nonce is used up.
};

/// `Ok`, `UnknownAuthScheme` or `MissingRealm`.
NetStatus THttpAuth_ParseChallenge(std::string_view value, THttpChallenge& challenge);

/// `name` includes its '='. A quoted value comes without its quotes but with its backslashes.
std::optional<std::string_view> THttpAuth_GetParam(std::string_view parameters,
                                                   std::string_view name);
bool THttpAuth_ListContains(std::string_view list, std::string_view item);

/// An MD5 digest or a client nonce as lower-case hexadecimal digits.
struct THexDigest {
    std::array<char, 32> digits{};

    std::string_view text() const { return {digits.data(), digits.size()}; }
};

/// Nothing when the system has no randomness to give.
std::optional<THexDigest> THttpAuth_MakeClientNonce();

/// The request that Digest credentials vouch for.
struct THttpDigestRequest {
    std::string_view method;
    std::string_view uri;
    std::string_view clientNonce;
    std::string_view bodyDigest;  ///< In hexadecimal; when given, "auth-int" may be chosen.
};

/// The value of an Authorization header as a new string; null when out of memory.
[[nodiscard]] TStrHandle THttpAuth_BuildBasic(const THttpCredentials& credentials);
/// Also counts one more use of the nonce.
[[nodiscard]] TStrHandle THttpAuth_BuildDigest(THttpCredentials& credentials,
                                               const THttpDigestRequest& request);
[[nodiscard]] TStrHandle THttpAuthStore_BuildAuthorization(THttpAuthRealm& realm, AuthScheme scheme,
                                                           std::string_view method,
                                                           std::string_view uri);

/// Takes the "nextnonce" of an Authentication-Info value. False when out of memory.
[[nodiscard]] bool THttpAuth_UpdateNextNonce(THttpCredentials& credentials, std::string_view info);
