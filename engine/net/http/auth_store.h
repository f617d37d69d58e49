// The names and passwords that the user has given, by server, realm and folder.
#pragma once

#include <string_view>

#include "base/containers/list.h"
#include "net/url.h"

/// The host sees these numbers.
enum class AuthScheme : int32_t { Basic = 0, Digest = 1 };

enum class AuthParty { Server, SecureServer, Proxy };

/// Whom credentials are for. They go to nobody else. It owns nothing.
struct THttpAuthScope {
    AuthParty party = AuthParty::Server;
    std::string_view host;
    int32_t port = 0;
    std::string_view folder;  ///< Empty for a proxy.
};

struct THttpCredentials {
    ScopedStr user;
    ScopedStr password;
    ScopedStr realm;
    ScopedStr challenge;  ///< The parameters of the Digest challenge that is being answered.
    ScopedStr nextNonce;
    uint32_t nonceCount = 1;
};

/// A folder, and all below it, that a realm is known to guard.
struct THttpAuthPath {
    AuthScheme scheme = AuthScheme::Basic;
    ScopedStr folder;
};

/// Never used twice, so that a request can name a realm that may be gone when its answer comes.
enum class AuthRealmId : uint32_t { None = 0 };

struct THttpAuthRealm {
    AuthRealmId id = AuthRealmId::None;
    THttpCredentials credentials;
    TList<THttpAuthPath> paths;
};

struct THttpAuthServer {
    AuthParty party = AuthParty::Server;
    ScopedStr host;
    int32_t port = 0;
    TList<THttpAuthRealm> realms;
};

struct THttpAuthStore {
    TList<THttpAuthServer> servers;  ///< The most recently used first.
    int32_t maxServers = 5;
    uint32_t realmsMade = 0;
};

/// What is to be stored. The texts are copied.
struct THttpLogin {
    AuthScheme scheme = AuthScheme::Basic;
    std::string_view realm;
    std::string_view challenge;
    std::string_view user;
    std::string_view password;
};

/// A realm that is already known keeps its user and password, and takes the new challenge and
/// folder. False when out of memory, with nothing added.
[[nodiscard]] bool THttpAuthStore_Store(THttpAuthStore& store, const THttpAuthScope& scope,
                                        const THttpLogin& login);

/// A match is moved to the front. Each answers null when there is none.
THttpAuthServer* THttpAuthStore_FindServer(THttpAuthStore& store, const THttpAuthScope& scope);
THttpAuthRealm* THttpAuthStore_LookupByRealm(THttpAuthStore& store, const THttpAuthScope& scope,
                                             std::string_view realm);
/// The realm that guards the scope's folder, and the scheme with which it does.
THttpAuthRealm* THttpAuthStore_LookupByPath(THttpAuthStore& store, const THttpAuthScope& scope,
                                            AuthScheme* scheme = nullptr);
THttpAuthRealm* THttpAuthStore_FindRealm(THttpAuthStore& store, AuthRealmId id);

void THttpAuthStore_RemoveRealm(THttpAuthStore& store, AuthRealmId id);
/// Forgets everything about the servers that match. An empty host or a negative port matches all.
void THttpAuthStore_RemoveMatching(THttpAuthStore& store, AuthParty party, std::string_view host,
                                   int32_t port);
