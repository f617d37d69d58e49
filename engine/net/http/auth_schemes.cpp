/*
 * Reads what a server asks for and builds the header value that answers it. Parsing yields views
 * into the header text, so that text must outlive the challenge. Answers are new strings made from
 * a realm's stored credentials, and a Digest answer also needs a fresh client nonce. A nonce that
 * the server announces for later use replaces the stored one and restarts its count.
 */
#include "net/http/auth_schemes.h"

#include "base/strings/str.h"
#include "net/mime/base64.h"
#include "net/mime/field_values.h"

NetStatus THttpAuth_ParseChallenge(std::string_view value, THttpChallenge& challenge) {
    constexpr std::string_view kBasic = "Basic";
    constexpr std::string_view kDigest = "Digest";
    const bool digest = TStr_StartsWithNoCase(value, kDigest);
    if (!digest && !TStr_StartsWithNoCase(value, kBasic))
        return NetStatus::UnknownAuthScheme;
    const std::string_view parameters =
        TStr_SkipSpace(value.substr((digest ? kDigest : kBasic).size()));
    const auto realm = THttpAuth_GetParam(parameters, "realm=");
    // An empty realm="" is present and passes. On either error the caller's challenge is left as
    // it was.
    if (!realm)
        return NetStatus::MissingRealm;
    const std::string_view stale = THttpAuth_GetParam(parameters, "stale=").value_or("");
    challenge = {digest ? AuthScheme::Digest : AuthScheme::Basic, parameters, *realm,
                 digest && TStr_EqualsNoCase(stale, "true")};
    return NetStatus::Ok;
}

std::optional<std::string_view> THttpAuth_GetParam(std::string_view parameters,
                                                   std::string_view name) {
    while (!parameters.empty()) {
        const std::string_view parameter = TMime_NextListItem(parameters);
        if (!TStr_StartsWithNoCase(parameter, name))
            continue;
        const std::string_view value = TStr_SkipSpace(parameter.substr(name.size()));
        if (!value.starts_with('"'))
            return value;
        size_t end = 1;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value: "a\"b" yields a\"b. If the closing quote is missing, `end` can pass the size, and
        // substr cuts the value at the end of the text.
        while (end < value.size() && value[end] != '"')
            end += value[end] == '\\' ? 2 : 1;
        return value.substr(1, end - 1);
    }
    return std::nullopt;
}

bool THttpAuth_ListContains(std::string_view list, std::string_view item) {
    while (!list.empty()) {
        // Whole items are compared, so "auth" is not found in a list that holds only "auth-int".
        if (TStr_EqualsNoCase(TMime_NextListItem(list), item))
            return true;
    }
    return false;
}

TStrHandle THttpAuth_BuildBasic(const THttpCredentials& credentials) {
    const ScopedStr pair{TStrHandle_Join(TStrHandle_View(credentials.user), ':',
                                         TStrHandle_View(credentials.password))};
    TStrBuilder value;
    TStrWriter_Write(value, "Basic ");
    TBase64_AppendEncoded(value, TStrHandle_View(pair));
    // User "a" and password "b" give "Basic YTpi". Without the test, a failed join would produce a
    // header with no credentials in it.
    return pair ? value.finish() : nullptr;
}

TStrHandle THttpAuthStore_BuildAuthorization(THttpAuthRealm& realm, AuthScheme scheme,
                                             std::string_view method, std::string_view uri) {
    if (scheme == AuthScheme::Basic)
        return THttpAuth_BuildBasic(realm.credentials);
    const std::optional<THexDigest> nonce = THttpAuth_MakeClientNonce();
    // Null means either no randomness or no memory. The request holds a view of the nonce, which
    // therefore has to live until the call returns.
    return nonce ? THttpAuth_BuildDigest(realm.credentials, {method, uri, nonce->text()}) : nullptr;
}

bool THttpAuth_UpdateNextNonce(THttpCredentials& credentials, std::string_view info) {
    const auto nonce = THttpAuth_GetParam(info, "nextnonce=");
    // Having no new nonce is no failure: the current one and its count stay in use.
    if (!nonce)
        return true;
    credentials.nextNonce.reset(TStrHandle_FromBytes(*nonce));
    credentials.nonceCount = 1;
    return static_cast<bool>(credentials.nextNonce);
}
