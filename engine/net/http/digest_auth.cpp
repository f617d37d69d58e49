// The answer to a Digest challenge (RFC 2617, section 3.2.2).
#include "base/port/system.h"
#include "base/strings/str.h"
#include "net/http/auth_schemes.h"
#include "security/crypto/hash_functions.h"

namespace {

constexpr std::string_view kQopAuth = "auth";
constexpr std::string_view kQopIntegrity = "auth-int";
// The same eight hexadecimal digits go into the hash and into the header; a count of 1 is 00000001
// in both.
constexpr int kNonceCountDigits = 8;

/// The challenge's values as this answer uses them.
struct DigestTerms {
    std::string_view nonce;
    std::string_view algorithm;
    std::string_view qop;  ///< Empty when none was agreed.
    std::string_view nonceCount;
};

// Each byte fills two digits, zero-padded, so 0x05 at index i becomes 05 at position 2 * i.
// `bytes` must be no longer than half of `hex.digits`.
THexDigest THttpAuth_HexEncode16(Bytes bytes) {
    THexDigest hex;
    for (size_t i = 0; i < bytes.size(); ++i)
        TStr_EmitUIntPadded(&hex.digits[2 * i], bytes[i], kHex, '0', 2);
    return hex;
}

TDigest HashJoined(std::initializer_list<std::string_view> fields) {
    TMd5 md5;
    TMd5_Init(md5);
    for (const std::string_view& field : fields) {
        // Comparing addresses puts a colon between fields but none before the first. An empty
        // field keeps its colon: "a", "", "b" are hashed as "a::b".
        if (&field != fields.begin())
            TMd5_Update(md5, AsBytes(":"));
        TMd5_Update(md5, AsBytes(field));
    }
    return TMd5_Final(md5);
}

THexDigest HexHash(std::initializer_list<std::string_view> fields) {
    return THttpAuth_HexEncode16(HashJoined(fields));
}

// Hashes user:realm:password. For "md5-sess" the raw bytes of that hash, not their hex digits, are
// joined with the nonce and the client nonce and hashed again.
THexDigest THttpAuth_DigestHa1(const THttpCredentials& credentials, const DigestTerms& terms,
                               std::string_view clientNonce) {
    const TDigest secret =
        HashJoined({TStrHandle_View(credentials.user), TStrHandle_View(credentials.realm),
                    TStrHandle_View(credentials.password)});
    if (TStr_EqualsNoCase(terms.algorithm, "md5-sess"))
        return HexHash({AsText(secret), terms.nonce, clientNonce});
    return THttpAuth_HexEncode16(secret);
}

THexDigest THttpAuth_DigestResponse(const THttpCredentials& credentials, const DigestTerms& terms,
                                    const THttpDigestRequest& request) {
    const THexDigest ha1 = THttpAuth_DigestHa1(credentials, terms, request.clientNonce);
    // With "auth-int" the body's digest becomes a third field, so the response also vouches for
    // the body.
    const THexDigest ha2 = terms.qop == kQopIntegrity
                               ? HexHash({request.method, request.uri, request.bodyDigest})
                               : HexHash({request.method, request.uri});
    // Without a qop the older, shorter form applies. It leaves out the count and the client nonce,
    // just as the header built below does.
    if (terms.qop.empty())
        return HexHash({ha1.text(), terms.nonce, ha2.text()});
    return HexHash(
        {ha1.text(), terms.nonce, terms.nonceCount, request.clientNonce, terms.qop, ha2.text()});
}

// "auth-int" wins when the server offers it, but only if the caller supplied a body digest to
// hash. An empty result means that neither known qop was offered.
std::string_view ChooseQop(std::string_view offered, bool hasBodyDigest) {
    if (hasBodyDigest && THttpAuth_ListContains(offered, kQopIntegrity))
        return kQopIntegrity;
    return THttpAuth_ListContains(offered, kQopAuth) ? kQopAuth : "";
}

/// For texts that are not the server's own, and so are not yet fit to stand between quotes.
void WriteEscaped(TStrWriter& value, std::string_view text) {
    for (char c : text)
        TStrWriter_Write(value, c == '"' || c == '\\' ? "\\" : "", c);
}

}  // namespace

std::optional<THexDigest> THttpAuth_MakeClientNonce() {
    std::array<uint8_t, kMd5Size> random;
    if (!TPlat_GetRandomBytes(random))
        return std::nullopt;
    return THttpAuth_HexEncode16(random);
}

TStrHandle THttpAuth_BuildDigest(THttpCredentials& credentials, const THttpDigestRequest& request) {
    const auto param = [&credentials](std::string_view name) {
        return THttpAuth_GetParam(TStrHandle_View(credentials.challenge), name);
    };
    char count[kNonceCountDigits];
    // The current count is used and then raised, so the next answer from these credentials carries
    // another one. This is why `credentials` is not const.
    TStr_EmitUIntPadded(count, credentials.nonceCount++, kHex, '0', kNonceCountDigits);
    // A `nextNonce` takes precedence over the nonce of the challenge. The terms are views into
    // `credentials` and `count`, so both must stay untouched until the header is written.
    const DigestTerms terms{credentials.nextNonce ? TStrHandle_View(credentials.nextNonce)
                                                  : param("nonce=").value_or(""),
                            param("algorithm=").value_or("MD5"),
                            ChooseQop(param("qop=").value_or(""), !request.bodyDigest.empty()),
                            {count, kNonceCountDigits}};

    TStrBuilder value;
    TStrWriter_Write(value, "Digest username=\"");
    WriteEscaped(value, TStrHandle_View(credentials.user));
    // Realm and nonce are repeated just as the challenge spelled them, without the escaping that
    // user and URI get.
    TStrWriter_Write(value, "\", realm=\"", TStrHandle_View(credentials.realm), "\", nonce=\"",
                     terms.nonce, "\", uri=\"");
    WriteEscaped(value, request.uri);
    TStrWriter_Write(value, "\", response=\"",
                     THttpAuth_DigestResponse(credentials, terms, request).text(),
                     "\", algorithm=", terms.algorithm);
    if (const auto opaque = param("opaque="))
        TStrWriter_Write(value, ", opaque=\"", *opaque, '"');
    // These values must be the ones that were hashed, or the server would compute a different
    // response.
    if (!terms.qop.empty()) {
        TStrWriter_Write(value, ", qop=", terms.qop, ", cnonce=\"", request.clientNonce,
                         "\", nc=", terms.nonceCount);
    }
    return value.finish();
}
