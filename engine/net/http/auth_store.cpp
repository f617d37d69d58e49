/*
 * Keeps logins in a list of servers, each with its realms, and each realm with the folders it
 * guards. Storing a login first looks for the realm, then for the server, and creates what is
 * missing. New entries are completed as locals and linked in last, so running out of memory leaves
 * no half-made entry in the lists. Looking up a server moves it to the front, so the order of the
 * list records use and decides which server is dropped when there are too many.
 */
#include "net/http/auth_store.h"

#include "base/strings/str.h"

namespace {

/// Folders end in '/', so a prefix is a whole number of segments.
bool THttpAuth_PathCovers(std::string_view outer, std::string_view inner) {
    // "/a/" covers "/a/b/" but not "/ab/". The empty folder of a proxy covers everything.
    return inner.starts_with(outer);
}

// The copy is made first, so the field keeps its old text when memory runs out.
bool Assign(ScopedStr& field, std::string_view text) {
    ScopedStr copy{TStrHandle_FromBytes(text)};
    if (!copy)
        return false;
    field = std::move(copy);
    return true;
}

THttpAuthPath* THttpAuthStore_FindPath(const THttpAuthRealm& realm, std::string_view folder) {
    for (THttpAuthPath& path : realm.paths) {
        if (THttpAuth_PathCovers(TStrHandle_View(path.folder), folder))
            return &path;
    }
    return nullptr;
}

/// Narrower folders of the same scheme become needless; those of another stay in front.
bool THttpAuthStore_AddPath(THttpAuthRealm& realm, AuthScheme scheme, std::string_view folder) {
    if (THttpAuthStore_FindPath(realm, folder))
        return true;
    THttpAuthPath path{scheme};
    // Appended because FindPath takes the first match. With Basic on "/a/b/" and then Digest on
    // "/a/", the folder "/a/b/c/" still finds Basic, while "/a/d/" finds Digest.
    THttpAuthPath* added =
        Assign(path.folder, folder) ? TList_Append(realm.paths, std::move(path)) : nullptr;
    if (!added)
        return false;
    for (THttpAuthPath& other : realm.paths) {
        // The new folder covers itself, so it has to be left out or it would be removed too.
        if (&other != added && other.scheme == scheme &&
            THttpAuth_PathCovers(folder, TStrHandle_View(other.folder)))
            TList_Remove(realm.paths, &other);
    }
    return true;
}

bool TakeChallenge(THttpAuthRealm& realm, const THttpLogin& login, std::string_view folder) {
    THttpCredentials& credentials = realm.credentials;
    if (login.scheme == AuthScheme::Digest) {
        if (!Assign(credentials.challenge, login.challenge))
            return false;
        // A nonce announced earlier belongs to the previous challenge, and uses are counted per
        // nonce, so both start afresh.
        credentials.nextNonce.reset();
        credentials.nonceCount = 1;
    }
    return THttpAuthStore_AddPath(realm, login.scheme, folder);
}

bool THttpAuthStore_AddRealm(THttpAuthStore& store, THttpAuthServer& server,
                             const THttpLogin& login, std::string_view folder) {
    // Counted up before use, so the first realm gets 1 and None stays free to mean no realm. A
    // failed attempt uses up its number, which does no harm as numbers need not be consecutive.
    THttpAuthRealm realm{static_cast<AuthRealmId>(++store.realmsMade)};
    THttpCredentials& credentials = realm.credentials;
    return Assign(credentials.user, login.user) && Assign(credentials.password, login.password) &&
           Assign(credentials.realm, login.realm) && TakeChallenge(realm, login, folder) &&
           TList_InsertAfter(server.realms, nullptr, std::move(realm));
}

bool THttpAuthStore_AddServer(THttpAuthStore& store, const THttpAuthScope& scope,
                              const THttpLogin& login) {
    THttpAuthServer server{.party = scope.party, .port = scope.port};
    if (!Assign(server.host, scope.host) ||
        !THttpAuthStore_AddRealm(store, server, login, scope.folder) ||
        !TList_InsertAfter(store.servers, nullptr, std::move(server)))
        return false;
    // The last server is the one unused for longest. With the default limit of 5, adding a sixth
    // drops it together with all its realms.
    if (store.servers.count > store.maxServers)
        TList_Remove(store.servers, TList_Last(store.servers));
    return true;
}

}  // namespace

bool THttpAuthStore_Store(THttpAuthStore& store, const THttpAuthScope& scope,
                          const THttpLogin& login) {
    if (THttpAuthRealm* realm = THttpAuthStore_LookupByRealm(store, scope, login.realm))
        return TakeChallenge(*realm, login, scope.folder);
    if (THttpAuthServer* server = THttpAuthStore_FindServer(store, scope))
        return THttpAuthStore_AddRealm(store, *server, login, scope.folder);
    return THttpAuthStore_AddServer(store, scope, login);
}

// Host names are compared without regard to case, while party and port must be equal, so a login
// for one port is not found for another.
THttpAuthServer* THttpAuthStore_FindServer(THttpAuthStore& store, const THttpAuthScope& scope) {
    for (THttpAuthServer& server : store.servers) {
        if (server.party == scope.party && server.port == scope.port &&
            TStr_EqualsNoCase(TStrHandle_View(server.host), scope.host)) {
            // The function returns right after the move, so the loop does not go on from a server
            // whose place has changed.
            TList_MoveAfter(store.servers, nullptr, &server);
            return &server;
        }
    }
    return nullptr;
}

THttpAuthRealm* THttpAuthStore_LookupByRealm(THttpAuthStore& store, const THttpAuthScope& scope,
                                             std::string_view realm) {
    if (THttpAuthServer* server = THttpAuthStore_FindServer(store, scope)) {
        for (THttpAuthRealm& candidate : server->realms) {
            // Realm names, unlike hosts, must match exactly, case included. The server has moved
            // to the front even if no realm matches.
            if (TStrHandle_View(candidate.credentials.realm) == realm)
                return &candidate;
        }
    }
    return nullptr;
}

THttpAuthRealm* THttpAuthStore_LookupByPath(THttpAuthStore& store, const THttpAuthScope& scope,
                                            AuthScheme* scheme) {
    if (THttpAuthServer* server = THttpAuthStore_FindServer(store, scope)) {
        for (THttpAuthRealm& realm : server->realms) {
            const THttpAuthPath* path = THttpAuthStore_FindPath(realm, scope.folder);
            // Written only on a match, so the caller's value is unchanged when the answer is null.
            // Realms are tried newest first, and the first that covers the folder wins, even if a
            // later one has a narrower folder.
            if (path && scheme)
                *scheme = path->scheme;
            if (path)
                return &realm;
        }
    }
    return nullptr;
}

// Searches by number alone and leaves the order of the servers as it is. Null is a normal answer,
// as the realm may have been removed since the number was noted.
THttpAuthRealm* THttpAuthStore_FindRealm(THttpAuthStore& store, AuthRealmId id) {
    for (THttpAuthServer& server : store.servers) {
        for (THttpAuthRealm& realm : server.realms) {
            if (realm.id == id)
                return &realm;
        }
    }
    return nullptr;
}

// The server stays in the list even when its last realm goes, and still counts towards the limit.
// An unknown number changes nothing.
void THttpAuthStore_RemoveRealm(THttpAuthStore& store, AuthRealmId id) {
    for (THttpAuthServer& server : store.servers) {
        for (THttpAuthRealm& realm : server.realms) {
            if (realm.id == id)
                TList_Remove(server.realms, &realm);
        }
    }
}

void THttpAuthStore_RemoveMatching(THttpAuthStore& store, AuthParty party, std::string_view host,
                                   int32_t port) {
    for (THttpAuthServer& server : store.servers) {
        // The party must match in any case. An empty host with port -1 thus forgets all servers of
        // that party and leaves those of the other parties.
        if (server.party == party && (port < 0 || server.port == port) &&
            (host.empty() || TStr_EqualsNoCase(TStrHandle_View(server.host), host)))
            TList_Remove(store.servers, &server);
    }
}
