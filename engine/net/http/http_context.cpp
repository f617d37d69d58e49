/*
 * Holds the settings and caches that the streams of one HTTP client share. A stream asks here
 * whether a host is reached through the proxy, and the host cache keeps resolved addresses with
 * the latest used in front. Logins are kept in the auth store; the functions here turn a URL into
 * the scope by which that store is searched or filled. Setters that copy text do so before they
 * change anything, so a failed call leaves the old setting in force.
 */
#include "net/http/http_context.h"

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"

namespace {

constexpr std::string_view kDefaultUserAgent = "Brimlark HTTP Stream Library";
constexpr std::string_view kDefaultAcceptLine =
    "Accept: image/png, image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n";

bool IsPort(int32_t port) {
    return port >= 1 && port <= UINT16_MAX;
}

bool IsInDomain(std::string_view host, std::string_view domain) {
    if (domain.empty() || !host.ends_with(domain))
        return false;
    host.remove_suffix(domain.size());
    return host.empty() || host.ends_with('.');
}

}  // namespace

bool THttpContext_Init(THttpContext& context) {
    context.userAgent.reset(TAtom_Intern(kDefaultUserAgent));
    return context.userAgent && THttpContext_SetAccept(context, kDefaultAcceptLine);
}

THttpContext::~THttpContext() {
    THttpContext_Term(*this);
}

void THttpContext_Term(THttpContext& context) {
    THttpConnTable_CloseAll(context.connections);
    TDns_Close(context.dns);
    TList_Clear(context.authStore.servers);
    TCookieJar_Clear(context.cookieJar);
    THttpContext_ClearHostCache(context);
    // Assigning a fresh proxy also drops the exceptions and the resolved address, and puts both
    // ports back to 8080.
    context.proxy = {};
    context.userAgent.reset();
    context.acceptLine.reset();
}

bool THttpContext_SetProxy(THttpContext& context, TAtom* host, int32_t httpPort, int32_t httpsPort,
                           TStrHandle exceptions) {
    // The copy is made before the checks so that nothing can fail once the proxy is being changed.
    // Both ports must be in range even when a null `host` means they go unused.
    ScopedStr copy{exceptions ? TStrHandle_Dup(exceptions) : nullptr};
    if (!IsPort(httpPort) || !IsPort(httpsPort) || (exceptions && !copy))
        return false;
    THttpProxy& proxy = context.proxy;
    if (host) {
        proxy.host.reset(TAtom_Retain(host));
        proxy.httpPort = httpPort;
        proxy.httpsPort = httpsPort;
    }
    if (copy)
        proxy.exceptions = std::move(copy);
    // The address may belong to the former host, so the proxy has to be resolved again.
    proxy.address.reset();
    return true;
}

bool THttpContext_UsesProxyFor(const THttpContext& context, std::string_view host) {
    for (TTextCursor items{TStrHandle_View(context.proxy.exceptions)};
         TTextCursor_NextFieldOutside(items, ",");) {
        if (IsInDomain(host, TStr_TrimSpace(items.token)))
            return false;
    }
    return context.options.has(HttpOption::UseProxy);
}

void THttpContext_SetUserAgent(THttpContext& context, TAtom* userAgent) {
    context.userAgent.reset(TAtom_Retain(userAgent));
}

bool THttpContext_SetAccept(THttpContext& context, std::string_view line) {
    // Copying first also lets `line` be a view of the present accept line.
    ScopedStr copy{TStrHandle_FromBytes(line)};
    if (!copy)
        return false;
    context.acceptLine = std::move(copy);
    return true;
}

// Replaces both settings at once, so leaving out `question` removes an earlier one.
void THttpContext_SetCookieOptions(THttpContext& context, CookieMode mode,
                                   TCookieQuestion question) {
    context.cookieMode = mode;
    context.onCookie = question;
}

void THttpContext_CloseIdleConnections(THttpContext& context) {
    THttpConnTable_CloseIdle(context.connections);
}

std::optional<THostAddr> THttpContext_FindHostAddress(THttpContext& context, TAtom* host) {
    for (THttpKnownHost& known : context.hostCache) {
        // Hosts are compared by pointer, not by text, so `host` must be the same atom that was
        // remembered.
        if (known.host.get() == host) {
            // Moving the entry to the front keeps the list in order of use. The loop is left right
            // after, so the changed order does not disturb it.
            TList_MoveAfter(context.hostCache, nullptr, &known);
            return known.address;
        }
    }
    return std::nullopt;
}

bool THttpContext_RememberHostAddress(THttpContext& context, TAtom* host,
                                      const THostAddr& address) {
    auto& cache = context.hostCache;
    // A successful lookup has just moved the entry to the front, so the first one is the one to
    // update.
    if (THttpContext_FindHostAddress(context, host))
        TList_First(cache)->address = address;
    else if (!TList_InsertAfter(cache, nullptr, {ScopedAtom{TAtom_Retain(host)}, address}))
        return false;
    // The entry longest unused goes first. With the default limit of 10, an eleventh host pushes
    // out the last; a limit of 0 keeps none.
    while (!cache.empty() && cache.count > context.hostCacheLimit)
        TList_Remove(cache, TList_Last(cache));
    return true;
}

void THttpContext_ClearHostCache(THttpContext& context) {
    TList_Clear(context.hostCache);
}

// A proxy scope has no folder, and its port follows the scheme of the URL, as the proxy may have
// separate ports for the two.
THttpAuthScope THttpContext_GetAuthScope(const THttpContext& context, TUrl url, bool proxy) {
    const TUrlParts parts = TUrl_Parse(url->text());
    const bool secure = TUrlParts_IsHttps(parts);
    if (proxy) {
        return {AuthParty::Proxy, TAtom_View(context.proxy.host),
                secure ? context.proxy.httpsPort : context.proxy.httpPort};
    }
    return {secure ? AuthParty::SecureServer : AuthParty::Server, TUrlParts_GetHostName(parts),
            TUrlParts_GetPort(parts, context.httpPort, context.httpsPort),
            TUrlParts_GetFolder(parts)};
}

const THttpCredentials* THttpContext_FindCredentials(THttpContext& context, TUrl url,
                                                     std::optional<std::string_view> realm) {
    const THttpAuthScope scope = THttpContext_GetAuthScope(context, url, /*proxy=*/false);
    const THttpAuthRealm* found =
        realm ? THttpAuthStore_LookupByRealm(context.authStore, scope, *realm)
              : THttpAuthStore_LookupByPath(context.authStore, scope);
    return found ? &found->credentials : nullptr;
}

bool THttpContext_StoreCredentials(THttpContext& context, TUrl url, bool proxy,
                                   const THttpLogin& login) {
    return THttpAuthStore_Store(context.authStore, THttpContext_GetAuthScope(context, url, proxy),
                                login);
}
