/*
 * Turns the secrets of a handshake into the master secret, the keys of both directions and the
 * hashes that Finished and CertificateVerify carry. The session's version picks the construction:
 * the TLS PRF, the salted digests of SSL 3.0 or the counted MD5 of SSL 2.0. The master secret has
 * to be in the session before keys or Finished hashes are derived from it. The transcript feeds an
 * MD5 and a SHA-1 hash with the same messages, so both can be read at any point of the handshake.
 */
#include "security/ssl/keys.h"

namespace {

// Room for a MAC secret, key and IV for each side, with SHA-1 as the largest MAC. It also limits
// how much one TTls_Prf call can produce.
constexpr size_t kMaxKeyBlockSize = 2 * (kSha1Size + kMaxCipherKeySize + kCipherBlockSize);
constexpr size_t kTlsFinishedSize = 12;
constexpr size_t kSsl3MaxPadSize = 48;

/// Fills `out` with the digests `next(0)`, `next(1)`...
template <typename Next>
void FillWithDigests(MutableBytes out, Next next) {
    // The last digest is cut to fit: 48 bytes from SHA-1 take 20, 20 and 8.
    for (uint8_t index = 0; !out.empty(); ++index) {
        const TDigest digest = next(index);
        const size_t count = std::min(out.size(), digest.size());
        std::copy_n(digest.bytes().begin(), count, out.begin());
        out = out.subspan(count);
    }
}

// P_hash of the PRF. The label and both seeds act as one seed, passed in pieces to avoid joining
// them.
void TTls_PHash(HashId hash, Bytes secret, Bytes label, Bytes firstSeed, Bytes secondSeed,
                MutableBytes out) {
    THmac hmac{};
    THmac_Init(hmac, hash, secret);
    TDigest link = THmac_Digest(hmac, {label, firstSeed, secondSeed});
    FillWithDigests(out, [&](uint8_t) {
        // The output uses the current link, so it must be computed before the link moves on.
        const TDigest digest = THmac_Digest(hmac, {link, label, firstSeed, secondSeed});
        link = THmac_Digest(hmac, {link});
        return digest;
    });
    TCrypto_Wipe(hmac);
}

/// The salts are "A", "BB", "CCC"...
void TSsl3_GenerateKeyBlock(Bytes secret, Bytes firstSeed, Bytes secondSeed, MutableBytes out) {
    FillWithDigests(out, [&](uint8_t index) {
        TDigest salt;
        // Index 2 writes 'C' three times.
        ByteWriter{salt.resize(index + 1)}.fill('A' + index, index + 1);
        const TDigest inner = THash_DigestById(HashId::Sha1, {salt, secret, firstSeed, secondSeed});
        return THash_DigestById(HashId::Md5, {secret, inner});
    });
}

// SSL 3.0 has no labels and drops tlsLabel. There, only the secret and the order of the randoms
// tell the master secret from the key block, so callers must keep that order.
void Expand(SslVersion version, Bytes secret, std::string_view tlsLabel, Bytes firstSeed,
            Bytes secondSeed, MutableBytes out) {
    if (version == SslVersion::Tls1)
        TTls_Prf(secret, tlsLabel, firstSeed, secondSeed, out);
    else
        TSsl3_GenerateKeyBlock(secret, firstSeed, secondSeed, out);
}

// Each side puts its own random first, which gives the two directions different results. The IV is
// made from the randoms alone and replaces the one from the key block.
void TSsl3_StretchExportKey(TSslKeyState& side, const TSslCipher& cipher, Bytes own, Bytes other) {
    side.key = THash_DigestById(HashId::Md5, {side.key, own, other}).bytes().first(cipher.keySize);
    side.iv = THash_DigestById(HashId::Md5, {own, other}).bytes().first(cipher.ivSize());
}

void TTls_StretchExportKeys(TSslKeys& keys, const TSslCipher& cipher, const TSslRandoms& randoms) {
    // The PRF writes into the key that is also its secret, so it has to read from a copy.
    const TSslKeys weak = keys;
    TTls_Prf(weak.client.key, "client write key", randoms.client, randoms.server,
             keys.client.key.resize(cipher.keySize));
    TTls_Prf(weak.server.key, "server write key", randoms.client, randoms.server,
             keys.server.key.resize(cipher.keySize));
    TCryptoBuffer<2 * kCipherBlockSize> ivs;
    // One block serves both IVs, the client's half first, and the weak keys do not enter it.
    TTls_Prf({}, "IV block", randoms.client, randoms.server, ivs.resize(2 * cipher.ivSize()));
    keys.client.iv = ivs.bytes().first(cipher.ivSize());
    keys.server.iv = ivs.bytes().last(cipher.ivSize());
}

TSslKeys TSsl3_DeriveKeys(const TSslSession& session, const TSslRandoms& randoms) {
    const TSslSuiteInfo& suite = TSslSuite_GetInfo(session.suite);
    const TSslCipher& cipher = suite.cipher;
    TCryptoBuffer<kMaxKeyBlockSize> block;
    // The server's random comes first here, the reverse of the master secret. With a 16-byte MAC
    // secret, a 5-byte secret key and no IV, the block is 2 * (16 + 5 + 0) = 42 bytes.
    Expand(session.version, session.masterSecret, "key expansion", randoms.server, randoms.client,
           block.resize(2 * (suite.macSize() + cipher.secretKeySize + cipher.ivSize())));

    TSslKeys keys;
    ByteReader material{block};
    // The protocol fixes this order, client before server for each kind; swapping two reads gives
    // keys the peer does not share.
    keys.client.macSecret = material.bytes(suite.macSize());
    keys.server.macSecret = material.bytes(suite.macSize());
    keys.client.key = material.bytes(cipher.secretKeySize);
    keys.server.key = material.bytes(cipher.secretKeySize);
    keys.client.iv = material.bytes(cipher.ivSize());
    keys.server.iv = material.bytes(cipher.ivSize());

    // Export ciphers take only secretKeySize bytes from the block; this step stretches them to the
    // keySize the cipher runs with.
    if (cipher.exportable() && session.version == SslVersion::Tls1) {
        TTls_StretchExportKeys(keys, cipher, randoms);
    } else if (cipher.exportable()) {
        TSsl3_StretchExportKey(keys.client, cipher, randoms.client, randoms.server);
        TSsl3_StretchExportKey(keys.server, cipher, randoms.server, randoms.client);
    }
    return keys;
}

// The first half is what the client reads with, so it is the server's writing key. With 16-byte
// keys, counter "0" makes the server's key and "1" the client's. Both directions start from the
// same IV, the session's key argument.
TSslKeys TSsl2_DeriveKeyMaterial(const TSslSession& session, const TSslRandoms& randoms) {
    const size_t keySize = TSslSuite_GetInfo(session.suite).cipher.keySize;
    TCryptoBuffer<2 * kMaxCipherKeySize> material;
    FillWithDigests(material.resize(2 * keySize), [&](uint8_t index) {
        const uint8_t counter[] = {static_cast<uint8_t>('0' + index)};
        return THash_DigestById(HashId::Md5,
                                {session.masterSecret, counter, randoms.client, randoms.server});
    });
    return {.client = {.key = material.bytes().last(keySize), .iv = session.keyArgument},
            .server = {.key = material.bytes().first(keySize), .iv = session.keyArgument}};
}

// The length depends on the hash: 48 bytes for MD5, 40 for SHA-1.
TCryptoBuffer<kSsl3MaxPadSize> Ssl3Pad(HashId hash, uint8_t value) {
    const size_t size = TSslMac_Get(hash).ssl3PadSize;
    TCryptoBuffer<kSsl3MaxPadSize> pad;
    ByteWriter{pad.resize(size)}.fill(value, size);
    return pad;
}

// The sender, master secret and pad are hashed behind the messages so far. The context is const,
// so the running transcript can go on afterwards.
TDigest TSsl3_HashWithPads(const THashContext& messages, std::string_view sender, Bytes master) {
    const TDigest inner =
        THashContext_Final(messages, {AsBytes(sender), master, Ssl3Pad(messages.id, kInnerPad)});
    return THash_DigestById(messages.id, {master, Ssl3Pad(messages.id, kOuterPad), inner});
}

TDigestPair Ssl3HandshakeHashes(const TSslTranscript& transcript, std::string_view sender,
                                Bytes master) {
    return TDigestPair_Join(TSsl3_HashWithPads(transcript.md5, sender, master),
                            TSsl3_HashWithPads(transcript.sha1, sender, master));
}

// No secret enters here; for Finished it comes in through the PRF.
TDigestPair TTls_HandshakeHashes(const TSslTranscript& transcript) {
    return TDigestPair_Join(THashContext_Final(transcript.md5),
                            THashContext_Final(transcript.sha1));
}

}  // namespace

void TTls_Prf(Bytes secret, std::string_view label, Bytes firstSeed, Bytes secondSeed,
              MutableBytes out) {
    // Rounded up, so the halves of an odd secret share its middle byte: 5 bytes give bytes 0 to 2
    // to MD5 and 2 to 4 to SHA-1.
    const size_t half = (secret.size() + 1) / 2;
    TCryptoBuffer<kMaxKeyBlockSize> other;
    TTls_PHash(HashId::Md5, secret.first(half), AsBytes(label), firstSeed, secondSeed, out);
    TTls_PHash(HashId::Sha1, secret.last(half), AsBytes(label), firstSeed, secondSeed,
               other.resize(out.size()));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] ^= other.bytes()[i];
}

// Reads session.version, which must be settled first.
void TSslSession_DeriveMasterSecret(TSslSession& session, Bytes preMasterSecret,
                                    const TSslRandoms& randoms) {
    Expand(session.version, preMasterSecret, "master secret", randoms.client, randoms.server,
           session.masterSecret.resize(kMasterSecretSize));
}

TSslKeys TSslSession_DeriveKeys(const TSslSession& session, const TSslRandoms& randoms) {
    return session.version == SslVersion::Ssl2 ? TSsl2_DeriveKeyMaterial(session, randoms)
                                               : TSsl3_DeriveKeys(session, randoms);
}

// The secret and pad go in front of the data in both hashes, so one THmac can serve SSL 3.0 and
// TLS records alike.
void TSsl3_InitMac(THmac& mac, HashId hash, Bytes secret) {
    const auto prime = [&](THashContext& context, uint8_t pad) {
        THashContext_Init(context, hash);
        THashContext_Update(context, secret);
        THashContext_Update(context, Ssl3Pad(hash, pad));
    };
    prime(mac.inner, kInnerPad);
    prime(mac.outer, kOuterPad);
}

void TSslTranscript_Restart(TSslTranscript& transcript) {
    THashContext_Init(transcript.md5, HashId::Md5);
    THashContext_Init(transcript.sha1, HashId::Sha1);
}

void TSslTranscript_Add(TSslTranscript& transcript, Bytes message) {
    THashContext_Update(transcript.md5, message);
    THashContext_Update(transcript.sha1, message);
}

// Both sides must join them in this order, MD5 first, or signatures and Finished bodies will not
// match.
TDigestPair TDigestPair_Join(const TDigest& md5, const TDigest& sha1) {
    TDigestPair pair{md5.bytes()};
    pair.append(sha1);
    return pair;
}

// TLS gives 12 bytes, SSL 3.0 the full 36. The sender's label keeps one side's Finished from
// passing as the other's.
TDigestPair TSslTranscript_Finished(const TSslTranscript& transcript, const TSslSession& session,
                                    SslSide sender) {
    const bool client = sender == SslSide::Client;
    if (session.version != SslVersion::Tls1)
        return Ssl3HandshakeHashes(transcript, client ? "CLNT" : "SRVR", session.masterSecret);
    TDigestPair finished;
    TTls_Prf(session.masterSecret, client ? "client finished" : "server finished",
             TTls_HandshakeHashes(transcript), {}, finished.resize(kTlsFinishedSize));
    return finished;
}

// The SSL 3.0 form mixes in the master secret, so that has to be derived before signing.
TDigestPair TSslTranscript_ToSign(const TSslTranscript& transcript, const TSslSession& session) {
    return session.version == SslVersion::Tls1
               ? TTls_HandshakeHashes(transcript)
               : Ssl3HandshakeHashes(transcript, "", session.masterSecret);
}
