#include "core/loading/network.h"

#include <limits>

#include "core/browser.h"
#include "core/host/set_up.h"
#include "core/loading/secure_questions.h"

namespace {

TBrowser& EngineOf(void* data) {
    return *static_cast<TBrowser*>(data);
}

Status StatusOfPost(bool posted) {
    return posted ? Status::Ok : Status::OutOfMemory;
}

bool TBrowser_OnConfirmCookie(TCookieJar& jar, TUrl url, std::string_view value, void* engine) {
    return TBrowser_PostConfirmCookie(EngineOf(engine), jar, url, value);
}

Status TBrowser_OnConfirmRedirect(THttpLoad& load, HttpStatus status, ResourceFlags kind, TUrl from,
                                  TUrl to, void* engine) {
    return StatusOfPost(
        TBrowser_PostConfirmRedirect(EngineOf(engine), load, status, kind, from, to));
}

bool TBrowser_OnConfirmPost(THttpLoad& load, TUrl url, std::string_view body, void* engine) {
    return TBrowser_PostConfirmPost(EngineOf(engine), load, url, body);
}

Status TBrowser_OnAuthenticate(THttpLoad& load, const THttpAuthQuestion& question, void* engine) {
    return StatusOfPost(TBrowser_PostAuthenticate(EngineOf(engine), load, question));
}

void TBrowser_OnNetworkNotify(THttpLoad&, TUrl url, int32_t code, void* data) {
    TBrowser& engine = EngineOf(data);
    const uint32_t bit = code >= 0 && code < std::numeric_limits<uint32_t>::digits ? 1u << code : 0;
    if ((engine.settings.get(Setting::NetworkNotifyMask) & bit) != 0)
        TBrowser_PostNetworkNotify(engine, url, bit);
}

void TBrowser_OnHttpRequestGone(THttpLoad& load, void* engine) {
    TBrowser_DropHostMsgsForHttpRequest(EngineOf(engine), &load);
}

// What a question of the HTTP handler gets when nobody answers it.
void THostMsg_CancelRedirect(THostMsg& dropped) {
    THttpLoad_RefuseRedirect(*dropped.redirect.load);
}

void THostMsg_CancelPost(THostMsg& dropped) {
    THttpLoad_RefuseRepost(*dropped.repost.load);
}

void THostMsg_CancelAuthenticate(THostMsg& dropped) {
    THttpLoad_CancelCredentials(*dropped.authenticate.load);
}

}  // namespace

bool TBrowser_PostConfirmCookie(TBrowser& engine, TCookieJar& jar, TUrl url,
                                std::string_view cookie) {
    TStrHandle copy = TStrHandle_FromBytes(cookie);
    if (!copy)
        return false;
    THostMsg msg{HostMsg_ConfirmCookie};
    msg.cookie = {&jar, TAtom_Retain(url), copy};
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostConfirmRedirect(TBrowser& engine, THttpLoad& load, HttpStatus status,
                                  ResourceFlags kind, TUrl url, TUrl target) {
    THostMsg msg{HostMsg_ConfirmRedirect};
    msg.redirect = {&load, status, kind, TAtom_Retain(url), TAtom_Retain(target)};
    msg.abandon = THostMsg_CancelRedirect;
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostConfirmPost(TBrowser& engine, THttpLoad& load, TUrl url, std::string_view body) {
    TStrHandle copy = TStrHandle_FromBytes(body);
    if (!copy)
        return false;
    THostMsg msg{HostMsg_ConfirmPost};
    msg.repost = {&load, TAtom_Retain(url), copy};
    msg.abandon = THostMsg_CancelPost;
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostAuthenticate(TBrowser& engine, THttpLoad& load,
                               const THttpAuthQuestion& question) {
    ScopedStr challenge{TStrHandle_FromBytes(question.challenge)};
    ScopedStr realm{TStrHandle_FromBytes(question.realm)};
    if (!challenge || !realm)
        return false;
    THostMsg msg{HostMsg_Authenticate};
    msg.authenticate = {
        .load = &load,
        .forProxy = question.forProxy,
        .digest = question.scheme == AuthScheme::Digest,
        .challenge = challenge.release(),
        .realm = realm.release(),
        .url = TAtom_Retain(question.url),
        .proxyHost = TAtom_Retain(question.proxyHost),
        .proxyPort = question.proxyPort,
    };
    msg.abandon = THostMsg_CancelAuthenticate;
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostNetworkNotify(TBrowser& engine, TUrl url, uint32_t codeBit) {
    THostMsg msg{HostMsg_NetworkNotify};
    msg.networkNotify = {TAtom_Retain(url), codeBit};
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_InitNetwork(TBrowser& engine, std::optional<std::string_view> cacheFolder) {
    TResourceManager_Init(engine.resources, engine.mimeTypes, engine.schemes);
    engine.resources.codec = &engine.mimeCodec;
    if (!(engine.network = TMem_New<TEngineNetwork>()))
        return false;
    TFileHandler_Init(engine.network->file);
    TContentHandler_Init(engine.network->content);
    TBuiltinHandler_Init(engine.network->pictograms);

    THttpHandler& http = engine.network->http;
    if (!THttpHandler_Init(http, cacheFolder.value_or(kDefaultCacheFolder)) ||
        !TSslContext_Init(engine.network->ssl))
        return false;
    TBrowser_UseSslContext(engine, engine.network->ssl);
    http.onRedirect = {TBrowser_OnConfirmRedirect, &engine};
    http.onAuthenticate = {TBrowser_OnAuthenticate, &engine};
    http.onProgress = {TBrowser_OnNetworkNotify, &engine};
    http.onLoadGone = {TBrowser_OnHttpRequestGone, &engine};
    return true;
}

void TBrowser_FinalizeNetwork(TBrowser& engine) {
    TMem_Delete(std::exchange(engine.network, nullptr));
}

THttpContext& TBrowser_GetHttpContext(TBrowser& engine) {
    return engine.network->http.context;
}

TCookieJar& TBrowser_GetCookieJar(TBrowser& engine) {
    return engine.network->http.context.cookieJar;
}

void TBrowser_SetCookieMode(TBrowser& engine, CookieMode mode) {
    const TCookieQuestion ask{TBrowser_OnConfirmCookie, &engine};
    THttpContext_SetCookieOptions(engine.network->http.context, mode,
                                  mode == CookieMode::Ask ? ask : TCookieQuestion{});
}

void TBrowser_EnableRedirectConfirmation(TBrowser& engine) {
    engine.network->http.askBeforeRedirect = true;
}

void TBrowser_EnableAuthentication(TBrowser& engine) {
    engine.network->http.askForCredentials = true;
}

void TBrowser_InstallPostConfirmation(TBrowser& engine) {
    engine.network->http.onRepost = {TBrowser_OnConfirmPost, &engine};
}
