#include "core/host/set_up.h"

#include "core/loading/network.h"
#include "core/plugin/plugin_host.h"

namespace {

THttpContext& HttpContext(TBrowser& engine) {
    return engine.network->http.context;
}

TCacheStats StatsOf(const TCacheTier& tier) {
    return {tier.items.count, tier.limits.totalBytes, tier.limits.bodyBytes,
            TCacheTier_TotalSize(tier, CacheSize::Total),
            TCacheTier_TotalSize(tier, CacheSize::Bodies)};
}

}  // namespace

void TBrowser_RegisterStandardSchemes(TBrowser& engine) {
    TEngineNetwork& network = *engine.network;
    TBrowser_SetResourceComponent(engine, UrlScheme::Http, &network.http);
    TBrowser_SetResourceComponent(engine, UrlScheme::Https, &network.http);
    TBrowser_SetResourceComponent(engine, UrlScheme::Content, &network.content);
    if (!engine.settings.isOn(Setting::RefuseLocalFiles))
        TBrowser_SetResourceComponent(engine, UrlScheme::File, &network.file);
}

bool TBrowser_SetResourceComponent(TBrowser& engine, UrlScheme scheme, TSchemeHandler* handler) {
    return handler && scheme != UrlScheme::Unknown &&
           TResourceManager_RegisterHandler(engine.resources, scheme, *handler);
}

void TBrowser_SetHostFuncs(TBrowser& engine, const THostGraphicsFuncs& gfx,
                           const THostSubWindowFuncs& subWindows) {
    TBrowser_SetHostFuncsForClass(engine, HostTables::Main, gfx, subWindows);
}

void TBrowser_SetHostFuncsForClass(TBrowser& engine, HostTables tables,
                                   const THostGraphicsFuncs& gfx,
                                   const THostSubWindowFuncs& subWindows) {
    engine.hostFuncs[static_cast<size_t>(tables)] = {&gfx, &subWindows};
}

void TBrowser_SetWakeUpCallback(TBrowser& engine, void (*wakeUp)(void* data), void* data) {
    engine.wakeUp = wakeUp;
    engine.wakeUpData = data;
}

bool TBrowser_SetUserAgent(TBrowser& engine, std::string_view text) {
    const ScopedAtom userAgent{TAtom_Intern(text)};
    if (!userAgent)
        return false;
    THttpContext_SetUserAgent(HttpContext(engine), userAgent.get());
    if (!TPluginHost_SetUserAgent(TBrowser_GetPluginHost(engine), text))
        return false;
    return TDocumentClass_SetUserAgent(engine.documentClass, userAgent.get());
}

bool TBrowser_SetScriptString1(TBrowser& engine, std::string_view language) {
    return TDocumentClass_SetString1(engine.documentClass, language);
}

bool TBrowser_SetScriptString2(TBrowser& engine, std::string_view platform) {
    return TDocumentClass_SetString2(engine.documentClass, platform);
}

bool TBrowser_SetContentSizeLimit(TBrowser& engine, MimeType type, int32_t bytes) {
    return TResourceManager_SetSizeLimit(engine.resources, type, bytes);
}

bool TBrowser_SetContentTypeHandled(TBrowser& engine, MimeType type, std::string_view suffixes) {
    return TDownloadTable_RegisterHostHandler(engine.downloads, type, suffixes,
                                              DownloadReport::AtStart);
}

bool TBrowser_SetContentTypeEndHandler(TBrowser& engine, MimeType type, std::string_view suffixes) {
    return TDownloadTable_RegisterHostHandler(engine.downloads, type, suffixes,
                                              DownloadReport::AtEnd);
}

int TBrowser_CountDownloads(TBrowser& engine) {
    return TDownloadTable_CountItems(engine.downloads);
}

ScopedStr TBrowser_GetCookieData(TBrowser& engine) {
    return ScopedStr{TCookieJar_Save(HttpContext(engine).cookieJar)};
}

bool TBrowser_SetCookieData(TBrowser& engine, std::string_view text) {
    return TCookieJar_Load(HttpContext(engine).cookieJar, text);
}

void TBrowser_ClearCookies(TBrowser& engine) {
    TCookieJar_Clear(HttpContext(engine).cookieJar);
}

size_t TBrowser_SaveVisited(TBrowser& engine, MutableBytes buffer) {
    return TVisitedStore_Save(engine.browserWindows.visited, buffer);
}

size_t TBrowser_LoadVisited(TBrowser& engine, Bytes saved) {
    return TVisitedStore_Load(engine.browserWindows.visited, saved);
}

void TBrowser_CloseIdleConnections(TBrowser& engine) {
    THttpContext_CloseIdleConnections(HttpContext(engine));
}

std::optional<TStoredCredentials> TBrowser_FindCredentials(TBrowser& engine, std::string_view url,
                                                           std::optional<std::string_view> realm) {
    const ScopedAtom atom{TAtom_Intern(url)};
    const THttpCredentials* found =
        atom ? THttpContext_FindCredentials(HttpContext(engine), atom.get(), realm) : nullptr;
    if (!found)
        return std::nullopt;
    return TStoredCredentials{TStrHandle_View(found->user), TStrHandle_View(found->password),
                              TStrHandle_View(found->realm)};
}

std::optional<TCredentialsCopy> TBrowser_GetCredentials(TBrowser& engine, std::string_view url,
                                                        std::optional<std::string_view> realm) {
    const std::optional<TStoredCredentials> found = TBrowser_FindCredentials(engine, url, realm);
    if (!found)
        return std::nullopt;
    TCredentialsCopy copy{ScopedStr{TStrHandle_FromBytes(found->user)},
                          ScopedStr{TStrHandle_FromBytes(found->password)},
                          ScopedStr{TStrHandle_FromBytes(found->realm)}};
    if (!copy.user || !copy.password || !copy.realm)
        return std::nullopt;
    return copy;
}

TCacheStats TBrowser_GetCacheStats(TBrowser& engine) {
    return StatsOf(engine.network->http.cache.memory);
}

TCacheStats TBrowser_GetCache2Stats(TBrowser& engine) {
    return StatsOf(engine.network->http.cache.disk);
}
