// What the head of a response means for a load: a body to show, a log-in, or another place.
#include "net/http/auth_schemes.h"
#include "net/resource/resource_manager.h"
#include "net/schemes/http_load.h"

namespace {

void Fail(THttpLoad& load, NetStatus error) {
    THttpLoad_End(load, PollResult::Failed, error);
}

bool TakeHead(THttpLoad& load) {
    const THttpStream& stream = *load.stream;
    TResourceBody& body = load.body;
    TResource_SetExpectedLength(body, THttpStream_GetContentLength(stream));
    body.viaProxy = stream.route.viaProxy;
    body.head = TStrHandle_FromBytes(THttpStream_GetHeadBuffer(stream));
    body.certificates = THttpStream_GetServerCertificates(stream);
    body.certificatesSize = TServerCertificates_SavedSize(body.certificates);
    return body.head && THttpLoad_ReadCacheHeaders(load);
}

bool IsProxyChallenge(const THttpLoad& load) {
    return load.status == HttpStatus::ProxyAuthRequired;
}

NetStatus FindChallenge(const THttpLoad& load, THttpChallenge& challenge) {
    const auto value = THttpStream_FindResponseHeader(
        *load.stream,
        IsProxyChallenge(load) ? HttpHeader::ProxyAuthenticate : HttpHeader::WwwAuthenticate);
    return value ? THttpAuth_ParseChallenge(*value, challenge) : NetStatus::MissingChallenge;
}

THttpAuthScope ChallengedScope(const THttpLoad& load) {
    return THttpContext_GetAuthScope(load.handler->context, load.url(), IsProxyChallenge(load));
}

bool LogInAndRetry(THttpLoad& load, const THttpChallenge& challenge, std::string_view user,
                   std::string_view password) {
    if (!THttpContext_StoreCredentials(
            load.handler->context, load.url(), IsProxyChallenge(load),
            {challenge.scheme, challenge.realm, challenge.parameters, user, password}))
        return false;
    THttpLoad_Redirect(load, load.url(), /*keepMethod=*/true);
    return true;
}

/// Answers a stale nonce with the credentials that are already known, but only once.
bool RenewNonce(THttpLoad& load, const THttpChallenge& challenge) {
    if (!challenge.stale || load.body.flags.has(ResourceFlag::StaleNonceRetried) ||
        !THttpAuthStore_LookupByRealm(load.handler->context.authStore, ChallengedScope(load),
                                      challenge.realm))
        return false;
    load.body.flags.set(ResourceFlag::StaleNonceRetried);
    return LogInAndRetry(load, challenge, {}, {});
}

/// Counts one more, and tells whether that is beyond a limit that is set.
bool Exceeds(int32_t& count, int32_t limit) {
    return ++count > limit && limit > 0;
}

void HandleChallenge(THttpLoad& load, TResource& resource) {
    THttpChallenge challenge;
    load.error = FindChallenge(load, challenge);
    if (load.error != NetStatus::Ok || RenewNonce(load, challenge))
        return;

    const bool proxy = IsProxyChallenge(load);
    const THttpHandler& handler = *load.handler;
    if (proxy ? Exceeds(resource.proxyAuthAttempts, resource.manager->proxyAuthLimit)
              : Exceeds(resource.serverAuthAttempts, resource.manager->serverAuthLimit))
        return Fail(load, NetStatus::TooManyAuthAttempts);
    if (!handler.askForCredentials || !handler.onAuthenticate)
        return Fail(load,
                    load.stream->response.refusesTunnel ? NetStatus::TunnelRefused : NetStatus::Ok);

    THttpAuthQuestion question{proxy, challenge.scheme, challenge.parameters, challenge.realm,
                               load.url()};
    if (proxy) {
        question.proxyHost = handler.context.proxy.host.get();
        question.proxyPort = ChallengedScope(load).port;
    }
    load.question = LoadQuestion::Credentials;
    if (const Status asked = handler.onAuthenticate(load, question); asked != Status::Ok)
        Fail(load, NetStatus_From(asked));
}

/// A server must not send the browser to local files, scripts or built-in pages.
bool IsWebUrl(TUrl url) {
    const TUrlSchemeEntry* scheme = TUrlSchemeTable_FindBuiltin(TUrl_Parse(url->text()).scheme);
    return scheme && (scheme->id == UrlScheme::Http || scheme->id == UrlScheme::Https);
}

void FollowLocation(THttpLoad& load, TUrl target) {
    THttpLoad_Redirect(load, target, load.status == HttpStatus::TemporaryRedirect);
}

void HandleRedirect(THttpLoad& load, TResource& resource) {
    const std::string_view location =
        THttpStream_FindResponseHeader(*load.stream, HttpHeader::Location).value_or("");
    if (location.empty())
        return Fail(load, NetStatus::BadRedirect);
    if (Exceeds(resource.redirectCount, resource.manager->redirectLimit))
        return Fail(load, NetStatus::TooManyRedirects);
    ScopedAtom target;
    if (TUrl_Resolve(load.url(), location, nullptr, target) == Status::OutOfMemory)
        return Fail(load, NetStatus::OutOfMemory);
    if (!target || !IsWebUrl(target.get()))
        return Fail(load, NetStatus::BadRedirect);

    const THttpHandler& handler = *load.handler;
    if (!handler.askBeforeRedirect || !handler.onRedirect)
        return FollowLocation(load, target.get());
    load.question = LoadQuestion::Redirect;
    const Status asked = handler.onRedirect(
        load, load.status, load.requestFlags & kRequestKindFlags, load.url(), target.get());
    if (asked != Status::Ok)
        Fail(load, NetStatus_From(asked));
}

/// Closes the question if it is the one that is open.
bool TakeAnswer(THttpLoad& load, LoadQuestion question) {
    if (load.question != question)
        return false;
    load.question = LoadQuestion::None;
    return true;
}

}  // namespace

void THttpLoad_ProcessHead(THttpLoad& load, TResource& resource) {
    load.status = THttpStream_GetStatus(*load.stream);
    if (load.stream->response.refusesTunnel)
        return HandleChallenge(load, resource);
    if (load.heldCopy && THttpLoad_TakeAnswerAboutHeldCopy(load))
        return;
    if (!TakeHead(load))
        return Fail(load, NetStatus::OutOfMemory);

    switch (load.status) {
    case HttpStatus::Unauthorized:
    case HttpStatus::ProxyAuthRequired: return HandleChallenge(load, resource);
    case HttpStatus::MovedPermanently:
    case HttpStatus::Found:
    case HttpStatus::SeeOther:
    case HttpStatus::TemporaryRedirect: return HandleRedirect(load, resource);
    default: load.discardBody = load.status == HttpStatus::ResetContent;
    }
}

void THttpLoad_Redirect(THttpLoad& load, TUrl target, bool keepMethod) {
    TAtom_Assign(load.body.redirectTarget, target);
    load.body.redirectKeepsMethod = keepMethod;
    load.discardBody = true;
}

void THttpLoad_AcceptRedirect(THttpLoad& load, TUrl target) {
    if (!target || !IsWebUrl(target))
        THttpLoad_RefuseRedirect(load);
    else if (TakeAnswer(load, LoadQuestion::Redirect))
        FollowLocation(load, target);
}

void THttpLoad_RefuseRedirect(THttpLoad& load) {
    if (!TakeAnswer(load, LoadQuestion::Redirect))
        return;
    load.body.flags.set(ResourceFlag::Aborted);
    THttpLoad_EndWithoutContent(load, NetStatus::RedirectRefused);
}

bool THttpLoad_AnswerCredentials(THttpLoad& load, std::string_view user,
                                 std::string_view password) {
    THttpChallenge challenge;
    return TakeAnswer(load, LoadQuestion::Credentials) &&
           FindChallenge(load, challenge) == NetStatus::Ok &&
           LogInAndRetry(load, challenge, user, password);
}

void THttpLoad_CancelCredentials(THttpLoad& load) {
    TakeAnswer(load, LoadQuestion::Credentials);
}
